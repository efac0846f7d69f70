/*
 * Drains SDL's event queue and turns what it finds into pointer, key, text and window-state
 * changes for one world. Pump and WaitAndPump both feed Handle, which sends mouse positions
 * through ToScreen to PointerDown and PointerUp, key events to Key, and event types it has no case
 * for to the controllers. The press state (pointerDown, pointerTakenByList, lastPointer) outlives
 * a single call, so a drag and a release go where their press went. Quit, pause and focus loss are
 * kept as flags for the caller to read.
 */
#include "platform/window/InputPump.h"

#include <SDL.h>

#include "platform/app/Input.h"
#include "platform/app/Keyboard.h"
#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/Window.h"

namespace engine {

namespace {

// SDL numbers the top-row digits in order from 0, but the keypad runs 1 to 9 with 0 after 9, so
// keypad 0 needs a case of its own. Keypad 7 is 6 past SDLK_KP_1, and the + 1 makes it digit 7.
engine::Key KeyOf(SDL_Keycode code) {
    using K = engine::Key;
    if (code >= SDLK_0 && code <= SDLK_9) return DigitKey(code - SDLK_0);
    switch (code) {
        case SDLK_KP_0:
            return K::Digit0;
        case SDLK_KP_1:
        case SDLK_KP_2:
        case SDLK_KP_3:
        case SDLK_KP_4:
        case SDLK_KP_5:
        case SDLK_KP_6:
        case SDLK_KP_7:
        case SDLK_KP_8:
        case SDLK_KP_9:
            return DigitKey(static_cast<int>(code - SDLK_KP_1) + 1);
        case SDLK_SPACE:
            return K::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return K::Enter;
        case SDLK_ESCAPE:
            return K::Escape;
        case SDLK_BACKSPACE:
            return K::Backspace;
        case SDLK_TAB:
            return K::Tab;
        case SDLK_LEFT:
            return K::Left;
        case SDLK_RIGHT:
            return K::Right;
        case SDLK_UP:
            return K::Up;
        case SDLK_DOWN:
            return K::Down;
        case SDLK_p:
            return K::P;
        case SDLK_F1:
            return K::F1;
        case SDLK_F11:
            return K::F11;
        case SDLK_LALT:
        case SDLK_RALT:
            return K::Alt;
        default:
            return K::Unknown;
    }
}

// Returns the first focused field found, or null when none has focus, which callers test before
// typing into it.
InputField* FocusedField(World& world) {
    for (InputField* f : world.FindAll<InputField>())
        if (f->IsFocused()) return f;
    return nullptr;
}

}  // namespace

// Scales by drawable over event size, which differ on high-density displays, and flips y. With 800
// × 600 event units on 1600 × 1200 pixels, (10, 20) becomes (10.5 · 2, 1200 − 20.5 · 2) = (21,
// 1159). A zero event size gives a scale of 1 instead of a division by zero.
Vec2 InputPump::ToScreen(int x, int y) const {
    WindowSize events = window.EventSize();
    WindowSize pixels = window.DrawableSize();
    float sx = events.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(events.width) : 1.0f;
    float sy = events.height > 0 ? static_cast<float>(pixels.height) / static_cast<float>(events.height) : 1.0f;
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(pixels.height) - (static_cast<float>(y) + 0.5f) * sy};
}

void InputPump::SyncScreenSize(World& world) {
    WindowSize size = window.DrawableSize();
    RenderState& state = RenderState::Of(world);
    // An empty drawable keeps the last usable screen size, and an unchanged one is not set again,
    // as one resize can bring several events here.
    if (size.width > 0 && size.height > 0 && (state.ScreenWidth() != size.width || state.ScreenHeight() != size.height))
        state.SetScreenSize(size.width, size.height);
}

void InputPump::Pump(World& world) {
    bool pressedThisFrame = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) pressedThisFrame = true;
        Handle(world, e);
    }
    // Set after the queue is empty: a press and release in one batch leave pointerDown false, and
    // only pressedThisFrame still tells of the tap.
    Input::SetPointerHeld(pointerDown || pressedThisFrame);
}

bool InputPump::TakeFocusLoss() {
    const bool lost = focusLost;
    focusLost = false;
    return lost;
}

void InputPump::WaitAndPump(World& world, int milliseconds) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, milliseconds)) Handle(world, e);
    Pump(world);
}

void InputPump::PointerDown(World& world, Vec2 pixel) {
    pointerDown = true;
    lastPointer = pixel;
    pointerTakenByList = false;
    for (Dropdown* d : world.FindAll<Dropdown>()) {
        if (!d->IsActiveAndEnabled() || !d->IsExpanded()) continue;
        std::vector<Rect> rows = DropdownOptionRects(*d);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Contains(pixel)) {
                // Row i stands for option i, so the row's index is the selection.
                d->Select(static_cast<int>(i));
                // Remembered until the release, so that the interface gets no Drag or Release for
                // a press it never received.
                pointerTakenByList = true;
                return;
            }
    }
    UiSystem::Of(world).Press(pixel);
}

void InputPump::PointerUp(World& world, Vec2 pixel) {
    // A release without a press under way is dropped, such as the real button-up that follows a
    // release already made on focus loss.
    if (!pointerDown) return;
    pointerDown = false;
    lastPointer = pixel;
    if (pointerTakenByList) {
        pointerTakenByList = false;
        return;
    }
    UiSystem::Of(world).Release(pixel);
}

void InputPump::Key(World& world, const SDL_Event& e, bool down) {
    // The engine:: is needed: inside this class the plain name Key finds the method, not the enum.
    engine::Key key = KeyOf(e.key.keysym.sym);
    if (key == engine::Key::Enter && ((e.key.keysym.mod & KMOD_ALT) != 0 || Keyboard::IsHeld(engine::Key::Alt)))
        key = engine::Key::AltEnter;
    if (!down) {
        // Enter may have gone down before Alt did, in which case plain Enter is the key being
        // held, so both are let go.
        if (key == engine::Key::AltEnter) Keyboard::Release(engine::Key::Enter);
        Keyboard::Release(key);
        return;
    }
    if (e.key.repeat) {
        // Held Backspace keeps deleting in a text field; other repeats are not new presses.
        if (key == engine::Key::Backspace)
            if (InputField* f = FocusedField(world)) f->Backspace();
        return;
    }
    // Past this point the key is a first press. Alt+Enter has already become a key of its own, so
    // it does not submit the field below.
    Keyboard::Press(key);
    if (InputField* f = FocusedField(world)) {
        if (key == engine::Key::Backspace) f->Backspace();
        if (key == engine::Key::Enter) f->Submit();
    }
}

void InputPump::Handle(World& world, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != window.Id()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    SyncScreenSize(world);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    paused = true;
                    focusLost = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    paused = false;
                    SyncScreenSize(world);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusLost = true;
                    // The key-up events may go to another window from now on, so held keys would
                    // otherwise stay held.
                    Keyboard::Reset();
                    // This event carries no position, so the press ends at the last one known.
                    if (pointerDown) PointerUp(world, lastPointer);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) PointerDown(world, ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) PointerUp(world, ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion matters only during a press. The position is kept even when a dropdown row
            // took the press, while the interface hears nothing of it.
            if (pointerDown) {
                lastPointer = ToScreen(e.motion.x, e.motion.y);
                if (!pointerTakenByList) UiSystem::Of(world).Drag(lastPointer);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(world, e, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            // Characters come from this event and not from SDL_KEYDOWN, so they follow the
            // keyboard layout and may be several bytes of UTF-8.
            if (InputField* f = FocusedField(world)) f->TypeText(e.text.text);
            break;
        default:
            controllers.Handle(e);
            break;
    }
}

}  // namespace engine
