/*
 * Runs level 20 through LevelRun and checks the vehicle models of both racers, going from a
 * VehicleSystem to its vehicle objects and on to their skins and drivers. SetUp waits until the
 * level has started and the opponent exists, and every test relies on that. Which skin or driver
 * is in use is an index in shared data: a test writes the index, then calls UpdateSkin or
 * UpdateCharacter to have it take effect. Skins and drivers are built late, so tests that look at
 * their parts must first make them show, while others check that nothing was built too soon.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "core/VehicleData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenario/LevelRun.h"
#include "scenes/VehicleModels.h"
#include "shop/CharacterManager.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace {

using engine::Transform;
using engine::Vec3;
using LevelRun = test::LevelRun;

/// Every kind's model on both racers of the last level (the one that offers the most kinds).
struct VehicleLooks : LevelRun {
    void SetUp() override {
        LevelRun::SetUp();
        Start(20, 1, std::make_unique<test::HandsOff>());
        // The tests dereference Enemy() unchecked, so the wait asks for the opponent as well as
        // the start. If it fails, gtest skips the test's body.
        ASSERT_TRUE(RunUntil([&] { return LevelStarted() && View().Enemy(); }));
        Frames(2);
    }
    // Leaves out empty entries, so callers can dereference each pointer unchecked. The order is
    // that of vehicleObjects.
    static std::vector<VehicleObject*> Models(const VehicleSystem& racer) {
        std::vector<VehicleObject*> models;
        for (const auto& model : racer.vehicleObjects)
            if (model) models.push_back(model.Get());
        return models;
    }
    /// Shows each of `model`'s skins in turn with its kind, as a player trying each in the skin
    /// shop would, then puts back the skin in use and the kind as it was: every skin is then made.
    static void ShowEverySkin(VehicleObject& model) {
        // A fatal assertion here returns from this helper only; the calling test goes on.
        ASSERT_NE(model.vehicleData, nullptr);
        // A reference, because UpdateSkin takes no argument and learns of the choice through this
        // field.
        int& selected = model.vehicleData->data.skinSelectedIndex;
        const int inUse = selected;
        // The mesh's own flag is saved, not its state in the hierarchy, since SetMeshActive puts
        // that flag back at the end.
        const bool kindShows = model.mesh->GetGameObject().ActiveSelf();
        // The kind has to show before the loop runs: a skin picked in a hidden kind stays unbuilt.
        model.SetMeshActive(true);
        for (size_t k = 0; k < model.skins.size(); ++k) {
            selected = static_cast<int>(k);
            model.UpdateSkin();
        }
        // The index goes back first, so that this UpdateSkin switches the skin in use on again,
        // and only then is the kind hidden.
        selected = inUse;
        model.UpdateSkin();
        model.SetMeshActive(kindShows);
    }
    /// A point of `model`'s world in the model's own frame (y = 0 on the floor, +z ahead).
    static Vec3 Local(const VehicleObject& model, Vec3 world) {
        // Comparing in this frame keeps the checks independent of where along the track the racer
        // stands.
        return model.GetTransform().InverseTransformPoint(world);
    }
};

TEST_F(VehicleLooks, EveryOpponentModelCarriesARiderWithAHeadAndAFaceLookingAhead) {
    const std::vector<VehicleObject*> models = Models(*View().Enemy());
    // Without a lower bound, an empty list would let the loop below pass with nothing checked.
    ASSERT_GE(models.size(), 5u);
    for (VehicleObject* model : models) {
        SCOPED_TRACE(model->GetGameObject().Name());
        // Must come before the lookups: an unbuilt skin has no children, so Find would give no
        // rider.
        ShowEverySkin(*model);
        for (const auto& skin : model->skins) {
            const Transform* rider = skin->GetTransform().Find(kRiderPart);
            ASSERT_NE(rider, nullptr) << skin->Name();
            const Transform* head = rider->Find("Head");
            const Transform* helmet = rider->Find("Helmet");
            const Transform* eyeL = rider->Find("Eye L");
            const Transform* eyeR = rider->Find("Eye R");
            // Fatal, because all four pointers are dereferenced below.
            ASSERT_TRUE(head && helmet && eyeL && eyeR);
            const Vec3 h = Local(*model, head->Position());
            const Vec3 torso = Local(*model, rider->Find("Torso")->Position());
            EXPECT_GT(h.y, torso.y) << "the head sits on the body";
            for (const Transform* eye : {eyeL, eyeR}) {
                const Vec3 e = Local(*model, eye->Position());
                EXPECT_GT(e.z, Local(*model, helmet->Position()).z) << "the face is in front of the helmet";
                // The tolerance is half the head's y scale: at a scale of 0.4, an eye may lie up
                // to 0.2 above or below the head's centre.
                EXPECT_NEAR(e.y, h.y, head->LocalScale().y / 2) << "on the head";
            }
            EXPECT_LT(Local(*model, eyeL->Position()).x, Local(*model, eyeR->Position()).x);
        }
    }
}

// On the player's side the rider's node is still in each skin, but hidden and without parts, since
// the driver comes from the character manager. Showing every skin first proves that building the
// skin around it does not build the rider.
TEST_F(VehicleLooks, ThePlayersModelsSeatTheDriverInsteadOfTheRider) {
    for (VehicleObject* model : Models(*View().Player())) {
        SCOPED_TRACE(model->GetGameObject().Name());
        ShowEverySkin(*model);
        for (const auto& skin : model->skins) {
            const Transform* rider = skin->GetTransform().Find(kRiderPart);
            ASSERT_NE(rider, nullptr);
            EXPECT_FALSE(rider->GetGameObject().ActiveSelf());
            EXPECT_TRUE(rider->GetGameObject().HasPendingBuild()) << "hidden before the model awoke: never made";
            EXPECT_EQ(rider->ChildCount(), 0u);
        }
        EXPECT_NE(model->characterManager.Get(), nullptr);
    }
}

TEST_F(VehicleLooks, ASkinIsMadeWhenItFirstShowsWithItsKindAndNeverOtherwise) {
    // Built means that nothing is pending and that there is one child for each part in the
    // content: a kind with 12 parts needs exactly 12 children.
    auto made = [](const engine::Ref<engine::GameObject>& skin, const VehicleContent& v) {
        return !skin->HasPendingBuild() && skin->GetTransform().ChildCount() == v.parts.size();
    };
    // Stricter than the opposite of made: a half-built skin fails both checks.
    auto unmade = [](const engine::Ref<engine::GameObject>& skin) {
        return skin->HasPendingBuild() && skin->GetTransform().ChildCount() == 0;
    };
    VehicleObject* shown = nullptr;
    VehicleObject* hidden = nullptr;
    for (VehicleSystem* racer : {View().Player(), View().Enemy()}) {
        for (VehicleObject* model : Models(*racer)) {
            SCOPED_TRACE(racer->GetGameObject().Name() + " " + model->GetGameObject().Name());
            const VehicleContent* v = run->GetContent().Vehicle(model->vehicleType);
            ASSERT_TRUE(v && model->vehicleData);
            // Equal sizes let the loop below treat index k as the same skin in the model and in
            // the content.
            ASSERT_EQ(model->skins.size(), v->skins.size());
            const size_t inUse = static_cast<size_t>(model->vehicleData->data.skinSelectedIndex);
            // Asks the hierarchy, because a mesh that is on under a hidden parent does not show,
            // and its skin must then be unbuilt.
            const bool kindShows = model->mesh->GetGameObject().ActiveInHierarchy();
            // Only the player's models are kept for the second half. Each match overwrites the one
            // before, so the last shown and the last hidden model remain.
            if (racer == View().Player()) (kindShows ? shown : hidden) = model;
            for (size_t k = 0; k < model->skins.size(); ++k) {
                // The skin in use is switched on even in a hidden kind, so being active does not
                // yet mean being built.
                EXPECT_EQ(model->skins[k]->ActiveSelf(), k == inUse) << "skin " << k;
                if (k == inUse && kindShows)
                    EXPECT_TRUE(made(model->skins[k], *v)) << "the skin in use, in the kind that shows";
                else
                    EXPECT_TRUE(unmade(model->skins[k])) << "skin " << k;
            }
        }
    }
    ASSERT_TRUE(shown && hidden);

    // Another skin taken in the shop: made at once in the kind that shows, its rider left out
    // for the seated driver; the hidden kind makes the skin in use when it shows.
    const VehicleContent& v = *run->GetContent().Vehicle(shown->vehicleType);
    int& selected = shown->vehicleData->data.skinSelectedIndex;
    const size_t before = static_cast<size_t>(selected);
    // Steps to the next skin and wraps round: with 3 skins and index 2 in use, (2 + 1) % 3 gives
    // 0. The kind needs at least two skins, or chosen would equal before.
    const size_t chosen = (before + 1) % shown->skins.size();
    selected = static_cast<int>(chosen);
    shown->UpdateSkin();
    // No frame runs between UpdateSkin and this check, so the build has to happen within the call.
    ASSERT_TRUE(made(shown->skins[chosen], v));
    EXPECT_TRUE(shown->skins[chosen]->ActiveInHierarchy());
    EXPECT_FALSE(shown->skins[before]->ActiveSelf());
    if (const Transform* rider = shown->skins[chosen]->GetTransform().Find(kRiderPart)) {
        EXPECT_FALSE(rider->GetGameObject().ActiveSelf());
        EXPECT_EQ(rider->ChildCount(), 0u);
    }
    const size_t hiddenInUse = static_cast<size_t>(hidden->vehicleData->data.skinSelectedIndex);
    // Confirms the starting state, so that the build checked below can only come from
    // SetMeshActive.
    ASSERT_TRUE(unmade(hidden->skins[hiddenInUse]));
    hidden->SetMeshActive(true);
    EXPECT_TRUE(made(hidden->skins[hiddenInUse], *run->GetContent().Vehicle(hidden->vehicleType)));
}

TEST_F(VehicleLooks, ADriverIsMadeWhenItFirstShowsInItsKindAndNeverOtherwise) {
    const std::vector<VehicleObject*> models = Models(*View().Player());
    ASSERT_GE(models.size(), 5u);
    // Looks for the head instead of counting children, so the check holds for figures with
    // different numbers of parts.
    auto made = [](const engine::Ref<engine::GameObject>& figure) {
        return !figure->HasPendingBuild() && figure->GetTransform().Find("Head") != nullptr;
    };
    auto unmade = [](const engine::Ref<engine::GameObject>& figure) {
        return figure->HasPendingBuild() && figure->GetTransform().ChildCount() == 0;
    };
    VehicleObject* shown = nullptr;
    VehicleObject* hidden = nullptr;
    for (VehicleObject* model : models) {
        SCOPED_TRACE(model->GetGameObject().Name());
        const CharacterManager& seat = *model->characterManager;
        const size_t inUse = static_cast<size_t>(seat.characterData->data.characterSelectedIndex);
        ASSERT_GT(seat.characters.size(), 3u);
        const bool kindShows = model->mesh->GetGameObject().ActiveInHierarchy();
        (kindShows ? shown : hidden) = model;
        for (size_t i = 0; i < seat.characters.size(); ++i) {
            if (i == inUse && kindShows)
                EXPECT_TRUE(made(seat.characters[i])) << "the driver in use, in the kind that shows";
            else
                EXPECT_TRUE(unmade(seat.characters[i])) << "driver " << i;
        }
    }
    ASSERT_TRUE(shown && hidden);

    // Another driver taken in the shop, then the hidden kind taken in the race.
    CharacterManager& seat = *shown->characterManager;
    const size_t before = static_cast<size_t>(seat.characterData->data.characterSelectedIndex);
    // More than 3 characters were asserted above, so a step of 2 always lands on another driver:
    // with 4 and index 3 in use, (3 + 2) % 4 gives 1.
    const size_t chosen = (before + 2) % seat.characters.size();
    // Written through the shown model's seat only, yet the hidden model is expected to take the
    // same driver below: the choice belongs to the player, not to one kind.
    seat.characterData->data.characterSelectedIndex = static_cast<int>(chosen);
    shown->UpdateCharacter();
    EXPECT_TRUE(made(seat.characters[chosen]));
    EXPECT_TRUE(seat.characters[chosen]->ActiveInHierarchy());
    EXPECT_FALSE(seat.characters[before]->ActiveSelf());
    hidden->SetMeshActive(true);
    hidden->UpdateCharacter();
    EXPECT_TRUE(made(hidden->characterManager->characters[chosen]));
    // The earlier driver never showed in this kind, so it must stay unbuilt even though the kind
    // was shown before UpdateCharacter ran.
    EXPECT_TRUE(unmade(hidden->characterManager->characters[before]));
}

TEST_F(VehicleLooks, ModelsStayWithinTheSharedBodysReachAndTyresAreAsWideAsTheirWheels) {
    for (VehicleSystem* racer : {View().Player(), View().Enemy()}) {
        for (VehicleObject* model : Models(*racer)) {
            SCOPED_TRACE(model->GetGameObject().Name());
            Transform* mesh = model->mesh.Get();
            ASSERT_NE(mesh, nullptr);
            const bool shown = mesh->GetGameObject().ActiveSelf();
            // Hidden kinds are switched on to be measured, and the saved flag is put back at the
            // end of the loop.
            mesh->GetGameObject().SetActive(true);
            const Transform* wing = mesh->Find("Wing");
            for (const engine::MeshRenderer* r : mesh->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
                if (wing && r->GetTransform().IsChildOf(*wing)) continue;  // unfolds past the body, in the air
                // The body is 1.2 × 0.8 × 2.4; the wheels' tyres and hubs reach a little past its sides.
                const engine::Bounds b = r->WorldBounds();
                // Two opposite corners are enough for a box along the axes, as long as the model
                // stands square to the world.
                for (Vec3 corner : {b.Min(), b.Max()}) {
                    const Vec3 p = Local(*model, corner);
                    // Half the body's 1.2 width is 0.6, which leaves 0.2 a side for tyres and
                    // hubs. The limit of 1.4 along z likewise adds 0.2 to half of 2.4.
                    EXPECT_LE(std::abs(p.x), 0.8f) << r->GetGameObject().Name();
                    EXPECT_GE(p.y, -0.05f) << r->GetGameObject().Name();
                    EXPECT_LE(p.y, 2.3f) << r->GetGameObject().Name();
                    EXPECT_LE(std::abs(p.z), 1.4f) << r->GetGameObject().Name();
                }
            }
            const Transform* wheels = mesh->Find("Wheels");
            const VehicleContent* content = run->GetContent().Vehicle(model->vehicleType);
            ASSERT_TRUE(wheels && content);
            // Wheel nodes and content entries are matched by index below, so their counts must
            // agree first.
            ASSERT_EQ(wheels->ChildCount(), content->wheels.size());
            for (size_t i = 0; i < wheels->ChildCount(); ++i) {
                const auto* tyre = wheels->GetChild(i)->Find("Visual/Tyre")->GetGameObject().GetComponent<engine::MeshRenderer>();
                ASSERT_NE(tyre, nullptr);
                const engine::Bounds b = tyre->WorldBounds();
                // The width is read along the world's x, which is the axle's direction while the
                // racer faces along z.
                EXPECT_NEAR(b.size.x, content->wheels[i].width, 0.02f) << "wheel " << i;
            }
            mesh->GetGameObject().SetActive(shown);
        }
    }
}

}  // namespace
