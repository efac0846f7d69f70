/*
 * Tests pausing in two ways. PausedRace plays one level twice through the windowed loop with the
 * same seed and bot, once straight and once with four pauses, and compares the results. PauseMenus
 * drives a headless SimRun and a PauseControl by hand, one Frame call at a time, to check the
 * menus, restart, quit and the developer menu. Both use a profile folder of their own that is
 * cleared before and after each test, so no saved progress leaks between runs.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PauseControl.h"
#include "Play.h"
#include "devtools/DevTool.h"
#include "platform/scene/GameObject.h"
#include "scenes/DevToolBuilder.h"
#include "platform/app/Keyboard.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/RunWindowed.h"
#include "platform/window/Window.h"
#include "sim/RaceBot.h"
#include "sim/RaceView.h"
#include "sim/SimRun.h"

namespace {

// Gives an empty path when the variable is unset; both fixtures assert on that in SetUp before
// using it.
std::filesystem::path ContentDir() {
    const char* dir = std::getenv("RACER_CONTENT_DIR");
    return dir ? dir : "";
}

// Queues the press and the release together, so no key stays held for later frames.
void PushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
}

void PushControllerButton(Uint8 button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        SDL_PushEvent(&e);
    }
}

void PushFocusLoss(uint32_t windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

/// Presses nothing: the test's keys do.
class Hands : public RaceBot {
public:
    // Empty, so the race can start only from a key the test sends through Frame.
    void Frame(const RaceView&, double) override {}
};

bool RaceRunning() { return PauseControl::RaceUnderWay(engine::World::Current()); }

/// Level 1 of a fresh profile in the window (offscreen) played by the good bot; with `pauses`,
/// the race is paused that many times, a different way each time, and resumed a while later.
struct PausedRace : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path work = std::filesystem::temp_directory_path() / ("racer-pause-" + std::to_string(getpid()));

    void SetUp() override {
        // The 0 leaves a video driver already set in the environment in place.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_FALSE(ContentDir().empty()) << "RACER_CONTENT_DIR names the content folder";
        std::filesystem::remove_all(work);
    }
    void TearDown() override { std::filesystem::remove_all(work); }

    struct Played {
        bool ran = false;
        SimSummary summary;
        int pauses = 0;
        int framesTickedWhilePaused = 0;
    };

    // Runs one level to its end and returns what happened. The hook below works as a small state
    // machine: it waits for 45 game frames of racing, pushes a pausing event, counts 20 drawn
    // frames, pushes a resuming event and starts over. Each name gets its own profile, so the
    // second run does not begin with the progress of the first.
    Played Play(const std::string& name, bool pausing) {
        Played played;
        PlayOptions play;
        play.contentDir = ContentDir();
        play.profile = work / name;
        play.size = "180x320";
        // Both runs use the same seed here and for the bot; otherwise their results could not be
        // compared.
        play.seed = 3;
        play.hands = [] {
            std::string error;
            return MakeRaceBot("good", 3, error);
        };
        play.closeAfterLevels = 1;
        play.summary = &played.summary;
        int waited = 0;
        bool paused = false;
        uint64_t frameAtPause = 0;
        // Pauses are spaced in game frames, not drawn ones: on a slow machine one drawn frame
        // pays for many game frames, and the race would end before the fourth pause.
        uint64_t racingSince = 0;
        // Captures locals by reference, which holds because RunPlay returns before they go out of
        // scope. The hook must keep being called during a pause, or nothing would ever resume the
        // game.
        play.afterEachFrame = [&](engine::WindowFrame& frame) {
            if (!pausing) return;
            engine::World& world = engine::World::Current();
            const uint64_t frames = world.GetTime().frameCount;
            if (paused) {
                // The frame that took the key ticked before it; none may tick after it.
                if (waited == 0) frameAtPause = frames;
                // Counts drawn frames on which the game's frame counter differs from its value at
                // the first hook call after the pause.
                if (frames != frameAtPause) ++played.framesTickedWhilePaused;
                if (++waited < 20) return;
                // Resumed by Esc, by the menu's first choice (1), and by the controller's Start.
                const int way = played.pauses % 3;
                // The count was already raised when the pause began, so the first pause ends with
                // 1, the second with Start, the third with Esc and the fourth with 1 again.
                if (way == 0) PushKey(SDLK_ESCAPE);
                if (way == 1) PushKey(SDLK_1);
                if (way == 2) PushControllerButton(SDL_CONTROLLER_BUTTON_START);
                paused = false;
                waited = 0;
                // Restarts the spacing, so the next pause comes at least 45 game frames after this
                // one ended.
                racingSince = frames;
                return;
            }
            // After the fourth pause the race runs on undisturbed to its result.
            if (played.pauses >= 4 || !RaceRunning()) return;
            // Zero means the race has not been seen running yet, so the time on the start screen
            // does not count toward the 45 frames.
            if (racingSince == 0) racingSince = frames;
            if (frames - racingSince < 45) return;
            // Paused by P, by a loss of focus, by the controller's Start and by Esc.
            const int way = played.pauses % 4;
            if (way == 0) PushKey(SDLK_p);
            if (way == 1) PushFocusLoss(frame.window.Id());
            if (way == 2) PushControllerButton(SDL_CONTROLLER_BUTTON_START);
            if (way == 3) PushKey(SDLK_ESCAPE);
            ++played.pauses;
            paused = true;
            waited = 0;
        };
        played.ran = RunPlay(play) == 0 && !played.summary.levels.empty();
        return played;
    }
};

TEST_F(PausedRace, PausesStopTheGameAndLeaveTheRaceAsItWouldHaveGone) {
    const Played straight = Play("straight", false);
    // Only the first run may skip. Once it has opened a window, a failure of the second is a real
    // one.
    if (!straight.ran) GTEST_SKIP() << "no window could be opened";
    const Played paused = Play("paused", true);
    ASSERT_TRUE(paused.ran);
    EXPECT_EQ(paused.pauses, 4);
    EXPECT_EQ(paused.framesTickedWhilePaused, 0) << "the game's time went on during a pause";
    const SimLevel& a = straight.summary.levels.front();
    const SimLevel& b = paused.summary.levels.front();
    // A race without a result would make the comparisons below pass without proving anything.
    ASSERT_NE(a.result, "none");
    EXPECT_EQ(b.result, a.result);
    EXPECT_FLOAT_EQ(b.margin, a.margin);
    EXPECT_NEAR(b.raceTime, a.raceTime, 1e-9);
    EXPECT_EQ(b.taps, a.taps);
}

/// The menus on a real level, headless, with the keys handled as the window does.
struct PauseMenus : ::testing::Test {
    std::filesystem::path profile = std::filesystem::temp_directory_path() / ("racer-menus-" + std::to_string(getpid()));
    std::unique_ptr<SimRun> run;
    std::unique_ptr<PauseControl> pause;

    void SetUp() override {
        ASSERT_FALSE(ContentDir().empty()) << "RACER_CONTENT_DIR names the content folder";
        std::filesystem::remove_all(profile);
        SimOptions options;
        options.contentDir = ContentDir();
        options.profile = profile;
        options.level = 1;
        options.layoutEveryFrame = true;
        std::string error;
        run = SimRun::Create(options, std::make_unique<Hands>(), error);
        ASSERT_TRUE(run) << error;
        ASSERT_TRUE(run->Start(error)) << error;
        // PauseControl gets a plain pointer to the run, so the run must outlive it; TearDown
        // resets them in that order.
        pause = std::make_unique<PauseControl>(run->World(), run.get());
        // Keyboard state is shared by the whole process, so a key left from another test could
        // otherwise act here.
        engine::Keyboard::Reset();
    }
    void TearDown() override {
        pause.reset();
        run.reset();
        engine::Keyboard::Reset();
        std::filesystem::remove_all(profile);
    }
    /// One frame (none while paused) with `key` pressed, handled as the window does.
    void Frame(engine::Key key = engine::Key::Unknown) {
        engine::Keyboard::BeginFrame();
        engine::Keyboard::Press(key);
        engine::Keyboard::Release(key);
        // The game ticks before the menu keys are handled. A key that pauses therefore still has
        // its own game frame, while a key that resumes has none until the next call.
        if (!pause->Paused()) run->Frame();
        HandlePlayKeys(run->World(), nullptr, pause.get());
    }
    /// Taps the start screen until the race is under way (the double-tap gate drops a tap that
    /// comes too soon after the last).
    bool StartTheRace() {
        // The limit turns a race that never starts into a failed assertion instead of a hang.
        for (int i = 0; i < 600; ++i) {
            Frame(engine::Key::Space);
            if (PauseControl::RaceUnderWay(run->World())) return true;
        }
        return false;
    }
    bool WaitForStartScreen() {
        // Runs a frame before each look, so after a restart the answer is not taken from the state
        // before the call.
        for (int i = 0; i < 600; ++i) {
            Frame();
            if (run->View().WaitingForTap()) return true;
        }
        return false;
    }
};

TEST_F(PauseMenus, EscOnTheStartScreenAsksWhetherToQuitAndEscAgainKeepsPlaying) {
    ASSERT_TRUE(WaitForStartScreen());
    Frame(engine::Key::P);
    EXPECT_FALSE(pause->MenuShowing()) << "P is no pause before the race";
    Frame(engine::Key::Escape);
    ASSERT_EQ(pause->Menu().Title(), "QUIT THE GAME?");
    // The quit question does not pause, so the game still ticks under it and the Space below
    // really tests that the menu keeps the key from the start screen.
    EXPECT_FALSE(pause->Paused());
    Frame(engine::Key::Space);
    EXPECT_TRUE(run->View().WaitingForTap()) << "the start screen took a key through the menu";
    Frame(engine::Key::Escape);
    EXPECT_FALSE(pause->MenuShowing());
    EXPECT_FALSE(pause->QuitChosen());
    Frame(engine::Key::Escape);
    // An assertion, because front() below needs a button to exist.
    ASSERT_EQ(pause->Menu().Buttons().size(), 2u);
    // QUIT through the pointer path, as a click.
    EXPECT_TRUE(engine::UiInput::PressButton(*pause->Menu().Buttons().front()));
    EXPECT_TRUE(pause->QuitChosen());
}

TEST_F(PauseMenus, RestartPlaysTheLevelFromItsStartScreenAndQuitQuits) {
    ASSERT_TRUE(WaitForStartScreen());
    ASSERT_TRUE(StartTheRace());
    Frame(engine::Key::P);
    ASSERT_TRUE(pause->Paused());
    ASSERT_EQ(pause->Menu().Title(), "PAUSED");
    const double pausedAt = run->Now();
    // Space must neither resume the game nor let time pass, and as no frame ticks, the two times
    // can be compared exactly.
    for (int i = 0; i < 30; ++i) Frame(engine::Key::Space);
    EXPECT_EQ(run->Now(), pausedAt) << "game time went on while paused";
    Frame(engine::Key::Digit2);  // RESTART
    EXPECT_FALSE(pause->Paused());
    EXPECT_TRUE(WaitForStartScreen()) << "the level did not start again";
    ASSERT_TRUE(StartTheRace());
    // During a race Esc opens the pause menu, not the quit question it brings up on the start
    // screen.
    Frame(engine::Key::Escape);
    ASSERT_TRUE(pause->Paused());
    Frame(engine::Key::Digit3);  // QUIT
    EXPECT_TRUE(pause->QuitChosen());
}

TEST_F(PauseMenus, ARestartFinishesTheLevelsEntryAndTheFirstTapAfterItStartsTheRace) {
    ASSERT_TRUE(WaitForStartScreen());
    ASSERT_TRUE(StartTheRace());
    // A fifth of a second into the race: still inside the start tap's 0.7 s double-tap gate.
    for (int i = 0; i < 12; ++i) Frame();
    Frame(engine::Key::P);
    ASSERT_TRUE(pause->Paused());
    Frame(engine::Key::Digit2);  // RESTART
    ASSERT_TRUE(WaitForStartScreen());
    Frame(engine::Key::Space);  // one tap, at once
    // These frames press nothing, so only the single Space above can have started the race.
    for (int i = 0; i < 20 && !PauseControl::RaceUnderWay(run->World()); ++i) Frame();
    EXPECT_TRUE(PauseControl::RaceUnderWay(run->World())) << "the first tap after the restart was dropped";

    const std::vector<SimLevel>& levels = run->Summary().levels;
    ASSERT_EQ(levels.size(), 2u) << "the level played again has an entry of its own";
    EXPECT_EQ(levels[0].result, "restart");
    // The bounds sit around the fifth of a second raced before the pause, so the entry must hold
    // the time at the restart.
    EXPECT_GT(levels[0].raceTime, 0.15);
    EXPECT_LT(levels[0].raceTime, 0.5);
    EXPECT_NE(levels[0].player.lastPlatform, "") << "the racers are taken where the restart found them";
    EXPECT_EQ(levels[1].scene, levels[0].scene);
    // The second race is still running, so its entry has no result yet.
    EXPECT_EQ(levels[1].result, "none");
}

TEST_F(PauseMenus, TheDeveloperMenuOpensFromItsHiddenButtonOrF1AndClosesOnF1) {
    if (!DevToolsBuiltIn()) GTEST_SKIP() << "a player's release: no developer menu";
    ASSERT_TRUE(WaitForStartScreen());
    DevTool* dev = run->World().FindFirst<DevTool>();
    ASSERT_NE(dev, nullptr) << "the level scene has no developer menu";
    ASSERT_NE(dev->gameData, nullptr) << "the menu did not get the game record";
    engine::GameObject* hidden = dev->devToolHiddenButtonObj.Get();
    ASSERT_NE(hidden, nullptr);
    // Goes through the pointer path; F1 then closes and reopens the same menu.
    EXPECT_TRUE(engine::UiInput::PressButton(*hidden->GetComponent<engine::Button>()));
    EXPECT_TRUE(dev->IsOpen());
    Frame(engine::Key::F1);
    EXPECT_FALSE(dev->IsOpen());
    Frame(engine::Key::F1);
    EXPECT_TRUE(dev->IsOpen());
    EXPECT_TRUE(run->View().WaitingForTap()) << "opening the menu tapped the start screen";
}

}  // namespace
