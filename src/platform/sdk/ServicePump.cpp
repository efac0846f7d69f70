/*
 * Holds callbacks until a later frame and runs them in a fixed order. LocalService::Later wraps a
 * callback with a life check and hands it to Post, which finds the current world's pump and queues
 * it; Frame then picks out what is due.
 */
#include "platform/sdk/ServicePump.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"

namespace engine {

void ServicePump::Post(double realSeconds, std::function<void()> callback) {
    World* current = World::CurrentOrNull();
    if (!current) {
        Log::Error("a service callback was posted with no world running; it is dropped");
        return;
    }
    ServicePump& pump = current->GetOrAddSystem<ServicePump>();
    pump.world = current;
    pump.Add(realSeconds, std::move(callback));
}

void ServicePump::Add(double realSeconds, std::function<void()> callback) {
    const TimeState& t = world->GetTime();
    // A negative delay counts as 0. The frame number is kept because time alone would let a zero
    // delay run in the same frame.
    pending.push_back(Item{t.realTime + std::max(0.0, realSeconds), nextOrder++, t.frameCount, std::move(callback)});
}

void ServicePump::Frame() {
    if (pending.empty() || !world) return;
    const TimeState& t = world->GetTime();
    // Take out what is due first: callbacks post further callbacks, which wait for a later frame.
    due.clear();
    keep.clear();
    // Posted in frame 10 with no delay, an item is already due by time, but 10 < 10 fails, so it
    // waits for frame 11.
    for (Item& item : pending)
        (item.postedFrame < t.frameCount && item.due <= t.realTime ? due : keep).push_back(std::move(item));
    pending.swap(keep);
    if (due.empty()) return;
    // std::sort does not keep equal items in place, so order decides between equal due times.
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // The callbacks run from a local list, so what they post goes to pending and does not disturb
    // the loop.
    std::vector<Item> running;
    running.swap(due);
    for (Item& item : running) item.callback();
}

LocalService::LocalService(ServiceContext shared, const char* name) : context(std::move(shared)), serviceName(name) {}

void LocalService::Record(const char* call, JsonValue args) {
    if (context.recorder) context.recorder->Record(serviceName, call, std::move(args));
}

void LocalService::RecordFlat(const char* call, std::initializer_list<FlatArg> args) {
    if (context.recorder) context.recorder->RecordFlat(serviceName, call, args);
}

const ServiceSettings& LocalService::Settings() const { return context.settings->Get(); }

void LocalService::Later(double realSeconds, std::function<void()> callback) {
    // A weak token, so that a waiting callback does not itself keep the token alive past the
    // service.
    std::weak_ptr<int> token = alive;
    ServicePump::Post(realSeconds, [token, fn = std::move(callback)] {
        if (!token.expired()) fn();
    });
}

}  // namespace engine
