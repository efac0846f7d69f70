#pragma once

#include "platform/window/MenuScreen.h"

namespace engine {
class World;
}

/// The desktop's pause and quit, over the running game:
///  - a pause (Esc or P in a race, the controller's Start, the window losing focus or being
///    minimised) stops the game's time, as nothing of the world ticks, and shows RESUME,
///    RESTART (the level from its start screen) and QUIT; Esc, P or Start again resumes;
///  - Esc on the start screen asks whether to quit: QUIT or KEEP PLAYING (Esc again keeps
///    playing).
/// While a menu shows, the keys 1–3 (the controller's face buttons) press its choices in order
/// and Enter the first, through the interface's pointer path; the game below takes no key.
class PauseControl {
public:
    explicit PauseControl(engine::World& world) : world(world), menu(world) {}

    /// The game's time stands still: the loop must not tick the world.
    bool Paused() const { return paused; }
    /// QUIT was chosen: the window should close.
    bool QuitChosen() const { return quit; }
    bool MenuShowing() const { return menu.IsShowing(); }
    engine::MenuScreen& Menu() { return menu; }

    /// A level's race is under way: its scene runs and its start screen has been tapped away.
    static bool RaceUnderWay(const engine::World& world);

    void Pause();
    void Resume();
    void AskToQuit();

    /// This frame's keys while a menu shows; true when a menu showed (the caller then leaves
    /// the game's own keys alone this frame).
    bool HandleMenuKeys();

private:
    engine::World& world;
    engine::MenuScreen menu;
    bool paused = false;
    bool quit = false;
};
