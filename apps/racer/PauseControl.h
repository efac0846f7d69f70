#pragma once

#include "platform/window/MenuScreen.h"

class SimRun;
namespace engine {
class World;
}

/// The desktop's pause and quit, over the running game:
///  - a pause (Esc or P in a race, the controller's Start, the window losing focus or being
///    minimised) stops the game's time, as nothing of the world ticks, and shows RESUME,
///    RESTART (the level from its start screen) and QUIT; Esc, P or Start again resumes. A
///    restart finishes the run's entry of the level (SimRun::LevelRestarted) and opens the
///    double-tap gate, so the first tap on the new start screen starts the race;
///  - Esc on the start screen asks whether to quit: QUIT or KEEP PLAYING (Esc again keeps
///    playing).
/// While a menu shows, the keys 1–3 (the controller's face buttons) press its choices in order
/// and Enter the first, through the interface's pointer path; the game below takes no key.
class PauseControl {
public:
    /// `run` (may be null) is told of a restart.
    explicit PauseControl(engine::World& world, SimRun* run = nullptr) : world(world), run(run), menu(world) {}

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
    void Restart();

    engine::World& world;
    SimRun* run;
    engine::MenuScreen menu;
    bool paused = false;
    bool quit = false;
};
