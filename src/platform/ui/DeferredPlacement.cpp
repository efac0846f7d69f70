#include "platform/ui/DeferredPlacement.h"

#include <algorithm>

namespace engine {

DeferredPlacement::~DeferredPlacement() { DropPlacement(); }

void DeferredPlacement::QueuePlacement() {
    if (queued) return;
    queued = true;
    gQueue.push_back(this);
}

void DeferredPlacement::PlaceIfQueued() {
    if (!queued) return;
    DropPlacement();
    PlaceDeferred();
}

void DeferredPlacement::DropPlacement() {
    if (!queued) return;
    queued = false;
    // Only while the queue is placed can an entry be left behind as null; it is skipped then.
    auto it = std::find(gQueue.begin(), gQueue.end(), this);
    if (it != gQueue.end()) *it = nullptr;
}

void DeferredPlacement::PlaceAll() {
    // A placement reads rectangles, which ask for the queue again: that is this call.
    if (gPlacing) return;
    gPlacing = true;
    for (size_t i = 0; i < gQueue.size(); ++i) {
        DeferredPlacement* entry = gQueue[i];
        if (!entry) continue;
        entry->queued = false;
        gQueue[i] = nullptr;
        entry->PlaceDeferred();
    }
    gQueue.clear();  // keeps its capacity: a steady frame queues without allocating
    gPlacing = false;
}

}  // namespace engine
