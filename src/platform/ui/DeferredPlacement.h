#pragma once

#include <vector>

namespace engine {

/// A placement of rectangles put off until something needs it. A control whose value moves its
/// rectangles often (a slider's fill, fed every frame) queues itself here instead of placing
/// them at each change; the queue is placed, in the order queued, before anything reads or lays
/// out a rectangle: every setter and every read of a RectTransform's placement or size, every
/// layout pass of the interface, the canvas placing its root, the draw order a painter asks for
/// and the scene dump. So nothing stale is drawn, pressed or read through the interface, and with
/// nothing drawing it (headless) only the last change is ever placed. A Transform read straight
/// (Position()) places nothing: what a control places this way is read through its rectangle.
class DeferredPlacement {
public:
    DeferredPlacement(const DeferredPlacement&) = delete;
    DeferredPlacement& operator=(const DeferredPlacement&) = delete;

    /// Places everything queued. Cheap when nothing is.
    static void PlaceQueued() {
        if (!gQueue.empty()) PlaceAll();
    }

protected:
    DeferredPlacement() = default;
    /// Leaves the queue without placing.
    ~DeferredPlacement();

    /// Queues it once, until it is placed.
    void QueuePlacement();
    /// Places it now if it is queued (before a change of what it places, or of where).
    void PlaceIfQueued();
    bool PlacementQueued() const { return queued; }
    /// Leaves the queue without placing.
    void DropPlacement();
    /// Does the placement put off. It runs no game code and queues nothing.
    virtual void PlaceDeferred() = 0;

private:
    static void PlaceAll();

    bool queued = false;
    inline static std::vector<DeferredPlacement*> gQueue;
    inline static bool gPlacing = false;
};

}  // namespace engine
