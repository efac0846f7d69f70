/*
 * Builds the tutorial's two halves: the screen panel with its gesture hints and pointing hand, and
 * the trigger volumes on the track. BuildTutorialPanel hands the hints and the hand, all inactive,
 * to one GG_UI_Tutorial component. BuildTutorial reads the positions of platforms already placed,
 * so the track must be built first, and it puts one trigger just before each platform that the
 * level's tutorial names.
 */
#include "scenes/TutorialBuilder.h"

#include <memory>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "race/AIVehicleController.h"
#include "scenes/TrackBuilder.h"
#include "scenes/UiNodes.h"
#include "track/Platform.h"
#include "tutorial/GG_UI_Tutorial.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialTrigger.h"

namespace {

using engine::Vec2;
using engine::Vec3;

engine::SpritePtr HandPicture() {
    engine::Sprite sprite;
    sprite.name = "TutorialHand";
    sprite.color = engine::Color::Clear();  // only the icon shows, in the image's colour
    sprite.icon = "hand";
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

/// The hand's picture hangs below and right of its node, so that the fingertip is the node's
/// point and the pulse grows the hand about it.
engine::Transform* BuildHand(engine::Transform& root) {
    // This small node marks the fingertip and has no image of its own. Both pictures are its
    // children, so moving, scaling or hiding it affects them together.
    engine::RectTransform* hand = ui::Node("Hand", &root, {0.5f, 0.5f}, {0, 0}, {10, 10});
    const engine::SpritePtr picture = HandPicture();
    const Vec2 size{180, 180};
    // With a size of 180 this gives (21.6, -84): the picture's centre lies right of and below the
    // node, and its upper edge ends 6 units above it.
    const Vec2 tipOffset{size.x * 0.12f, -size.y * 0.5f + 6};
    // The shadow uses the same sprite as the front picture, tinted dark and shifted 8 units right
    // and down.
    engine::Image* shadow = ui::AddImage(ui::Node("Shadow", &hand->GetTransform(), {0.5f, 0.5f},
                                                  tipOffset + Vec2{8, -8}, size),
                                         engine::Color{0.1f, 0.1f, 0.15f, 0.55f}, false);
    shadow->SetSprite(picture);
    engine::Image* front = ui::AddImage(ui::Node("Picture", &hand->GetTransform(), {0.5f, 0.5f}, tipOffset, size),
                                        engine::Color{1.0f, 0.93f, 0.84f, 1.0f}, false);
    front->SetSprite(picture);
    hand->GetGameObject().SetActive(false);
    return &hand->GetTransform();
}

// Builds one full-size hint, a caption above an icon, and returns it inactive. The turn is in
// degrees about z, which lets a single right-pointing arrow serve several gestures: 0 for
// sideways, 90 for vertical, 30 for a slanted swipe.
engine::GameObject* BuildGesturePanel(engine::Transform& root, const std::string& name, const std::string& caption,
                                      const char* icon, float turn) {
    engine::RectTransform* panel = ui::FullNode(name, &root);
    ui::AddLabel(&panel->GetTransform(), "Caption", caption, {0.5f, 0.62f}, {0, 0}, {900, 120}, 72);
    engine::Sprite arrow;
    arrow.name = name + "Arrow";
    arrow.color = engine::Color::Clear();
    arrow.icon = icon;
    engine::RectTransform* node = ui::Node("Arrow", &panel->GetTransform(), {0.5f, 0.5f}, {0, 0}, {260, 260});
    node->GetTransform().SetLocalEulerAngles({0, 0, turn});
    ui::AddImage(node, engine::Color::White(), false)->SetSprite(std::make_shared<const engine::Sprite>(arrow));
    panel->GetGameObject().SetActive(false);
    return &panel->GetGameObject();
}

}  // namespace

GG_UI_Tutorial* BuildTutorialPanel(engine::Transform& root) {
    engine::RectTransform* layer = ui::FullNode("TutorialPanel", &root);
    auto* panel = layer->GetGameObject().AddComponent<GG_UI_Tutorial>();
    engine::Transform& t = layer->GetTransform();
    panel->tutorial_Swipe = BuildGesturePanel(t, "Tutorial Swipe", "SWIPE", "arrowright", 30.0f);
    panel->tutorial_Horizontal = BuildGesturePanel(t, "Tutorial Horizontal", "SWIPE LEFT OR RIGHT", "arrowright", 0.0f);
    panel->tutorial_Vertical = BuildGesturePanel(t, "Tutorial Vertical", "SWIPE UP OR DOWN", "arrowright", 90.0f);
    panel->tutorial_TapAndHold = BuildGesturePanel(t, "Tutorial TapAndHold", "TAP AND HOLD", "hand", 0.0f);
    panel->hand = BuildHand(t);
    return panel;
}

// A level without tutorial entries gets no Tutorial object at all. Otherwise one root holds the
// Tutorial component and is the parent of the triggers.
void BuildTutorial(const LevelContent& level, const BuiltTrack& track, AIVehicleController* enemy) {
    if (level.tutorial.empty()) return;
    engine::GameObject* root = engine::GameObject::Create("Tutorial");
    auto* tutorial = root->AddComponent<Tutorial>();
    tutorial->enemy = enemy;
    for (size_t i = 0; i < level.tutorial.size(); ++i) {
        const LevelTutorialTrigger& entry = level.tutorial[i];
        // The index is tested before the cast to size_t, since a negative one would turn into a
        // huge position. A skipped entry still uses up its number, so trigger names match the
        // entries' places in the level.
        if (entry.platform < 0 || entry.platform >= static_cast<int>(track.player.size())) continue;  // checked with the content
        Platform* platform = track.player[static_cast<size_t>(entry.platform)];
        // The platform's volume keeps its floor's back edge: that is where the platform begins.
        const engine::BoxCollider* volume = platform->GetBoxCollider();
        const Vec3 centre = platform->GetTransform().Position();
        // For a platform at z = 100 whose volume is centred on it and 40 long, the edge is 80.
        // Without a volume the platform's own z stands in for the edge.
        const float edge = centre.z + (volume ? volume->Center().z - volume->Size().z / 2 : 0.0f);

        engine::GameObject* o = engine::GameObject::Create("Trigger " + std::to_string(i), &root->GetTransform());
        o->SetActive(false);  // its fields in place before it is created
        o->SetLayer(track::kVolumeLayer);
        // Half the lead back from the edge puts the trigger's far end exactly on it. With an edge
        // at 80 and a lead of 10, the centre is 75 and the volume covers 70 to 80, so a racer
        // meets it before the platform.
        o->GetTransform().SetPosition({centre.x, 0.0f, edge - tutorial::kTriggerLead / 2});
        // The node sits at height 0, so the box is raised by half its height to stand on that
        // level.
        o->AddComponent<engine::BoxCollider>(Vec3{track::kLaneWidth, track::kVolumeHeight, tutorial::kTriggerLead},
                                             Vec3{0, track::kVolumeHeight / 2, 0}, true);
        auto* trigger = o->AddComponent<TutorialTrigger>();
        trigger->platform = platform;
        // An entry that names no kind takes the platform's optimal type.
        trigger->vehicleType = entry.kind != VehicleType::Null ? entry.kind : platform->optimalType;
        trigger->slowMotion = entry.slowMotion;
        // Activation must stay last, after the collider, the component and its fields are set.
        o->SetActive(true);
    }
}
