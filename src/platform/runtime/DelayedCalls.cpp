/*
 * Holds delayed calls by the target's slot index and generation instead of a pointer, so a call
 * whose target is gone is dropped when it comes due. Schedule appends to one list; RunDue moves
 * the due entries into a second and calls them from there, while Pending and Cancel search both.
 */
#include "platform/runtime/DelayedCalls.h"

#include "platform/scene/Behaviour.h"

namespace engine {

void DelayedCalls::Schedule(Behaviour& target, Method method, double dueTime) {
    calls.push_back({target.SlotIndex(), target.SlotGeneration(), method, dueTime});
}

bool DelayedCalls::Pending(const Behaviour& target, Method method) const {
    auto matches = [&](const Call& c) {
        return c.index == target.SlotIndex() && c.gen == target.SlotGeneration() && c.method &&
               (!method || c.method == method);
    };
    for (const Call& c : calls)
        if (matches(c)) return true;
    for (size_t i = dueCursor; i < due.size(); ++i)
        if (matches(due[i])) return true;
    return false;
}

void DelayedCalls::Cancel(const Behaviour& target, Method method) {
    auto matches = [&](const Call& c) {
        return c.index == target.SlotIndex() && c.gen == target.SlotGeneration() && (!method || c.method == method);
    };
    std::erase_if(calls, matches);
    // Blanked, not erased: RunDue may be walking this list by index, and it skips null methods.
    for (size_t i = dueCursor; i < due.size(); ++i)
        if (matches(due[i])) due[i].method = nullptr;
}

void DelayedCalls::RunDue(double gameTime) {
    due.clear();
    size_t kept = 0;
    // With due times 1, 5, 2 at time 2, the first and third move out and 5 slides to the front.
    for (const Call& c : calls) {
        if (c.due <= gameTime + 1e-6)  // float delays: see the scheduler's clock slack
            due.push_back(c);
        else
            calls[kept++] = c;
    }
    calls.resize(kept);
    for (dueCursor = 0; dueCursor < due.size();) {
        Call c = due[dueCursor++];
        if (!c.method) continue;
        if (auto* b = static_cast<Behaviour*>(Object::FromHandle(c.index, c.gen))) (b->*c.method)();
    }
    due.clear();
    dueCursor = 0;
}

}  // namespace engine
