/*
 * Checks how controller input becomes key presses, first through the static button table and then
 * with a virtual SDL controller that is attached, used and detached. Each change to the virtual
 * device passes through Pump, which hands SDL's events to Controllers, and the result is read from
 * the static Keyboard state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/Keyboard.h"
#include "platform/window/Controllers.h"

using namespace engine;

namespace {

TEST(Controllers, FaceAndShoulderButtonsAreTheRowInOrderBAndBackAreEscapeStartIsItsOwn) {
    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::Digit1},
        {SDL_CONTROLLER_BUTTON_X, Key::Digit2},
        {SDL_CONTROLLER_BUTTON_Y, Key::Digit3},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Digit4},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Digit5},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, Key::ControllerStart},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {SDL_CONTROLLER_BUTTON_GUIDE, Key::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Controllers::KeyOfButton(c.button), c.key) << c.button;
}

/// Pumps SDL's events into `controllers` as the window's input pump does.
void Pump(Controllers& controllers) {
    // SDL applies values set on a virtual joystick only at an update; without this call the new
    // state would not be ready as events for the loop below.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) controllers.Handle(e);
}

TEST(Controllers, AVirtualControllerPluggedInWhileRunningPressesKeysAndUnplugsCleanly) {
    Keyboard::Reset();
    Controllers controllers;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no game controller support";
    // Pumped before counting, so controllers already attached to the machine are part of the
    // starting count.
    Pump(controllers);
    const int before = controllers.Count();

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump(controllers);
    ASSERT_EQ(controllers.Count(), before + 1) << "the plugged-in controller was not opened";
    // SDL finds a joystick by instance id only while it is open, so this borrows the handle that
    // Controllers holds and must not close it.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
    Pump(controllers);
    EXPECT_TRUE(Keyboard::WasPressed(Key::Digit2));
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 0);
    Pump(controllers);
    // No new frame has begun since the press, so the release is checked through IsHeld and not
    // WasPressed.
    EXPECT_FALSE(Keyboard::IsHeld(Key::Digit2));

    // A trigger is the sixth button once pulled past half way, and let go below a quarter. The
    // virtual stick's axis spans the whole range: its minimum is a trigger at rest.
    auto pull = [&](double share) {
        // Maps 0 to -32768 and 1 to 32767; a share of 0.4 gives about -6554, still short of half
        // way.
        const double raw = SDL_JOYSTICK_AXIS_MIN + share * (SDL_JOYSTICK_AXIS_MAX - SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, static_cast<Sint16>(raw));
        Pump(controllers);
    };
    // Raw zero on this axis is already about half pulled, so the trigger is first put at rest and
    // a new frame begun.
    pull(0);
    Keyboard::BeginFrame();
    pull(0.4);
    EXPECT_FALSE(Keyboard::WasPressed(Key::Digit6));
    pull(0.9);
    EXPECT_TRUE(Keyboard::WasPressed(Key::Digit6));
    pull(0.3);
    EXPECT_TRUE(Keyboard::IsHeld(Key::Digit6)) << "let go above a quarter";
    pull(0.1);
    EXPECT_FALSE(Keyboard::IsHeld(Key::Digit6));

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Pump(controllers);
    EXPECT_EQ(controllers.Count(), before) << "the unplugged controller is still held open";
    // The key state is static, so it is reset again to leave nothing held for later tests.
    Keyboard::Reset();
}

}  // namespace
