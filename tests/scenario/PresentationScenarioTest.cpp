/*
 * Plays levels through the LevelRun fixture and checks what a viewer would see: the camera rig,
 * the race interface, the bonus road's labels, the opponent's name tag and the crowd. A scenario
 * starts a level with a chosen player, runs frames until some state of the game is reached, then
 * reads positions, screen rectangles and component state straight from the world. Running frames
 * does not draw, and the crowd's figures are built by drawing, so tests that look at their bodies
 * must call Draw first. A scenario that plays more than one run tears the fixture down and sets it
 * up again in between. The last test runs no level: it edits copies of the content and reads what
 * the loader reports.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bonus/PerfectPlatfromObject.h"
#include "content/ContentLoader.h"
#include "core/GameManager.h"
#include "core/TapToStart.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderState.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Text3D.h"
#include "platform/ui/UiSystem.h"
#include "race/CameraManager.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "race/Spectator.h"
#include "race/VehicleName.h"
#include "scenario/LevelRun.h"
#include "scenes/SpectatorBuilder.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_ProgressBar_Slider.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleSystem.h"

namespace {

using engine::Vec3;
using LevelRun = test::LevelRun;

/// Real levels as a window shows them: the camera rig, the opponent's name tag and the crowd,
/// built from the game's own content.
struct Presentation : LevelRun {
    // Gives null while the view has no game. Misaim and several tests use the result unchecked, so
    // they call it once the level has come far enough to have a rig.
    CameraManager* Rig() const { return View().Game() ? View().Game()->cameraManager.Get() : nullptr; }
    engine::Camera* MainCamera() { return engine::Camera::Main(run->World()); }
    VehicleName* Tag(VehicleSystem* racer) const { return racer ? racer->vehicleName.Get() : nullptr; }
    /// Degrees between the tag's forward axis and the way to the camera rig's node.
    float Misaim(const VehicleName& tag) const {
        // The second vector runs from the tag to the rig, so 0 means the tag's forward axis points
        // straight at it. Swapping the two positions would turn a perfect aim into 180 degrees.
        return engine::Angle(tag.GetTransform().Forward(), Rig()->GetTransform().Position() - tag.GetTransform().Position());
    }
    // Searches the world again on each call. After a reload the list has to be fetched anew, since
    // pointers kept from the earlier load no longer stand for the current crowd.
    std::vector<Spectator*> Crowd() { return run->World().FindAll<Spectator>(); }
    /// What a window does before it draws a frame: the crowd's figures are made at the first.
    void Draw() { engine::RenderState::Of(run->World()).WillDraw(); }
    // The reaction the animator currently holds. The tests expect 0 before the end, 1 to 3 after a
    // win and -4 to -1 after a loss.
    static int Id(const Spectator& s) { return s.animator->GetInteger(Spectator::kAnimationParameter); }
    /// Level 1, hands off, just started, on a phone screen and then on a tablet's: `look` is
    /// called on each with the screen's size.
    void OnPhoneAndTablet(const std::function<void(int width, int height)>& look) {
        for (auto [width, height] : {std::pair{360, 640}, {768, 1024}}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            // The fixture is already set up when the test body begins, so each pass drops that run
            // and builds a new one. Otherwise the tablet's level would start in a world left over
            // from the phone's.
            TearDown();
            SetUp();
            Start(1, 1, std::make_unique<test::HandsOff>());
            // Set before the frames that lead up to the start, so that these are already played at
            // this size.
            engine::Screen::SetSize(width, height);
            // A failed ASSERT returns from this helper alone, without calling `look` for the size,
            // and the calling test carries on. A failed ASSERT inside `look` likewise ends just
            // that call, and the loop goes on to the next size.
            ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
            Frames(2);
            look(width, height);
        }
    }
};

TEST_F(Presentation, TheCameraFollowsThePlayerThroughTheRaceTheBonusRoadAndThePanels) {
    Start(1, 1, "good");
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    CameraManager* rig = Rig();
    ASSERT_NE(rig, nullptr) << "the game manager has its camera rig";
    ASSERT_EQ(MainCamera(), rig->cam.Get()) << "the rig's camera is the main camera";
    ASSERT_NE(rig->pivot.Get(), nullptr);
    EXPECT_EQ(rig->target.Get(), &View().Player()->GetTransform());
    // The rig hangs under the pivot at a set offset, so the pivot is the point that should keep up
    // with the racer. That is why the lag below is measured from the pivot and not from the
    // camera.
    EXPECT_EQ(rig->GetTransform().Parent(), rig->pivot.Get());
    EXPECT_TRUE(engine::Approximately(rig->GetTransform().LocalPosition(), CameraManager::kGamePosition, 1e-5f));

    // Copied by value, because the pivot itself moves during the race.
    const Vec3 startPivot = rig->pivot->Position();
    float worstLag = 0.0f;
    bool sawRewardPanel = false;
    // Stops after 60 * 120 = 7200 frames at the latest, so a race that never reaches the panel
    // fails at the assertion below instead of running forever. The lag is kept as a maximum and
    // judged once, after the loop.
    for (int frame = 0; frame < 60 * 120 && !sawRewardPanel; ++frame) {
        run->Frame();
        // With no player there is nothing to measure. The flag is still false at this point, so
        // leaving here makes the assertion after the loop fail.
        if (!View().Player()) break;
        worstLag = std::max(worstLag, (rig->pivot->Position() - View().Player()->GetTransform().Position()).Length());
        sawRewardPanel = View().RewardOffered();
    }
    ASSERT_TRUE(sawRewardPanel) << "the good player reaches the win panel";
    // The pivot moves before the racer in each physics step, so it trails by about one step of
    // the racer's travel (0.02 s at up to 30 units/s with the bonus), plus a tenth of that.
    EXPECT_LT(worstLag, 0.75f);
    // By the figures above the lag peaks near 30 * 0.02 * 1.1 = 0.66, just under the upper limit.
    // The lower limit is needed because a racer and a pivot that both stood still would have
    // almost no lag and pass the first check.
    EXPECT_GT(worstLag, 0.1f) << "the racer did move";
    EXPECT_GT(rig->pivot->Position().z - startPivot.z, 100.0f) << "it went down the whole track";
    // The pivot may move but not turn: a turn would swing the rig that hangs under it around the
    // racer.
    EXPECT_EQ(rig->pivot->Rotation(), engine::Quat::Identity());
}

TEST_F(Presentation, BothRacersAndTheTagShowAboveTheSelectionRowOnAPhoneAndATablet) {
    OnPhoneAndTablet([&](int width, int) {
        // The phone's width is 360 / 640 = 0.56 of its height and the tablet's 768 / 1024 = 0.75.
        // The rig must count the second as wide and the first not.
        EXPECT_EQ(Rig()->IsWideScreen(), width == 768);
        const engine::Camera* camera = MainCamera();
        ASSERT_NE(camera, nullptr);
        for (const engine::Transform* t : {&View().Player()->GetTransform(), &View().Enemy()->GetTransform(),
                                           &Tag(View().Enemy())->GetTransform()}) {
            SCOPED_TRACE(t->GetGameObject().Name());
            // Viewport coordinates run from 0 to 1 across the picture, with y growing upwards, and
            // z is the depth in front of the camera. The depth has to be checked too, because a
            // point behind the camera can still project to an x and y within the limits.
            const Vec3 v = camera->WorldToViewportPoint(t->Position());
            EXPECT_GT(v.z, 0.0f);
            EXPECT_GT(v.x, 0.05f);
            EXPECT_LT(v.x, 0.95f);
            // The row takes the bottom fifth (a quarter once lifted on a tablet).
            EXPECT_GT(v.y, 0.3f);
            EXPECT_LT(v.y, 0.85f);
        }
    });
}

TEST_F(Presentation, TheRaceInterfaceSitsAtTheScreensEdgesOnAPhoneAndATablet) {
    OnPhoneAndTablet([&](int width, int height) {
        // The rectangles read below are results of the layout, so it is brought up to date before
        // the first of them is read.
        engine::UiSystem::Of(run->World()).UpdateLayout();
        const UIManager* ui = View().Game()->uIManager.Get();
        ASSERT_NE(ui, nullptr);
        // Gives pixels with y counted from the bottom of the screen. The object must carry a
        // RectTransform, as the component is used without a check.
        auto rectOf = [](const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect(); };

        // The row in the bottom third of a phone, inside the screen (a wide screen lifts it to 400
        // pixels, still below the middle); the coins and the progress bar at the top.
        const float rowTop = width == 768 ? height / 2.0f : height / 3.0f;
        // An empty row would let the loop below pass without looking at a button. The limit for
        // the row's top comes to 640 / 3 = 213.3 pixels on the phone and 1024 / 2 = 512 on the
        // tablet.
        ASSERT_FALSE(ui->controlPanel->selectButtons.empty());
        for (const auto& button : ui->controlPanel->selectButtons) {
            const engine::Rect r = rectOf(button->GetGameObject());
            EXPECT_GE(r.XMin(), 0.0f);
            EXPECT_LE(r.XMax(), float(width));
            EXPECT_GE(r.YMin(), 0.0f);
            EXPECT_LT(r.YMax(), rowTop) << button->GetGameObject().Name();
        }
        // On the phone the coins must begin right of 180 and above 480 pixels, on the tablet right
        // of 384 and above 768.
        const engine::Rect coins = rectOf(*ui->coinPanel->coinPanel);
        EXPECT_GT(coins.XMin(), width / 2.0f);
        EXPECT_GT(coins.YMin(), height * 0.75f);
        EXPECT_LE(coins.YMax(), float(height));
        const engine::Rect bar = rectOf(*ui->progressBar->sliderPanel);
        EXPECT_GT(bar.YMin(), height * 0.75f);
    });
}

TEST_F(Presentation, TheSelectionButtonsNamesShowOnlyWithTheirButtons) {
    Start(1, 1, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] { return View().WaitingForTap(); }));
    Frames(2);
    const ControlPanel* row = View().Game()->uIManager->controlPanel.Get();
    ASSERT_FALSE(row->selectButtons.empty());
    // True when the image and the caption of each button are both in the asked state. The call
    // with false is therefore not the opposite of the call with true: a row with its images on and
    // its names off fails both.
    auto captionsShown = [&](bool shown) {
        for (const auto& button : row->selectButtons) {
            const engine::Image* image = button->buttonImage.Get();
            const auto* caption = button->GetTransform().Find("Label")->GetGameObject().GetComponent<engine::Text>();
            if (image->IsEnabled() != shown || caption->IsEnabled() != shown) return false;
        }
        return true;
    };
    EXPECT_TRUE(captionsShown(false)) << "the start screen switches the buttons off, and their names with them";
    ASSERT_TRUE(View().TapStart());
    // Asks for both in the same frame. If one name stayed off, the wait would run out and the test
    // would fail.
    ASSERT_TRUE(RunUntil([&] { return !View().WaitingForTap() && captionsShown(true); }))
        << "the buttons and their names come back together when the race starts";
}

TEST_F(Presentation, TheStartScreenNamesTheGameAndTheLevelThatWaits) {
    // The second pair tells the two numbers apart: level 5 played as the 41st must read "LEVEL
    // 41". With 3 and 3 alone, a label showing the level's own number would pass as well.
    for (auto [level, loop] : {std::pair{3, 3}, {5, 41}}) {
        SCOPED_TRACE("level " + std::to_string(level) + " played as " + std::to_string(loop));
        TearDown();
        SetUp();
        Start(level, loop, std::make_unique<test::HandsOff>());
        ASSERT_TRUE(RunUntil([&] { return View().WaitingForTap(); }));
        const TapToStart* start = View().Game()->uIManager->tapToStart.Get();
        ASSERT_NE(start, nullptr);
        ASSERT_NE(start->levelText.Get(), nullptr);
        EXPECT_EQ(start->levelText->GetText(), "LEVEL " + std::to_string(loop));
        EXPECT_TRUE(start->levelText->IsActiveAndEnabled());
        // The pointer is kept beyond the tap, so the last check asks this same title whether it is
        // still showing. Asking for activity in the hierarchy also covers a title that is hidden
        // because a parent was switched off.
        const engine::Transform* title = start->panel->GetTransform().Find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetGameObject().GetComponent<engine::Text>()->GetText(), "RACER");
        ASSERT_TRUE(View().TapStart());
        ASSERT_TRUE(RunUntil([&] { return !View().WaitingForTap(); }));
        Frames(10);
        EXPECT_FALSE(title->GetGameObject().ActiveInHierarchy()) << "the title goes with the start screen";
    }
}

TEST_F(Presentation, TheBonusRoadsLabelsFaceTheCameraComingDownTheRoad) {
    Start(1, 1, "good");
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    const std::vector<PerfectPlatfromObject*> segments = run->World().FindAll<PerfectPlatfromObject>();
    ASSERT_FALSE(segments.empty());
    const Vec3 camera = Rig()->GetTransform().Position();
    // A positive product puts the camera less than 90 degrees off the label's forward axis. The
    // next test holds that axis to straight up, and for such a label the product is the camera's
    // height above it.
    for (const PerfectPlatfromObject* segment : segments) {
        const engine::Transform& label = segment->text->GetTransform();
        // A label reads from the side it faces, so it must face back along the road.
        EXPECT_GT(engine::Dot(label.Forward(), camera - label.Position()), 0.0f) << segment->GetGameObject().Name();
    }
}

TEST_F(Presentation, TheBonusRoadsLabelsLieOnTheirSegmentsReadingUpTheRoad) {
    Start(1, 1, "good");
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    const std::vector<PerfectPlatfromObject*> segments = run->World().FindAll<PerfectPlatfromObject>();
    ASSERT_FALSE(segments.empty());
    // Directions are compared by the cosine between them: for unit axes, 0.999 leaves room for a
    // tilt of about 2.6 degrees.
    for (const PerfectPlatfromObject* segment : segments) {
        SCOPED_TRACE(segment->text->GetText());
        const engine::Transform& label = segment->text->GetTransform();
        const engine::Transform& surface = segment->meshRenderer->GetTransform();
        // Flat on the surface, so that the racer drives over it rather than under it.
        EXPECT_GT(engine::Dot(label.Forward(), Vec3::Up()), 0.999f);
        // The surface's position is its middle, so its top face lies half its height above that.
        // The label may sit from exactly there to less than 0.1 higher: any lower and it would be
        // inside the surface.
        const Vec3 top = surface.Position() + Vec3{0, surface.LocalScale().y / 2, 0};
        EXPECT_GE(label.Position().y, top.y);
        EXPECT_LT(label.Position().y, top.y + 0.1f);
        // The reader's right (the node's −x) runs up the road.
        EXPECT_GT(engine::Dot(label.Right() * -1.0f, Vec3::Forward()), 0.999f);
        // Within its own segment: centred on it, and no longer than it even at a wide advance
        // (0.7 of the line height per character; the font's capitals take about 0.65).
        EXPECT_NEAR(label.Position().x, surface.Position().x, 1e-4f);
        EXPECT_NEAR(label.Position().z, surface.Position().z, 1e-4f);
        // The text runs along the road, so its length is held against the segment's z and its line
        // height against x. Ten characters at a line height of 1, for example, count as 10 * 1 *
        // 0.7 = 7 units and need a segment longer than that.
        const float lineHeight = segment->text->FontSize() * engine::Text3D::kWorldUnitsPerPoint;
        EXPECT_LT(float(segment->text->GetText().size()) * lineHeight * 0.7f, surface.LocalScale().z);
        EXPECT_LT(lineHeight, surface.LocalScale().x);
    }
}

TEST_F(Presentation, TheOpponentsTagOpensAtTheStartWithAContentNameAndKeepsFacingTheCamera) {
    Start(1, 1, "good");
    // Waits for the opponent to exist and not for the level to start, because the closed panel can
    // be seen only before the start.
    ASSERT_TRUE(RunUntil([&] { return View().Enemy() != nullptr; }));
    VehicleName* tag = Tag(View().Enemy());
    VehicleName* own = Tag(View().Player());
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(own, nullptr) << "both racers carry a tag";
    EXPECT_FALSE(tag->panel->ActiveSelf()) << "closed until the level starts";

    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    EXPECT_TRUE(tag->panel->ActiveSelf());
    EXPECT_FALSE(own->panel->ActiveSelf()) << "the player's own tag never opens";
    const std::vector<std::string>& names = run->GetContent().game.nickNames;
    EXPECT_NE(std::find(names.begin(), names.end(), tag->nickText->GetText()), names.end()) << tag->nickText->GetText();
    EXPECT_EQ(tag->cameraManager.Get(), Rig());

    // A copy, so that the comparison at the end would notice a tag that changed its name on the
    // way.
    const std::string shown = tag->nickText->GetText();
    float worst = 0.0f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        // The aim is measured after both the frame and the draw step, which is the state that
        // would reach the screen. Measuring between the two would judge a tag that the draw step
        // may still turn.
        run->Frame();
        engine::RenderState::Of(run->World()).WillDraw();  // as a window draws each frame
        worst = std::max(worst, Misaim(*tag));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(View().Enemy()->GetTransform().Position().z, 100.0f) << "it faced the camera while racing";
    EXPECT_EQ(tag->nickText->GetText(), shown) << "one name for the whole level";
}

TEST_F(Presentation, TheCrowdLinesBothSidesOfTheTrackEachFigureShowingOneLook) {
    Start(1, 1, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    // The looks are made by this draw. Without it `skins` would be empty and the count of active
    // looks below would be 0 instead of 1.
    Draw();
    std::vector<Spectator*> crowd = Crowd();
    ASSERT_GE(crowd.size(), 40u);
    std::map<float, std::vector<float>> rows;  // by side: every figure's z
    for (const Spectator* s : crowd) {
        const Vec3 p = s->GetTransform().Position();
        EXPECT_GT(std::abs(p.x), 9.0f) << "clear of the lanes and the scenery";
        // The key can only be -1 or 1, so two keys in the map prove that figures stand on both
        // sides.
        rows[p.x < 0 ? -1.0f : 1.0f].push_back(p.z);
        EXPECT_EQ(std::count_if(s->skins.begin(), s->skins.end(), [](const auto& look) { return look->ActiveSelf(); }),
                  1);
        EXPECT_GE(s->animator->Speed(), Spectator::kMinSpeed);
        EXPECT_LE(s->animator->Speed(), Spectator::kMaxSpeed);
        EXPECT_EQ(Id(*s), 0) << "no reaction before the end";
    }
    ASSERT_EQ(rows.size(), 2u) << "both sides";
    for (auto& [side, zs] : rows) {
        // Once sorted, neighbours in the list are neighbours along the track, so comparing each
        // figure with the one before it covers the whole row. The small allowance takes up float
        // rounding.
        std::sort(zs.begin(), zs.end());
        for (size_t i = 1; i < zs.size(); ++i) ASSERT_GE(zs[i] - zs[i - 1], crowd::kSpacing - 1e-3f) << side;
        EXPECT_GT(zs.back() - zs.front(), 100.0f) << "from the start to past the finish";
    }
}

TEST_F(Presentation, EachFigureMakesTheLookItShowsAndNoOther) {
    Start(1, 1, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    Draw();
    const std::vector<Spectator*> crowd = Crowd();
    ASSERT_GE(crowd.size(), 40u);
    std::map<size_t, int> shownIndex;  // how often each look is the one on show
    for (const Spectator* s : crowd) {
        const auto* pose = s->GetGameObject().GetComponent<SpectatorPose>();
        ASSERT_NE(pose, nullptr);
        // `arms` holds an entry for each look that was made, not for each one that exists in
        // `skins`, so a single entry shows that the hidden looks were left unbuilt.
        ASSERT_EQ(pose->arms.size(), 1u) << "one look made per figure";
        for (size_t i = 0; i < s->skins.size(); ++i) {
            const engine::GameObject& look = *s->skins[i];
            if (look.ActiveSelf()) {
                ++shownIndex[i];
                EXPECT_FALSE(look.HasPendingBuild());
                EXPECT_NE(look.GetTransform().Find("Head"), nullptr);
                EXPECT_NE(look.GetTransform().Find("Torso"), nullptr);
                EXPECT_EQ(pose->arms[0][0]->Parent(), &look.GetTransform()) << "the pose swings the shown look's arms";
            } else {
                EXPECT_TRUE(look.HasPendingBuild()) << "a hidden look is never made";
                EXPECT_EQ(look.GetTransform().ChildCount(), 0u);
            }
        }
    }
    // Compares the number of different indices seen, not of figures. A choice that could never
    // give index 0 would leave the map one key short.
    EXPECT_EQ(shownIndex.size(), size_t(crowd::kLooks)) << "every look comes up in a crowd this size, the first too";
}

TEST_F(Presentation, EveryFigureOfTheCrowdHasAFaceOnTheFrontOfItsHeadAndHairOnTop) {
    Start(1, 1, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    Draw();
    const std::vector<Spectator*> crowd = Crowd();
    ASSERT_FALSE(crowd.empty());
    for (const Spectator* s : crowd) {
        const engine::Transform& figure = s->GetTransform();
        // Eyes and hair hang directly under the body while the head belongs to the shown look.
        // They have different parents, so they are compared by world position.
        const engine::Transform* eyes = figure.Find("Body/Eyes");
        const engine::Transform* hair = figure.Find("Body/Hair");
        ASSERT_TRUE(eyes && hair);
        for (const auto& look : s->skins) {
            if (!look->ActiveSelf()) continue;
            const engine::Transform* head = look->GetTransform().Find("Head");
            ASSERT_NE(head, nullptr);
            const Vec3 toEyes = eyes->Position() - head->Position();
            // The distance is taken along the figure's own forward axis, which works for figures
            // on either side of the track whichever way they are turned. Eyes at the back of the
            // head would give a negative value.
            EXPECT_GT(engine::Dot(toEyes, figure.Forward()), head->LocalScale().z * 0.4f) << "on the face's side";
            EXPECT_LT(std::abs(eyes->Position().y - head->Position().y), head->LocalScale().y / 2);
            EXPECT_GT(hair->Position().y, head->Position().y) << "over the head";
        }
    }
}

TEST_F(Presentation, TheCrowdCheersAWinAndMournsALoss) {
    struct Case {
        const char* player;
        int lowest, highest;
    };
    // Neither range contains 0, so a figure that has not reacted fails the limits in both cases.
    for (Case c : {Case{"good", 1, 3}, Case{"idle", -4, -1}}) {
        SCOPED_TRACE(c.player);
        TearDown();
        SetUp();
        Start(1, 1, c.player);
        ASSERT_TRUE(RunUntil([&] { return run->Decided() > 0; }));
        // The figures get one frame after the verdict to take it up. No draw is needed, because
        // the reaction and the motion are chosen by running, and this test reads no body parts.
        Frames(1);
        std::vector<Spectator*> crowd = Crowd();
        ASSERT_FALSE(crowd.empty());
        std::map<int, int> seen;
        for (const Spectator* s : crowd) {
            const int id = Id(*s);
            ++seen[id];
            EXPECT_GE(id, c.lowest);
            EXPECT_LE(id, c.highest);
            const auto* pose = s->GetGameObject().GetComponent<SpectatorPose>();
            ASSERT_NE(pose, nullptr);
            EXPECT_EQ(s->animator->State(), SpectatorPose::StateName(pose->CurrentMotion())) << "posed as it plays";
            EXPECT_NE(pose->CurrentMotion(), SpectatorPose::Motion::Idle);
        }
        // The ranges include both ends: 3 - 1 + 1 = 3 reactions to a win and -1 - (-4) + 1 = 4 to
        // a loss.
        EXPECT_EQ(seen.size(), size_t(c.highest - c.lowest + 1)) << "every reaction comes up in a crowd this size";
    }
}

TEST_F(Presentation, TheCrowdMovesOnlyWhenTheWorldIsDrawn) {
    Start(1, 1, "good");
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    Draw();  // the figures are made, at rest
    ASSERT_TRUE(RunUntil([&] { return run->Decided() > 0; }));
    Frames(1);
    std::vector<Spectator*> crowd = Crowd();
    ASSERT_FALSE(crowd.empty());
    const auto* pose = crowd.front()->GetGameObject().GetComponent<SpectatorPose>();
    ASSERT_NE(pose, nullptr);
    ASSERT_NE(pose->CurrentMotion(), SpectatorPose::Motion::Idle) << "cheering";
    // Returns copies of the arms' turns, so a list taken earlier stays as it was while the figure
    // moves.
    auto arms = [&] {
        std::vector<engine::Quat> turns;
        for (const auto& pair : pose->arms)
            for (const auto& arm : pair) turns.push_back(arm->LocalRotation());
        return turns;
    };
    const std::vector<engine::Quat> atRest = arms();
    // Two empty lists would compare equal, and the check for stillness would then pass without an
    // arm to look at.
    ASSERT_FALSE(atRest.empty());
    Frames(10);
    EXPECT_EQ(arms(), atRest) << "nothing draws the world: the figure keeps still";
    Draw();
    // The motion was already a cheer before the snapshot was taken, so the difference comes from
    // the draw and not from a new reaction.
    EXPECT_NE(arms(), atRest) << "drawn: the arms are up for the cheer";
}

TEST_F(Presentation, TheCrowdsFiguresAreMadeAtTheFirstDrawnFrameOfEveryLoadOfTheLevel) {
    Start(1, 1, "idle");  // loses: the level loads again
    // Counts the trace's scene entries so far; a higher count later on means that a scene was
    // loaded in between.
    auto sceneLoads = [&] {
        const std::vector<std::string>& lines = run->TraceLines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("\"kind\":\"scene\"") != std::string::npos; });
    };
    // Checks one load of the level from undrawn to drawn. The order is fixed: the first Draw
    // builds the figures for good, so whatever must be absent has to be checked before it, and the
    // level must not have been drawn since it loaded.
    auto check = [&] {
        std::vector<Spectator*> crowd = Crowd();
        ASSERT_GE(crowd.size(), 40u);
        Frames(3);  // the figures run, nothing draws them
        const engine::Transform& crowdRoot = *crowd.front()->GetTransform().Parent();
        // Equal counts leave no room for anything else under the root, the stands included, which
        // are looked for once the draw is done.
        EXPECT_EQ(crowdRoot.ChildCount(), crowd.size()) << "the crowd's root holds its figures' roots alone";
        for (const Spectator* s : crowd) {
            const auto* pose = s->GetGameObject().GetComponent<SpectatorPose>();
            ASSERT_NE(pose, nullptr);
            EXPECT_EQ(s->GetTransform().ChildCount(), 0u) << "nothing of the figure before it is drawn";
            EXPECT_TRUE(s->skins.empty());
            EXPECT_EQ(pose->body.Get(), nullptr);
            EXPECT_TRUE(pose->arms.empty());
            // The look is chosen as an index before there are any skins. After the draw the same
            // index must pick out the one active look, the one with a head and the parent of the
            // posed arms.
            EXPECT_GE(s->ShownLook(), 0) << "its look is drawn at its first run all the same";
        }
        Draw();
        for (const Spectator* s : crowd) {
            const auto* pose = s->GetGameObject().GetComponent<SpectatorPose>();
            const engine::Transform* body = s->GetTransform().Find("Body");
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(pose->body.Get(), body);
            for (const char* part : {"Body/Legs", "Body/Hair", "Body/Eyes"})
                EXPECT_NE(s->GetTransform().Find(part), nullptr) << part;
            ASSERT_EQ(s->skins.size(), size_t(crowd::kLooks));
            for (size_t i = 0; i < s->skins.size(); ++i) {
                const bool drawn = static_cast<int>(i) == s->ShownLook();
                EXPECT_EQ(s->skins[i]->ActiveSelf(), drawn);
                EXPECT_EQ(s->skins[i]->GetTransform().Parent(), body);
                EXPECT_EQ(s->skins[i]->GetTransform().Find("Head") != nullptr, drawn) << "only the drawn look is made";
            }
            ASSERT_EQ(pose->arms.size(), 1u);
            EXPECT_EQ(pose->arms[0][0]->Parent(), &s->skins[static_cast<size_t>(s->ShownLook())]->GetTransform());
        }
        EXPECT_NE(crowdRoot.Find("Stand"), nullptr) << "the stands come with the bodies";
        // Noted before the second draw, so that a draw which built the parts again would show up
        // as a higher count.
        const size_t parts = crowd.front()->GetTransform().Find("Body")->ChildCount();
        Draw();
        EXPECT_EQ(crowd.front()->GetTransform().ChildCount(), 1u) << "made once";
        EXPECT_EQ(crowd.front()->GetTransform().Find("Body")->ChildCount(), parts);
    };
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    {
        SCOPED_TRACE("loaded");
        check();
    }
    const auto loads = sceneLoads();
    // LevelStarted was already true for the first load and could end the wait at once, so the
    // count of loads must have risen as well.
    ASSERT_TRUE(RunUntil([&] { return sceneLoads() > loads && LevelStarted(); }));
    {
        SCOPED_TRACE("loaded again");
        check();
    }
}

TEST(PresentationContent, EveryNickNameIsShortEnoughForTheTagAndNotBlank) {
    struct Case {
        const char* what;
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", "", "a text that is not empty"},
        {"blank", "   ", "a name of 1 to 16 characters"},
        {"too long", "Seventeen Letters", "a name of 1 to 16 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a copy of its own. With a shared one, the bad names of earlier cases
        // would be reported too and there would be more than one issue.
        test::ContentCopy copy;
        size_t index = 0;
        copy.Edit("game.json", [&](engine::JsonValue& root) {
            auto& names = test::At(root, "nickNames").items;
            // Taken before the name is appended, so it is the new entry's index: in a list of 10
            // names the new one is nickNames[10], the field the report has to point at.
            index = names.size();
            names.push_back(engine::JsonValue::MakeString(c.name));
        });
        ContentReport report;
        EXPECT_FALSE(LoadContent(copy.dir, report));
        const std::vector<ContentIssue>& issues = report.Issues();
        // Exactly one issue, which also shows that an empty name is reported once, under its own
        // wording, and not a second time for its length.
        ASSERT_EQ(issues.size(), 1u) << report.Text();
        EXPECT_EQ(issues[0].file, "game.json");
        EXPECT_EQ(issues[0].field, "nickNames[" + std::to_string(index) + "]");
        EXPECT_EQ(issues[0].expected, c.expected);
    }
    // Sixteen letters still fit.
    test::ContentCopy copy;
    // "Sixteen", two spaces and "Letters" make 7 + 2 + 7 = 16 characters, exactly the upper limit.
    // Inner spaces count towards the length and do not make a name blank.
    copy.Edit("game.json", [](engine::JsonValue& root) {
        test::At(root, "nickNames").items.push_back(engine::JsonValue::MakeString("Sixteen  Letters"));
    });
    ContentReport report;
    EXPECT_TRUE(LoadContent(copy.dir, report)) << report.Text();
}

}  // namespace
