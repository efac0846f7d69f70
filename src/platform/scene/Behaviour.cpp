/*
 * Runs a behaviour's timed sequences and passes its delayed calls on to the world's queue. Each
 * sequence lives in a root that the behaviour owns; the scheduler advances it, while handles refer
 * to it by id alone. Stopping asks the scheduler first, and its answer decides whether the root is
 * dropped at once.
 */
#include "platform/scene/Behaviour.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/runtime/SequenceScheduler.h"
#include "platform/runtime/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // Frames die with their records; any wait they hold unlinks itself.
    sequences.clear();
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (!sequence.Valid()) return {};
    if (!GetGameObject().ActiveInHierarchy() || IsDestroyRequestedOrGone()) {
        Log::Error("cannot start a sequence on '" + Name() + "': its object is inactive");
        return {};
    }
    auto root = std::make_unique<SequenceRoot>();
    root->handle = sequence.Release();
    root->owner = this;
    // Ids count up from 1 and are not reused, so a handle to an ended sequence finds nothing.
    root->id = nextSequenceId++;
    root->handle.promise().root = root.get();
    SequenceRoot* raw = root.get();
    // Read before Run, so that building the handle needs nothing from the root afterwards.
    uint64_t id = raw->id;
    sequences.push_back(std::move(root));
    SequenceScheduler::Run(*raw, raw->handle);
    return SequenceHandle(this, id);
}

bool Behaviour::IsDestroyRequestedOrGone() const { return GetGameObject().IsDestroyRequested(); }

SequenceRoot* Behaviour::FindSequence(uint64_t id) const {
    for (const auto& r : sequences)
        if (r->id == id) return r.get();
    return nullptr;
}

void Behaviour::StopSequence(const SequenceHandle& handle) {
    SequenceRoot* root = FindSequence(handle.Id());
    // On false the root stays in the list.
    if (root && SequenceScheduler::RequestStop(*root)) EndSequence(root);
}

void Behaviour::StopAllSequences() {
    // Move the finished ones out before destroying them: a frame's destructors may reach back here.
    std::vector<std::unique_ptr<SequenceRoot>> ended;
    for (auto& r : sequences)
        if (SequenceScheduler::RequestStop(*r)) ended.push_back(std::move(r));
    // Erases the emptied slots before `ended` goes out of scope and destroys the frames.
    std::erase_if(sequences, [](const auto& r) { return !r; });
}

void Behaviour::EndSequence(SequenceRoot* root) {
    auto it = std::find_if(sequences.begin(), sequences.end(), [&](const auto& r) { return r.get() == root; });
    if (it == sequences.end()) return;
    // Held until return, so the frame is destroyed after its slot has left the list.
    std::unique_ptr<SequenceRoot> ended = std::move(*it);
    sequences.erase(it);
}

void Behaviour::ScheduleInvoke(Method method, float delay) {
    World& w = GetWorld();
    // The due time is absolute: at time 10, a delay of -2 gives 10.
    w.Delayed().Schedule(*this, method, w.GetTime().Now() + std::max(0.0f, delay));
}

bool Behaviour::InvokePending(Method method) const { return GetWorld().Delayed().Pending(*this, method); }

void Behaviour::CancelInvokes(Method method) { GetWorld().Delayed().Cancel(*this, method); }

}  // namespace engine
