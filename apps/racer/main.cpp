// The one program: `racer play` (the default, in a window), `sim`, `screenshot` and `validate`.
// Command-line parsing lives here alone (CLI11 is slow to compile).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "Play.h"
#include "Screenshot.h"
#include "Validate.h"
#include "content/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/storage/ProfileDir.h"
#include "sim/SimRun.h"

int main(int argc, char** argv) {
    CLI::App app{"racer: pick the right vehicle for every stretch of the track and win the race"};
    app.require_subcommand(0, 1);

    std::string profile;
    app.add_option("--profile", profile, "folder of the player's stored preferences and logs")->capture_default_str();

    PlayOptions playOptions;
    std::string screenshot;
    CLI::App* play = app.add_subcommand("play", "play the game in a window (the default)");
    play->fallthrough();  // --profile may follow the subcommand
    play->add_option("--size", playOptions.size, "window size in pixels, WxH");
    play->add_option("--aspect", playOptions.aspect, "phone or tablet")->capture_default_str();
    play->add_option("--seed", playOptions.seed, "seed of the game's random generator");
    play->add_option("--frames", playOptions.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
    play->add_option("--screenshot", screenshot, "with --frames: write the last frame to this PNG");
    std::string playRecord;
    play->add_option("--record", playRecord, "write the presses of the first level played as a racer sim script");
    std::string playControls;
    play->add_option("--controls", playControls, "keep where the start screen and buttons show in this file (tests)");

    ScreenshotOptions shot;
    CLI::App* screenshotCommand =
        app.add_subcommand("screenshot", "play a level headless with the good bot and write one frame as a PNG");
    screenshotCommand->fallthrough();
    screenshotCommand->add_option("--level", shot.level, "level to play")->check(CLI::Range(1, 1000000))->capture_default_str();
    screenshotCommand->add_option("--at", shot.at, "game seconds after the level loaded")->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    screenshotCommand->add_option("--out", shot.out, "the PNG to write")->required();
    screenshotCommand->add_option("--size", shot.size, "picture size in pixels, WxH");
    screenshotCommand->add_option("--aspect", shot.aspect, "phone or tablet")->capture_default_str();
    screenshotCommand->add_option("--seed", shot.seed, "seed of the game's random generator")->capture_default_str();
    screenshotCommand->add_option("--player", shot.player, "who plays up to the picture, as for sim (script:FILE opens shops)")
        ->capture_default_str();

    std::string content;
    screenshotCommand->add_option("--content", content, "the content folder (default: the game's own)");
    CLI::App* validate = app.add_subcommand("validate", "check every content file and list what is wrong");
    validate->add_option("--content", content, "the content folder (default: the game's own)");

    SimOptions sim;
    int simLevel = 0, simLevelLoop = 0;
    std::string simTrace;
    CLI::App* simulate = app.add_subcommand("sim", "play levels headless with a bot and print a JSON summary");
    simulate->fallthrough();
    simulate->add_option("--level", simLevel, "level to play (default: the profile's current level)")
        ->check(CLI::Range(1, 1000000));
    simulate->add_option("--level-loop", simLevelLoop, "the player's level counter (default: the level)")
        ->check(CLI::Range(1, 1000000));
    simulate->add_option("--levels", sim.levels, "levels in a row, through the game flow")->check(CLI::Range(1, 1000000));
    simulate->add_option("--player", sim.player, "idle, good, perfect, taught, random or script:FILE")->capture_default_str();
    double simReaction = 0.0;
    simulate->add_option("--reaction", simReaction,
                         "with --player good: seconds after entering a platform before the switch (default 0.3)");
    std::string simSummary;
    simulate->add_option("--summary", simSummary, "also write the JSON summary to this file");
    simulate->add_option("--seed", sim.seed, "seed of the game's random generator")->capture_default_str();
    simulate->add_option("--trace", simTrace, "write every bus event, scene load and save as JSON lines");
    std::string simWin = "plain", simLose = "give-up", simAds = "profile";
    simulate
        ->add_option("--win", simWin,
                     "after a win: plain (take the reward), needle (the multiplier's ad, then the zone under the "
                     "needle) or double (the doubling ad); an offer whose ad does not pay falls back to plain")
        ->check(CLI::IsMember({"plain", "needle", "double"}))
        ->capture_default_str();
    simulate->add_option("--needle-zone", sim.panels.needleZone,
                         "with --win needle: press once the needle is over this multiplier's zone, 2 to 5 "
                         "(default: at the first look)")
        ->check(CLI::Range(2, 5));
    simulate
        ->add_option("--lose", simLose,
                     "after a loss: give-up, or continue (the rescue's ad, once per level); a rescue whose ad does "
                     "not pay, or one already used, falls back to give-up")
        ->check(CLI::IsMember({"give-up", "continue"}))
        ->capture_default_str();
    simulate
        ->add_option("--ads", simAds,
                     "the ad stand-in for this run: fill, no-fill, display-failure, closed-early (closed before "
                     "the reward), or profile (as <profile>/services.json says); any but profile leaves that file "
                     "as it is and counts the network as reachable")
        ->check(CLI::IsMember({"profile", "fill", "no-fill", "display-failure", "closed-early"}))
        ->capture_default_str();
    simulate->add_option("--content", content, "the content folder (default: the game's own)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    const std::filesystem::path contentDir = content.empty() ? DefaultContentDir(argv[0]) : std::filesystem::path(content);
    if (*validate) return RunValidate(contentDir);
    if (*screenshotCommand) {
        shot.contentDir = contentDir;
        shot.profile = profile;  // empty: a fresh one for the picture alone
        return RunScreenshot(shot);
    }
    if (*simulate) {
        sim.contentDir = contentDir;
        sim.profile = profile.empty() ? engine::DefaultProfileDir() : std::filesystem::path(profile);
        if (simLevel > 0) sim.level = simLevel;
        if (simLevelLoop > 0) sim.levelLoop = simLevelLoop;
        sim.trace = simTrace;
        sim.summaryFile = simSummary;
        if (simulate->count("--reaction") > 0) sim.reaction = simReaction;
        sim.panels.win = ParseWinChoice(simWin).value_or(WinChoice::Plain);
        sim.panels.lose = ParseLoseChoice(simLose).value_or(LoseChoice::GiveUp);
        sim.ads = ParseAdBehaviour(simAds).value_or(AdBehaviour::Profile);
        return RunSimCommand(sim);
    }
    playOptions.contentDir = contentDir;
    playOptions.profile = profile.empty() ? engine::DefaultProfileDir() : std::filesystem::path(profile);
    playOptions.screenshot = screenshot;
    playOptions.controls = playControls;
    playOptions.record = playRecord;
    return RunPlay(playOptions);
}
