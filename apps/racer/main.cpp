// The one program: `racer play` (the default) and, as the game grows, `sim`, `screenshot`, `validate`.
// Command-line parsing lives here alone (CLI11 is slow to compile).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "Demo.h"
#include "platform/log/Log.h"
#include "platform/storage/ProfileDir.h"

int main(int argc, char** argv) {
    CLI::App app{"racer: pick the right vehicle for every stretch of the track and win the race"};
    app.require_subcommand(0, 1);

    std::string profile;
    app.add_option("--profile", profile, "folder of the player's stored preferences and logs")->capture_default_str();

    DemoOptions demo;
    CLI::App* play = app.add_subcommand("play", "play the game (default); headless until the window exists");
    play->fallthrough();  // --profile may follow the subcommand
    play->add_option("--seconds", demo.seconds, "game seconds to run")->check(CLI::PositiveNumber);
    play->add_option("--seed", demo.seed, "seed of the game's random generator");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    demo.profile = profile.empty() ? engine::DefaultProfileDir() : std::filesystem::path(profile);
    return RunDemo(demo);
}
