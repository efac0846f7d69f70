/*
 * Builds the bonus road when the SetVariable event delivers the GameManager. The handler takes the
 * meter colours first and builds second, because building reads `colors`. Segments are
 * instantiated in road order, then a second pass places, colours and labels them by their index in
 * `platfroms`. Without a perfect manager the road is still built, only uncoloured.
 */
#include "bonus/PerfectPlatform.h"

#include <string>

#include "bonus/PerfectManager.h"
#include "bonus/PerfectPlatfromObject.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "track/PlatformCreator.h"
#include "ui/UIManager.h"

void PerfectPlatform::OnEnable() { EventManager::SetVariable.Add(this, &PerfectPlatform::SetVariable); }

void PerfectPlatform::OnDisable() { EventManager::SetVariable.Remove(this, &PerfectPlatform::SetVariable); }

void PerfectPlatform::SetVariable(GameManager* gm) {
    const PerfectManager* manager = gm && gm->uIManager ? gm->uIManager->perfectManager.Get() : nullptr;
    if (manager)
        colors = manager->colourfulPanelColors;
    else
        engine::Log::Error("bonus road '" + Name() + "': the interface has no perfect manager, so no segment colours");
    CreatePerfectRoad();
}

std::string PerfectPlatform::Label(int multiplier) { return "PERFECT X" + std::to_string(multiplier); }

void PerfectPlatform::CreatePerfectRoad() {
    const PlatformCreator* creator = engine::FindFirst<PlatformCreator>();
    if (!creator) {
        engine::Log::Error("bonus road '" + Name() + "': the scene has no PlatformCreator; no road is built");
        return;
    }
    // One platform gives just the end segment. Four give three ordinary ones and the end, which
    // stands at z = 15 + 10 × 3 = 45 and reads "PERFECT X5".
    const int n = static_cast<int>(creator->playerPlatforms.size());
    playerPlatformCount = n;
    if (n < 1) {
        engine::Log::Error("bonus road '" + Name() + "': the player's track has no platforms; no road is built");
        return;
    }

    engine::Transform* road = &GetTransform();
    for (int i = 0; i < n - 1; ++i)
        if (engine::GameObject* segment = perfectPlatformPrefab.Instantiate(road))
            platfroms.emplace_back(&segment->GetTransform());
    if (engine::GameObject* last = perfectPlatfromEndPrefab.Instantiate(road))
        platfroms.emplace_back(&last->GetTransform());

    if (colors.size() < platfroms.size())
        engine::Log::Warning("bonus road '" + Name() + "': " + std::to_string(colors.size()) + " colours for " +
                             std::to_string(platfroms.size()) + " segments; the colours repeat");
    // Position, colour and label follow the list index, so a segment that failed to instantiate
    // leaves no gap in the road.
    for (size_t i = 0; i < platfroms.size(); ++i) {
        engine::Transform* node = platfroms[i].Get();
        if (!node) continue;
        node->SetLocalPosition({0.0f, 0.0f, kFirstSegmentZ + kSegmentSpacing * static_cast<float>(i)});
        if (auto* segment = node->GetGameObject().GetComponent<PerfectPlatfromObject>()) {
            // The empty test also guards the modulo against zero. With three colours, segment 4
            // takes colour 1.
            if (!colors.empty()) segment->SetColor(colors[i % colors.size()]);
            segment->SetText(Label(static_cast<int>(i) + 2));
        }
    }
}
