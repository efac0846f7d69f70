/*
 * Exercises the showcase on its own and the driver shown on the player's model, using the shared
 * shop scene. The tests call the showcase methods directly, with no shop open, and advance frames
 * where an animation or a delayed removal is involved.
 */
#include "shop/ShopFixture.h"

namespace {

// Scale reads only x, and VehiclesYaw reads the turn around the vertical axis.
struct Showcase : test::ShopScene {
    float Scale() const { return showcase->platform->LocalScale().x; }
    float VehiclesYaw() const { return showcase->vehiclesParent->LocalEulerAngles().y; }
};

TEST_F(Showcase, ThePedestalPopsUpTurnsAndSettlesBackWhenLowered) {
    Start();
    showcase->SetActivePlatfrom(true);
    EXPECT_TRUE(showcase->platform->GetGameObject().ActiveSelf());
    EXPECT_TRUE(showcase->sparkleFX->ActiveSelf());
    EXPECT_NEAR(Scale(), 0.01f, 1e-4f);
    Frames(10);
    EXPECT_GT(Scale(), 0.01f);
    EXPECT_LT(Scale(), 1.0f);
    // The absolute value leaves the direction of the turn open: ten frames give 10 degrees either
    // way.
    EXPECT_NEAR(std::fabs(VehiclesYaw()), 10.0f, 0.01f);  // a degree a frame
    Seconds(0.5);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);

    showcase->SetActivePlatfrom(false);
    EXPECT_FALSE(showcase->platform->GetGameObject().ActiveSelf());
    EXPECT_FALSE(showcase->sparkleFX->ActiveSelf());
    // Gives the vehicles 18 frames to turn back to zero after the platform itself is already
    // hidden.
    Seconds(0.3);
    EXPECT_NEAR(VehiclesYaw(), 0.0f, 0.01f);
}

TEST_F(Showcase, ExactlyTheConsideredVehicleSkinAndDriverShow) {
    Start();
    showcase->OpenVehicle(2);
    showcase->OpenSkin(2, 1);
    for (size_t i = 0; i < showcase->vehicleMeshDatas.size(); ++i)
        EXPECT_EQ(showcase->vehicleMeshDatas[i].mesh->ActiveSelf(), i == 2) << i;
    const auto& skins = showcase->vehicleMeshDatas[2].skins;
    for (size_t k = 0; k < skins.size(); ++k) EXPECT_EQ(skins[k]->ActiveSelf(), k == 1) << k;
    showcase->OpenCharacter(3);
    for (size_t c = 0; c < showcase->characterMeshDatas.size(); ++c)
        EXPECT_EQ(showcase->characterMeshDatas[c].obj->ActiveSelf(), c == 3) << c;
    showcase->CloseAllVehicle();
    showcase->CloseAllCharacter();
    for (const auto& v : showcase->vehicleMeshDatas) EXPECT_FALSE(v.mesh->ActiveSelf());
    for (const auto& c : showcase->characterMeshDatas) EXPECT_FALSE(c.obj->ActiveSelf());
}

TEST_F(Showcase, ANullMaterialGivesEachDriverBackItsOwnColours) {
    // Read before the swap, so the last check compares against the very material the driver
    // started with.
    const engine::MaterialPtr own = showcase->characterMeshDatas[1].skinnedMeshRenderer[0]->SharedMaterial();
    showcase->SetCharacterMaterial(dull);
    EXPECT_EQ(showcase->characterMeshDatas[1].skinnedMeshRenderer[0]->SharedMaterial(), dull);
    showcase->SetCharacterMaterial(nullptr);
    EXPECT_EQ(showcase->characterMeshDatas[1].skinnedMeshRenderer[0]->SharedMaterial(), own);
}

TEST_F(Showcase, AFireworkGoesOffAtItsPointAndIsGoneFiveSecondsLater) {
    // The fixture leaves the firework list and its point unset, so this test supplies both before
    // the first frame.
    showcase->fireworkPrefab.emplace_back("Firework", [](engine::GameObject&) {});
    showcase->vehicleFXPoint = &engine::GameObject::Create("FX point")->GetTransform();
    Start();
    showcase->BuyVehicle();
    ASSERT_EQ(showcase->vehicleFXPoint->ChildCount(), 1u);
    // Brackets the removal: the firework is still there after 4.9 seconds and gone by 5.1.
    Seconds(4.9);
    EXPECT_EQ(showcase->vehicleFXPoint->ChildCount(), 1u);
    Seconds(0.2);
    EXPECT_EQ(showcase->vehicleFXPoint->ChildCount(), 0u);
}

TEST_F(Showcase, TheRacerShowsTheDriverInUseAndTheFirstForAnIndexOutsideTheDrivers) {
    // There are four drivers, so 2 is valid and 9 is not. Exactly one error in total means the
    // valid index logged nothing.
    characters.data.characterSelectedIndex = 2;
    models[0]->UpdateCharacter();
    EXPECT_EQ(WornDriver(0), 2);
    characters.data.characterSelectedIndex = 9;
    models[0]->UpdateCharacter();
    EXPECT_EQ(WornDriver(0), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("characterSelectedIndex 9"), std::string::npos) << errors[0];
}

}  // namespace
