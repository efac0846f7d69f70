#include "track/FinishLine.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "track/Platform.h"

void FinishLine::OnFrame() { Check(); }

bool FinishLine::Check() {
    Platform* end = finish.Get();
    if (!end || !end->IsArmedEnd()) return false;
    // Two racers over the line at once: the one further on got there first.
    engine::Transform* first = nullptr;
    for (const engine::Ref<engine::Transform>& entry : racers) {
        engine::Transform* racer = entry.Get();
        if (!racer || racer->Position().z < lineZ) continue;
        if (!first || racer->Position().z > first->Position().z) first = racer;
    }
    return first && end->DecideFor(first->GetGameObject());
}
