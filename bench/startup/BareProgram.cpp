// The baseline of a headless command's start: a program that links the same headless
// libraries as the game's program (the game, the engine layer, the command line), loads the
// same shared libraries at its start and only prints its version. `racer --version` against it
// is what starting the game costs beyond loading what any headless program of ours loads.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Preferences.h"

int main(int argc, char** argv) {
    CLI::App app{"bare"};
    app.set_version_flag("--version", "bare 0");
    CLI11_PARSE(app, argc, argv);
    // Touch the engine so that the linker keeps it, as the game's program does.
    std::printf("%s\n", engine::Application::Version().c_str());
    // The linker drops a shared library nothing calls into: name an entry of the physics and of
    // the stored preferences, so that this program loads Bullet and SQLite at its start as the
    // game's program does (sim needs both).
    static void* volatile keep[] = {reinterpret_cast<void*>(&engine::PhysicsWorld::Of),
                                    reinterpret_cast<void*>(&engine::Preferences::Open)};
    (void)keep;
    return 0;
}
