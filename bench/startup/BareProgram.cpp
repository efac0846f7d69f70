// The baseline of a headless command's start: a program that links the same headless
// libraries as the game's program (the game, the engine layer, the command line) and only
// prints its version. `racer --version` against it is what starting the game costs beyond
// loading what any headless program of ours loads.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/app/Application.h"

int main(int argc, char** argv) {
    CLI::App app{"bare"};
    app.set_version_flag("--version", "bare 0");
    CLI11_PARSE(app, argc, argv);
    // Touch the engine so that the linker keeps it, as the game's program does.
    std::printf("%s\n", engine::Application::Version().c_str());
    return 0;
}
