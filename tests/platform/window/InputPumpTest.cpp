/*
 * Feeds hand-made SDL events through the input pump and checks what the controls, the keyboard
 * state and the screen size look like afterwards. PumpScene ties a GL window, a world, a pump and
 * a canvas together; its helpers only put events on SDL's queue. Nothing reaches the interface
 * until Frame() drains that queue, so a test pushes first, calls Frame(), then asserts. Events
 * pushed before the same Frame() count as having happened within one frame. Window rows count from
 * the top and node positions from the bottom, so a point y pixels up is pushed as kHeight - y.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "GlFixture.h"
#include "platform/app/Input.h"
#include "platform/app/Keyboard.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/window/InputPump.h"

using namespace engine;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 300;

// Member order matters: the pump's initialiser dereferences w.window, so the reference has to be
// declared, and thereby bound, before it.
struct PumpScene {
    test::GlWindow& w;
    World world;
    InputPump pump{*w.window};
    Canvas* canvas = Canvas::Create("Canvas");

    // Keyboard and Input are static and the SDL queue is shared by the whole process, so keys, a
    // held pointer or unread events from an earlier test would leak into this one without the
    // reset. The size sync makes Screen match the window before a test reads it. With the
    // reference resolution equal to the window size, canvas units are pixels.
    explicit PumpScene(test::GlWindow& window) : w(window) {
        Keyboard::Reset();
        Input::SetPointerHeld(false);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pump.SyncScreenSize(world);
        canvas->SetReferenceResolution({kWidth, kHeight});
    }
    /// A node whose lower-left corner is at `corner` in screen pixels (bottom-left origin).
    RectTransform* Node(const std::string& name, Vec2 corner, Vec2 size) {
        // Anchors and pivot both sit at the lower left, so the anchored position is the corner
        // itself and needs no half-size correction.
        RectTransform* rect = CreateUiNode(name, &canvas->GetTransform(), size);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(corner);
        rect->GetGameObject().AddComponent<Image>();
        return rect;
    }
    // Writes the window id through the button member of the SDL_Event union, so it takes button
    // events only; the other helpers fill the id in their own member. SDL_PushEvent copies the
    // event, which lets callers pass a local.
    void Push(SDL_Event e) {
        e.button.windowID = w.window->Id();
        SDL_PushEvent(&e);
    }
    /// Mouse button events at window coordinates (top-left origin).
    void Mouse(Uint32 type, int x, int y) {
        // Motion and button events keep their coordinates in different union members, so motion is
        // filled in and pushed here and only the button path goes on to Push().
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = w.window->Id();
            e.motion.x = x;
            e.motion.y = y;
            SDL_PushEvent(&e);
            return;
        }
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = w.window->Id();
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    // Sends only the notice. The real window is not resized or minimised by it, so a test that
    // needs a new size must also call SetSize.
    void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = w.window->Id();
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    void Frame() {
        // The keyboard's new frame has to begin before the pump runs, so that the presses a test
        // reads after Frame() are those just pumped.
        Keyboard::BeginFrame();
        pump.Pump(world);
    }
};

TEST(InputPump, ClicksReachTheControlUnderThePointerWithTheOriginAtTheBottomLeft) {
    OPEN_GL_WINDOW_OR_SKIP(w, GlProfile::Core33, kWidth, kHeight);
    PumpScene s(w);
    ASSERT_EQ(Screen::Width(), kWidth);
    ASSERT_EQ(Screen::Height(), kHeight);
    // Screen pixels x 10..60, y 10..40 from the bottom: window rows 260..290 from the top.
    auto* button = s.Node("Button", {10, 10}, {50, 30})->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The pump aims at the pixel's centre: row 275 is 275.5 from the top, hence 24.5 from the
    // bottom, inside the button's 10..40.
    EXPECT_EQ(s.pump.ToScreen(30, 275).y, kHeight - 275.5f);

    // Row 25 lies 274.5 pixels up. If y were passed on unflipped, 25 would fall inside 10..40 and
    // count as a click.
    s.Mouse(SDL_MOUSEBUTTONDOWN, 30, 25);  // the same x near the top: nothing there
    s.Mouse(SDL_MOUSEBUTTONUP, 30, 25);
    s.Frame();
    EXPECT_EQ(clicks, 0);
    s.Mouse(SDL_MOUSEBUTTONDOWN, 30, 275);
    s.Mouse(SDL_MOUSEBUTTONUP, 30, 275);
    s.Frame();
    EXPECT_EQ(clicks, 1);
    s.Mouse(SDL_MOUSEBUTTONDOWN, 30, 275);  // pressed on it, released off it: no click
    s.Mouse(SDL_MOUSEBUTTONUP, 150, 150);
    s.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST(InputPump, PointerHeldCoversTheHoldAndATapBetweenTwoFrames) {
    OPEN_GL_WINDOW_OR_SKIP(w, GlProfile::Core33, kWidth, kHeight);
    PumpScene s(w);
    std::vector<bool> held;
    s.Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    s.Frame();
    held.push_back(Input::PointerHeld());
    s.Frame();
    held.push_back(Input::PointerHeld());
    s.Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    s.Frame();
    held.push_back(Input::PointerHeld());
    s.Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);  // a quick tap inside one frame
    s.Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    s.Frame();
    held.push_back(Input::PointerHeld());
    s.Frame();
    held.push_back(Input::PointerHeld());
    // The fourth value is the tap: its release was already processed in that same frame, yet the
    // pointer still reads as held until the next Frame().
    EXPECT_EQ(held, (std::vector<bool>{true, true, false, true, false}));
}

TEST(InputPump, DraggingMovesASlider) {
    OPEN_GL_WINDOW_OR_SKIP(w, GlProfile::Core33, kWidth, kHeight);
    PumpScene s(w);
    RectTransform* track = s.Node("Slider", {0, 100}, {200, 20});
    auto* slider = track->GetGameObject().AddComponent<Slider>();
    // Row 190 has its centre 109.5 pixels up, in the middle of the track's 100..120.
    const int row = kHeight - 110;
    // A press alone already sets the value: 20.5 / 200 is about 0.10, under the 0.15 checked
    // below.
    s.Mouse(SDL_MOUSEBUTTONDOWN, 20, row);
    s.Frame();
    float pressed = slider->Value();
    s.Mouse(SDL_MOUSEMOTION, 150, row);
    s.Frame();
    EXPECT_LT(pressed, 0.15f);
    EXPECT_NEAR(slider->Value(), 150.5f / 200.0f, 0.02f);
    s.Mouse(SDL_MOUSEBUTTONUP, 150, row);
    s.Mouse(SDL_MOUSEMOTION, 10, row);  // moves after the release do nothing
    s.Frame();
    // Had the late move to x 10 counted, the value would be near 0.05 instead of 0.75. The
    // tolerance of 0.02 is four pixels of track.
    EXPECT_NEAR(slider->Value(), 150.5f / 200.0f, 0.02f);
}

TEST(InputPump, KeysArePressedForOneFrameAndHeldUntilReleased) {
    OPEN_GL_WINDOW_OR_SKIP(w, GlProfile::Core33, kWidth, kHeight);
    PumpScene s(w);
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // Main and keypad keys share one Key, as both Enter codes do. Each round ends with a release,
    // so the second Enter case starts from a key that is up.
    for (Case c : {Case{SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
                   {SDLK_ESCAPE, Key::Escape}, {SDLK_1, Key::Digit1}, {SDLK_6, Key::Digit6}, {SDLK_KP_3, Key::Digit3}}) {
        s.Key(SDL_KEYDOWN, c.code);
        s.Frame();
        EXPECT_TRUE(Keyboard::WasPressed(c.key)) << KeyName(c.key);
        s.Key(SDL_KEYDOWN, c.code, true);  // auto-repeat is no new press
        s.Frame();
        EXPECT_FALSE(Keyboard::WasPressed(c.key)) << KeyName(c.key);
        EXPECT_TRUE(Keyboard::IsHeld(c.key)) << KeyName(c.key);
        s.Key(SDL_KEYUP, c.code);
        s.Frame();
        EXPECT_FALSE(Keyboard::IsHeld(c.key)) << KeyName(c.key);
    }
}

TEST(InputPump, TypingGoesToTheFocusedTextField) {
    OPEN_GL_WINDOW_OR_SKIP(w, GlProfile::Core33, kWidth, kHeight);
    PumpScene s(w);
    RectTransform* box = s.Node("Field", {0, 0}, {200, 40});
    auto* field = box->GetGameObject().AddComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    // The click comes first because typed text goes to the field with focus; row 280 is 19.5
    // pixels up, inside the 40-pixel box.
    s.Mouse(SDL_MOUSEBUTTONDOWN, 100, kHeight - 20);
    s.Mouse(SDL_MOUSEBUTTONUP, 100, kHeight - 20);
    s.Frame();
    ASSERT_TRUE(field->IsFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = w.window->Id();
    // The event holds its text in a fixed array, so the copy is bounded by that array and always
    // terminated.
    SDL_strlcpy(text.text.text, "Rider", sizeof(text.text.text));
    SDL_PushEvent(&text);
    // Text, backspace and return wait in the queue together and must be handled in order: "Rider"
    // loses its last letter, then return ends the edit, reporting "Ride" once and dropping the
    // focus.
    s.Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    s.Key(SDL_KEYDOWN, SDLK_RETURN);
    s.Frame();
    EXPECT_EQ(field->GetText(), "Ride");
    EXPECT_EQ(ended, (std::vector<std::string>{"Ride"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST(InputPump, AnOpenDropdownListTakesThePressOnItsRows) {
    OPEN_GL_WINDOW_OR_SKIP(w, GlProfile::Core33, kWidth, kHeight);
    PumpScene s(w);
    auto* dropdown = s.Node("Dropdown", {0, 200}, {200, 30})->GetGameObject().AddComponent<Dropdown>();
    dropdown->AddOptions({"Easy", "Normal", "Hard"});
    // Covers y 110..170, the area where the list's second and third rows open, so a press on
    // "Hard" also lies over this button.
    auto* under = s.Node("Under", {0, 110}, {200, 60})->GetGameObject().AddComponent<Button>();
    int underClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    s.Mouse(SDL_MOUSEBUTTONDOWN, 100, kHeight - 215);
    s.Mouse(SDL_MOUSEBUTTONUP, 100, kHeight - 215);
    s.Frame();
    ASSERT_TRUE(dropdown->IsExpanded());
    // Rows of 30 pixels below it: "Hard" is the third, screen y 110..140.
    s.Mouse(SDL_MOUSEBUTTONDOWN, 100, kHeight - 125);
    s.Mouse(SDL_MOUSEBUTTONUP, 100, kHeight - 125);
    s.Frame();
    // Values count from zero: the press at 124.5 pixels up lands in the third row, index 2.
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(underClicks, 0) << "the list covers the button under it";
}

TEST(InputPump, WindowEventsResizeTheScreenPauseAndQuit) {
    OPEN_GL_WINDOW_OR_SKIP(w, GlProfile::Core33, kWidth, kHeight);
    PumpScene s(w);
    RectTransform& root = s.canvas->GetRectTransform();
    w.window->SetSize({240, 180});
    s.WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    s.Frame();
    WindowSize drawable = w.window->DrawableSize();
    EXPECT_EQ(drawable, (WindowSize{240, 180}));
    EXPECT_EQ(Screen::Width(), drawable.width);
    EXPECT_EQ(Screen::Height(), drawable.height);
    // The root's size is in canvas units; times the scale factor it is in pixels and must equal
    // the new window width.
    EXPECT_NEAR(root.Size().x * s.canvas->ScaleFactor(), 240.0f, 0.01f) << "the canvas laid itself out again";

    s.WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    s.Frame();
    EXPECT_TRUE(s.pump.Paused());
    s.WindowEvent(SDL_WINDOWEVENT_RESTORED);
    s.Frame();
    EXPECT_FALSE(s.pump.Paused());
    // Checked before the quit event is pushed, so the flag cannot have come from minimising or
    // restoring.
    EXPECT_FALSE(s.pump.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    s.Frame();
    EXPECT_TRUE(s.pump.QuitRequested());
}

}  // namespace
