#include "Play.h"

#include "PauseControl.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/TapToStart.h"
#include "devtools/DevTool.h"
#include "platform/app/Application.h"
#include "platform/app/Keyboard.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CaptureRing.h"
#include "platform/audio/WavWriter.h"
#include "platform/log/Log.h"
#include "platform/sdk/LocalAdMediationSdk.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/AdScreen.h"
#include "platform/window/ConsentScreen.h"
#include "platform/window/FrameCapture.h"
#include "platform/window/InputPump.h"
#include "platform/window/RunWindowed.h"
#include "platform/window/SoundDevice.h"
#include "platform/window/Window.h"
#include "platform/window/WindowPlacement.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "services/consent/GdprConsentManager.h"
#include "shop/ShopPanel.h"
#include "sim/PressRecorder.h"
#include "sim/RaceView.h"
#include "sim/SimRun.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "vehicles/VehicleSystem.h"

namespace {

/// Makes the screen the local ad stand-in's presenter for as long as it lives (the stand-in
/// outlives it: the run that installed it is destroyed later).
struct AdScreenOnStandIn {
    engine::LocalAdMediationSdk* ads = nullptr;
    explicit AdScreenOnStandIn(engine::AdScreen& screen) {
        if (engine::LocalServices* local = engine::Services::Local()) ads = local->ads;
        if (ads) ads->SetPresenter(&screen);
    }
    ~AdScreenOnStandIn() {
        if (ads) ads->SetPresenter(nullptr);
    }
    AdScreenOnStandIn(const AdScreenOnStandIn&) = delete;
    AdScreenOnStandIn& operator=(const AdScreenOnStandIn&) = delete;
};

/// The same for the consent stand-in's dialog and privacy-options form.
struct ConsentScreenOnStandIn {
    engine::LocalConsentDialog* consent = nullptr;
    explicit ConsentScreenOnStandIn(engine::ConsentScreen& screen) {
        if (engine::LocalServices* local = engine::Services::Local()) consent = local->consent;
        if (consent) consent->SetPresenter(&screen);
    }
    ~ConsentScreenOnStandIn() {
        if (consent) consent->SetPresenter(nullptr);
    }
    ConsentScreenOnStandIn(const ConsentScreenOnStandIn&) = delete;
    ConsentScreenOnStandIn& operator=(const ConsentScreenOnStandIn&) = delete;
};

/// On a first run the consent dialog comes over the start screen a moment after launch; a tap
/// in that moment would start the race, which would then run on under the dialog. While the
/// consent flow runs and is not settled, the start screen's button swallows presses (its surface
/// is clear, so nothing greys); it takes them again once the answer is in. Call Frame before
/// each pump of the window's input and its keys: a start screen a new scene brings is held too.
class StartHeldForConsent {
public:
    void Frame(engine::World& world) {
        using Velmoran::GDPR::GdprConsentManager;
        // With no consent flow in the run nothing would ever settle it: nothing is held.
        const bool pending = GdprConsentManager::Instance && !GdprConsentManager::IsGDPRVerified;
        TapToStart* tap = world.FindFirst<TapToStart>();
        engine::Button* start = tap ? tap->startButton.Get() : nullptr;
        if (pending && start && start != held.Get()) {
            Release();
            if (start->IsInteractable()) {
                start->SetInteractable(false);
                held = start;
            }
        }
        if (!pending) Release();
    }

private:
    void Release() {
        if (engine::Button* button = held.Get()) button->SetInteractable(true);
        held = nullptr;
    }
    engine::Ref<engine::Button> held;
};

/// For tests that drive the window from outside: where the consent dialog's choices, the start
/// screen and the shown selection buttons are (window coordinates, top-left origin) and the
/// player's kind, one per line
///     consent ACCEPT_X ACCEPT_Y DECLINE_X DECLINE_Y     (while the consent dialog shows)
///     start X Y                (once consent is settled: a tap there starts the race)
///     button N KIND X Y        (N: 1–6, row order)
///     player KIND
///     devtool open|closed      (a level scene with the developer menu)
/// rewritten (whole, by a rename) whenever it changes.
class ControlsReport {
public:
    explicit ControlsReport(std::filesystem::path file) : file(std::move(file)) {}

    void Frame(engine::World& world, const engine::ConsentScreen& consent, int windowHeight) {
        if (file.empty()) return;
        view.Refresh(world);
        std::string text;
        auto place = [&](engine::Selectable* control) {
            const engine::RectTransform* rect = control ? control->GetRectTransform() : nullptr;
            if (!rect) return std::string();
            engine::Vec2 c = rect->ScreenCenter();
            return " " + std::to_string(static_cast<int>(c.x)) + " " +
                   std::to_string(static_cast<int>(static_cast<float>(windowHeight) - c.y));
        };
        if (consent.IsShowing() && consent.Showing() == "dialog")
            text += "consent" + place(consent.GrantButton()) + place(consent.RefuseButton()) + "\n";
        // Before consent is settled the dialog is still to come over the start screen.
        if (view.WaitingForTap() && Velmoran::GDPR::GdprConsentManager::IsGDPRVerified && !consent.IsShowing())
            if (TapToStart* tap = view.StartScreen(); tap && tap->startButton)
                text += "start" + place(tap->startButton.Get()) + "\n";
        int n = 0;
        for (VehicleType kind : view.RowKinds()) {
            ++n;
            SelectButton* select = view.ButtonOf(kind);
            engine::Button* button = select ? select->GetComponent<engine::Button>() : nullptr;
            if (button && button->CanTakePress())
                text += "button " + std::to_string(n) + " " + std::string(ToString(kind)) + place(button) + "\n";
        }
        if (VehicleSystem* player = view.Player()) text += "player " + std::string(ToString(player->currentVehicleType)) + "\n";
        if (const DevTool* menu = world.FindFirst<DevTool>())
            text += std::string("devtool ") + (menu->IsOpen() ? "open" : "closed") + "\n";
        if (text == last) return;
        last = text;
        std::filesystem::path partial = file;
        partial += ".partial";
        if (FILE* f = std::fopen(partial.c_str(), "w")) {
            std::fputs(text.c_str(), f);
            std::fclose(f);
            std::error_code ec;
            std::filesystem::rename(partial, file, ec);
        }
    }

private:
    std::filesystem::path file;
    RaceView view;
    std::string last;
};

/// The person at the window: presses arrive through the window's pointer path, so the run's
/// player does nothing of its own.
class PlayerAtTheWindow : public RaceBot {
public:
    void Frame(const RaceView&, double) override {}
};

bool Press(engine::Button* button) { return button && engine::UiInput::PressButton(*button); }

/// Leaves the panel on screen by its way out that asks nothing of the player: the ad screen's
/// close (closed early while its countdown runs), the lose panel's no thanks (or restart, when
/// the rescue was used), the win panel's plain reward. A button that does not show yet (the no
/// thanks appears a second after the lose panel) takes no press.
bool CloseOpenPanel(engine::World& world, engine::AdScreen* adScreen) {
    if (adScreen && adScreen->IsShowing()) return Press(adScreen->CloseButton());
    if (GG_UI_LosePanel* lose = world.FindFirst<GG_UI_LosePanel>())
        if (engine::GameObject* panel = lose->losePanel.Get(); panel && panel->ActiveInHierarchy())
            return Press(lose->noThanksButton.Get()) || Press(lose->restartButton.Get());
    // An open shop closes back to the start screen.
    for (ShopPanel* shop : world.FindAll<ShopPanel>())
        if (shop->IsOpen())
            if (engine::Transform* close = shop->panel->GetTransform().Find("Close"))
                return Press(close->GetGameObject().GetComponent<engine::Button>());
    if (GG_UI_WinPanel* win = world.FindFirst<GG_UI_WinPanel>())
        if (engine::GameObject* panel = win->winPanel.Get(); panel && panel->ActiveInHierarchy())
            if (engine::GameObject* get = win->nextButton.Get()) return Press(get->GetComponent<engine::Button>());
    return false;
}

/// Where the game's sound goes in the window: the sound device (unless muted or there is none)
/// and, with --record-audio, a WAV file of exactly what was played: taken from the device's
/// stream when there is one, else the silent mix that the game's frames pull along.
class PlaySound {
public:
    /// Opens the recording's file, so that a path that cannot be written stops the start.
    bool Open(GameAudio& audio, const PlayOptions& options, std::string& error) {
        this->audio = &audio;
        muted = options.mute || !engine::AudioDeviceAllowedByEnvironment();
        return options.recordAudio.empty() || wav.Open(options.recordAudio, engine::Mixer::kSampleRate, error);
    }
    /// Before each game frame. The sound starts with the first: nothing can be heard before it,
    /// and opening the device (which may take a tenth of a second) waits until the first
    /// picture is on screen.
    void BeforeGameFrame() {
        if (started) return;
        started = true;
        if (muted) {
            engine::Log::Info("sound: muted (--mute or RACER_AUDIO=off)");
        } else {
            if (wav.IsOpen()) ring = std::make_unique<engine::CaptureRing>(2 * engine::Mixer::kSampleRate);
            device = engine::SoundDevice::Open(audio->System().GetMixer(), ring.get());
        }
        audio->SetDeviceDriven(device != nullptr);
        if (!device && wav.IsOpen()) audio->Offline().SetCapture(&wav);
    }
    /// Each drawn frame: the ad screen ducks the mix, the pause menu silences it (no game frame
    /// runs to do it; the first one after the pause sets the mix from the time scale again), and
    /// the device's stream goes to the file.
    void Frame(const engine::AdScreen& adScreen, bool paused) {
        audio->SetUnderAd(adScreen.IsShowing());
        if (paused) audio->System().GetMixer().SetPaused(true, engine::Mixer::kGamePaused);
        Drain();
    }
    ~PlaySound() {
        device.reset();  // no more blocks after this
        Drain();
        if (audio) audio->Offline().SetCapture(nullptr);
        if (ring && ring->DroppedFrames() > 0)
            engine::Log::Warning("sound: the recording missed " + std::to_string(ring->DroppedFrames()) +
                                 " frames (the game stalled)");
    }

private:
    void Drain() {
        if (!ring) return;
        pending.clear();
        const size_t frames = ring->Drain(pending);
        wav.Append(pending.data(), frames);
    }

    GameAudio* audio = nullptr;
    bool muted = false;
    bool started = false;
    engine::WavWriter wav;
    std::unique_ptr<engine::CaptureRing> ring;
    std::unique_ptr<engine::SoundDevice> device;
    std::vector<float> pending;
};

}  // namespace

void HandlePlayKeys(engine::World& world, engine::AdScreen* adScreen, PauseControl* pause,
                    engine::ConsentScreen* consent) {
    using engine::Key;
    using engine::Keyboard;
    // The consent screen stands over everything but an ad: it takes the keys while it shows,
    // 1 or Enter for its first choice, 2 for its second; nothing reaches the game.
    if (consent && consent->IsShowing() && !(adScreen && adScreen->IsShowing())) {
        if (Keyboard::WasPressed(Key::Digit1) || Keyboard::WasPressed(Key::Enter)) Press(consent->GrantButton());
        else if (Keyboard::WasPressed(Key::Digit2)) Press(consent->RefuseButton());
        return;
    }
    if (pause && pause->HandleMenuKeys()) return;
    TapToStart* tap = world.FindFirst<TapToStart>();
    const bool startScreen = tap && tap->IsActiveAndEnabled() && !tap->startGame;
    const bool inRace = PauseControl::RaceUnderWay(world);
    if (Keyboard::WasPressed(Key::Escape) && !CloseOpenPanel(world, adScreen) && pause) {
        if (startScreen)
            pause->AskToQuit();
        else if (inRace)
            pause->Pause();
        if (pause->MenuShowing()) return;
    }
    if (Keyboard::WasPressed(Key::F1))
        if (DevTool* dev = world.FindFirst<DevTool>()) dev->IsOpen() ? dev->CloseDevTool() : dev->OpenDevTool();
    // A P typed into a text field (the developer menu's coins) is no pause.
    const bool typing =
        std::ranges::any_of(world.FindAll<engine::InputField>(), [](engine::InputField* f) { return f->IsFocused(); });
    if (pause && inRace && ((!typing && Keyboard::WasPressed(Key::P)) || Keyboard::WasPressed(Key::ControllerStart))) {
        pause->Pause();
        return;
    }
    if (Keyboard::WasPressed(Key::Space) || Keyboard::WasPressed(Key::Enter) ||
        Keyboard::WasPressed(Key::ControllerStart))
        if (tap) Press(tap->startButton.Get());
    const ControlPanel* row = world.FindFirst<ControlPanel>();
    if (!row) return;
    constexpr Key kDigits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6};
    for (size_t i = 0; i < std::size(kDigits) && i < row->selectButtons.size(); ++i)
        if (Keyboard::WasPressed(kDigits[i]))
            if (SelectButton* select = row->selectButtons[i].Get()) Press(select->GetComponent<engine::Button>());
}

bool ChooseWindowShape(std::string_view command, const std::string& size, const std::string& aspect,
                       engine::WindowOptions& window) {
    if (!size.empty()) {
        window.size = engine::ParseWindowSize(size);
        if (!window.size && engine::HasWindowSizeForm(size)) {
            std::fprintf(stderr, "%.*s: --size takes sides from 1 to %d pixels, not '%s'\n",
                         static_cast<int>(command.size()), command.data(), engine::kMaxWindowSide, size.c_str());
            return false;
        }
        if (!window.size) {
            std::fprintf(stderr, "%.*s: --size takes WxH (for example 720x1280), not '%s'\n",
                         static_cast<int>(command.size()), command.data(), size.c_str());
            return false;
        }
    }
    if (auto parsed = engine::ParseWindowAspect(aspect)) {
        window.aspect = *parsed;
        return true;
    }
    std::fprintf(stderr, "%.*s: --aspect takes phone or tablet, not '%s'\n", static_cast<int>(command.size()),
                 command.data(), aspect.c_str());
    return false;
}

namespace {

/// The comment at the top of a recording: which level it is and how to replay it.
std::string RecordingHeader(const SimRun& game, const PlayOptions& options) {
    const SimLevel* level = game.Summary().levels.empty() ? nullptr : &game.Summary().levels.back();
    if (!level) return "racer play --record, seed " + std::to_string(options.seed);
    const std::string where = "--level " + std::to_string(level->level) + " --level-loop " +
                              std::to_string(level->levelLoop) + " --seed " + std::to_string(options.seed);
    return "racer play --record: level " + std::to_string(level->level) + " at level loop " +
           std::to_string(level->levelLoop) + ", seed " + std::to_string(options.seed) +
           "\nreplay: racer sim " + where + " --player script:" + options.record.string();
}

std::string RaceOutcome(const SimLevel& level) {
    char text[128];
    std::snprintf(text, sizeof text, "the race: %s, margin %.2f, race time %.2f s", level.result.c_str(),
                  static_cast<double>(level.margin), level.raceTime);
    return text;
}

}  // namespace

int RunPlay(const PlayOptions& options) {
    engine::WindowOptions window;
    if (!ChooseWindowShape("racer play", options.size, options.aspect, window)) return 2;
    // Drawing offscreen is for tests and pictures: a person starting the game without a display
    // would get a window no one sees, playing until killed.
    if (std::string why; !engine::Window::OffscreenRequested() && !engine::Window::DisplayAvailable(why)) {
        std::fprintf(stderr,
                     "racer play: no display to show the window on (%s)\n"
                     "  on a virtual display:  xvfb-run -a racer play\n"
                     "  headless with a bot:   racer sim --player good (and racer screenshot for a picture)\n"
                     "  offscreen, unseen:     SDL_VIDEODRIVER=offscreen racer play --frames N --screenshot FILE.png\n",
                     why.c_str());
        return 2;
    }
    window.hidden = options.frames > 0 && !options.screenshot.empty();
    // The window plays the headless run's own frames, so a press lands on the same game frame
    // in both and the same presses make the same race.
    window.fixedFrameSeconds = SimRun::kFrame;
    // Closed by the player, the window is only remembered: a last frame is drawn for a picture alone.
    window.drawAtQuit = !options.screenshot.empty();
    if (options.reportFirstFrame)
        window.firstFrameShown = [] {
            std::printf("%s\n", kFirstFrameShownLine);
            std::fflush(stdout);
        };

    SimOptions run;
    run.contentDir = options.contentDir;
    run.profile = options.profile;
    run.seed = options.seed;
    run.layoutEveryFrame = true;  // the window draws the interface
    // The person at the window waits behind the no-internet notice; a test's own hands play as
    // headless, whatever the machine's network.
    run.blockOffline = !options.hands;
    std::string error;
    std::unique_ptr<RaceBot> hands = options.hands ? options.hands() : std::make_unique<PlayerAtTheWindow>();
    PressRecorder* recorder = nullptr;
    SimRun* game = nullptr;
    if (!options.record.empty()) {
        std::unique_ptr<PressRecorder> recording = PressRecorder::Open(
            options.record, std::move(hands), [&] { return game ? RecordingHeader(*game, options) : std::string(); },
            error);
        if (!recording) {
            std::fprintf(stderr, "racer play: %s\n", error.c_str());
            return 2;
        }
        recorder = recording.get();
        hands = std::move(recording);
    }
    std::unique_ptr<SimRun> owner = SimRun::Create(run, std::move(hands), error);
    game = owner.get();
    if (!game || !game->Start(error)) {
        std::fprintf(stderr, "racer play: %s\n", error.c_str());
        return 2;
    }
    // The window opens as the player left it; a hidden one (a picture, a test) is no one's
    // window and is neither placed nor remembered.
    const bool remembered = !window.hidden;
    if (remembered) engine::WindowPlacement::Load(engine::Preferences::Current()).ApplyTo(window, true);
    auto remember = [&](const engine::Window& shown) {
        if (remembered) engine::WindowPlacement::Of(shown).Save(engine::Preferences::Current());
    };
    // A person at the window: links (the social-video page) open in the desktop's browser.
    engine::Application::SetLaunchOpener(true);
    // Rewarded ads show on the window's ad screen, and the player's close decides them.
    engine::AdScreen adScreen(game->World());
    AdScreenOnStandIn presenter(adScreen);
    // The consent dialog and the privacy options wait for the person at the window; hands of a
    // test's own are answered by the stand-in's settings, as headless.
    engine::ConsentScreen consentScreen(game->World());
    std::optional<ConsentScreenOnStandIn> consentPresenter;
    if (!options.hands) consentPresenter.emplace(consentScreen);
    std::optional<StartHeldForConsent> startHeld;
    if (!options.hands) startHeld.emplace().Frame(game->World());
    PlaySound sound;
    if (!sound.Open(*game->Audio(), options, error)) {
        std::fprintf(stderr, "racer play: --record-audio: %s\n", error.c_str());
        return 2;
    }
    ControlsReport controls(options.controls);
    PauseControl pause(game->World(), game);
    int drawn = 0;
    bool captureFailed = false;
    auto capture = [&] {
        if (options.screenshot.empty() || engine::CaptureFrame(options.screenshot)) return;
        std::fprintf(stderr, "racer play: '%s' could not be written\n", options.screenshot.c_str());
        captureFailed = true;
    };
    const int code = engine::RunWindowed(
        game->World(), window,
        [&](engine::WindowFrame& frame) {
            engine::World& world = game->World();
            // A window left for another (or minimised) pauses the race, so nothing is lost
            // while no one looks.
            if (frame.input.TakeFocusLoss() && PauseControl::RaceUnderWay(world)) pause.Pause();
            using engine::Key;
            using engine::Keyboard;
            if (Keyboard::WasPressed(Key::F11) || Keyboard::WasPressed(Key::AltEnter)) {
                frame.window.SetFullscreen(!frame.window.IsFullscreen());
                remember(frame.window);
            }
            // Settled on this frame's tick: the keys and the next pump's pointer may start the race.
            if (startHeld) startHeld->Frame(world);
            HandlePlayKeys(world, &adScreen, &pause, &consentScreen);
            sound.Frame(adScreen, pause.Paused());
            if (pause.QuitChosen()) {
                remember(frame.window);
                return false;
            }
            // Nothing ticks while paused: the menu follows a resized window here.
            if (pause.Paused()) engine::UiSystem::Of(world).UpdateLayout();
            if (options.afterEachFrame) options.afterEachFrame(frame);
            controls.Frame(game->World(), consentScreen, frame.window.DrawableSize().height);
            ++drawn;
            if (options.closeAfterLevels > 0 && game->Decided() >= options.closeAfterLevels) {
                remember(frame.window);
                return false;
            }
            if (options.frames > 0 && drawn >= options.frames) {
                capture();
                remember(frame.window);
                return false;
            }
            return true;
        },
        // Paused, the game's time stands still: not one frame of it runs.
        [&](double) {
            if (pause.Paused()) return;
            sound.BeforeGameFrame();
            game->Frame();
        },
        // Closed before --frames ran out (or without it): the picture is the last frame shown.
        [&](engine::WindowFrame& frame) {
            capture();
            remember(frame.window);
            return true;
        });
    if (recorder && !game->Summary().levels.empty() && game->Summary().levels.front().result != "none")
        recorder->Note(RaceOutcome(game->Summary().levels.front()));
    if (options.summary) *options.summary = game->Summary();
    return code != 0 ? code : captureFailed ? 1 : 0;
}
