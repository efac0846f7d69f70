// The one program: `racer play` (the default, in a window), `sim`, `screenshot` and `validate`.
// Command-line parsing lives here alone (CLI11 is slow to compile).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "Arguments.h"
#include "Play.h"
#include "ScratchProfile.h"
#include "Screenshot.h"
#include "Validate.h"
#include "WindowCommands.h"
#include "WindowModule.h"
#include "content/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/storage/ProfileDir.h"
#include "sim/SimRun.h"

namespace {

/// The running program's own file: argv[0] may be a bare name found on the PATH.
std::filesystem::path ProgramPath(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running executable whatever the working folder is. When it
    // cannot be read, argv[0] is used as it stands, and a bare name then has an empty
    // parent_path(), so folders built from it are relative to the working folder.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0) : self;
}

}  // namespace

// Declares every option first, parses once, finds the content folder, then runs one command:
// validate, screenshot or sim when its subcommand was given, otherwise play. The options write
// into these local variables by reference, so each must live until the parse is done. Refused
// arguments and content that is not found return 2, and a window module that cannot be used
// returns 1.
int main(int argc, char** argv) {
    CLI::App app{"racer: pick the right vehicle for every stretch of the track and win the race"};
    // Zero subcommands are allowed so that a bare `racer` reaches the play code at the end; two in
    // one call are refused.
    app.require_subcommand(0, 1);
    // RACER_VERSION is also what LoadWindowCommands compares with the window module's version.
    app.set_version_flag("--version", std::string("racer ") + RACER_VERSION);

    std::string profile;
    // Left empty, this means something different to each command: play takes the player's default
    // folder, while sim and screenshot make a temporary one.
    app.add_option("--profile", profile, "folder of the player's stored preferences and logs")->capture_default_str();

    PlayOptions playOptions;
    std::string screenshot;
    CLI::App* play = app.add_subcommand("play", "play the game in a window (the default)");
    play->fallthrough();  // --profile may follow the subcommand
    // This is help text only and checks nothing: for a screenshot, ChooseWindowShape judges the
    // size once the command runs.
    const std::string sizeHelp = "window size in pixels, WxH, each side 1 to " + std::to_string(engine::kMaxWindowSide);
    const std::string seedHelp = "seed of the game's random generator, 0 to 18446744073709551615";
    play->add_option("--size", playOptions.size, sizeHelp);
    play->add_option("--aspect", playOptions.aspect, "phone or tablet")->capture_default_str();
    // Both are kept as text so that empty can mean "not given": PlayOptions then keeps its own
    // defaults, seed 1 and 0 frames (no limit).
    std::string playSeed, playFrames;
    play->add_option("--seed", playSeed, seedHelp);
    play->add_option("--frames", playFrames, "stop after this many frames (1 or more)");
    play->add_option("--screenshot", screenshot,
                     "write the last frame to this PNG: the one --frames stops at, or the one shown at the close");
    std::string playRecord;
    play->add_option("--record", playRecord, "write the presses of the first level played as a racer sim script");
    play->add_flag("--mute", playOptions.mute, "play without sound (also RACER_AUDIO=off)");
    std::string playRecordAudio;
    play->add_option("--record-audio", playRecordAudio, "write everything the game played to this WAV file");
    std::string playControls;
    play->add_option("--controls", playControls, "keep where the start screen and buttons show in this file (tests)");
    play->add_flag("--report-first-frame", playOptions.reportFirstFrame,
                   std::string("print '") + kFirstFrameShownLine + "' once the first frame is on screen (start-up timing)");

    ScreenshotOptions shot;
    CLI::App* screenshotCommand =
        app.add_subcommand("screenshot", "play a level headless with the good bot and write one frame as a PNG");
    screenshotCommand->fallthrough();
    // These defaults are text too, so they go through the same parsers as typed values. The level
    // can only be parsed after the content folder is known, because ParseLevelNumber takes that
    // folder.
    std::string shotLevel = "1", shotSeed = "1";
    screenshotCommand->add_option("--level", shotLevel, "level to play, 1 to the content's last")->capture_default_str();
    // A negative time is refused during the parse already; RunScreenshot checks again and also
    // refuses a value that is not finite.
    screenshotCommand->add_option("--at", shot.at, "game seconds after the level loaded")->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // CLI11 enforces this only when the screenshot subcommand is used, so the other commands are
    // not asked for --out.
    screenshotCommand->add_option("--out", shot.out, "the PNG to write")->required();
    screenshotCommand->add_option("--size", shot.size, sizeHelp);
    screenshotCommand->add_option("--aspect", shot.aspect, "phone or tablet")->capture_default_str();
    screenshotCommand->add_option("--seed", shotSeed, seedHelp)->capture_default_str();
    screenshotCommand->add_option("--player", shot.player, "who plays up to the picture, as for sim (script:FILE opens shops)")
        ->capture_default_str();

    // Screenshot, validate and sim all write to this one variable, which works because at most one
    // subcommand is accepted per call. Play has no such option, so it stays empty there and the
    // default folder is looked up.
    std::string content;
    screenshotCommand->add_option("--content", content, "the content folder (default: the game's own)");
    CLI::App* validate = app.add_subcommand("validate", "check every content file and list what is wrong");
    validate->add_option("--content", content, "the content folder (default: the game's own)");

    SimOptions sim;
    sim.meterSound = false;  // nothing hears a headless run: only the mix's clock runs
    // 0 stands for "not given". The option's range starts at 1, so a typed value can never be
    // mistaken for it.
    int simLevelLoop = 0;
    std::string simLevel, simSeed = "1", simTrace;
    CLI::App* simulate = app.add_subcommand("sim", "play levels headless with a bot and print a JSON summary");
    simulate->fallthrough();
    simulate->add_option("--level", simLevel, "level to play, 1 to the content's last (default: the profile's current level)");
    simulate->add_option("--level-loop", simLevelLoop, "the player's level counter (default: the level)")
        ->check(CLI::Range(1, 1000000));
    simulate->add_option("--levels", sim.levels, "levels in a row, through the game flow")->check(CLI::Range(1, 1000000));
    simulate->add_option("--player", sim.player, "idle, good, perfect, taught, random or script:FILE")->capture_default_str();
    double simReaction = 0.0;
    simulate->add_option("--reaction", simReaction,
                         "with --player good: seconds after entering a platform before the switch (default 0.3)");
    std::string simSummary;
    simulate->add_option("--summary", simSummary, "also write the JSON summary to this file");
    simulate->add_option("--seed", simSeed, seedHelp)->capture_default_str();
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
        // CLI11 throws for --help and --version as well as for mistakes. Its exit() prints the
        // right text and returns 0 for those two; its other codes, such as 106 for a missing
        // required option, are all folded into 2, the code for bad arguments in the rest of main.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    const std::filesystem::path contentDir =
        content.empty() ? DefaultContentDir(ProgramPath(argv[0]), RACER_CONTENT_FROM_PROGRAM) : std::filesystem::path(content);
    // Only a folder found by default is checked here. One named by --content or RACER_CONTENT_DIR
    // goes on unchecked to the chosen command, and the variable counts as set even when it is
    // empty. Passing `ec` makes a file system error read as "not there" instead of throwing.
    if (std::error_code ec; content.empty() && !std::getenv("RACER_CONTENT_DIR") &&
                            !std::filesystem::is_regular_file(contentDir / "game.json", ec)) {
        // Worked out again for the message alone. lexically_normal folds the ".." steps without
        // touching the disk: /opt/bin/../share would print as /opt/share.
        const std::filesystem::path installed =
            (ProgramPath(argv[0]).parent_path() / RACER_CONTENT_FROM_PROGRAM).lexically_normal();
        std::fprintf(stderr,
                     "racer: the game's content was not found: not where it is installed (%s), nor in a content "
                     "folder above the working folder or the program; give one with --content DIR\n",
                     installed.c_str());
        return 2;
    }
    // A CLI::App tests true when its subcommand was parsed. Validate comes first because it needs
    // nothing but the content folder.
    if (*validate) return RunValidate(contentDir);
    std::string error;
    // Captures `error` by reference and prints what it holds at the moment of the call, so the
    // message must be set before refuse is called.
    auto refuse = [&](const char* command) {
        std::fprintf(stderr, "%s: %s\n", command, error.c_str());
        return 2;
    };
    // Only the commands that open a window load its module (and with it SDL and GL).
    auto windowCommands = [&](const char* command) {
        // The failure is printed here, so callers only have to turn a null table into exit code 1.
        const WindowCommands* commands = LoadWindowCommands(ProgramPath(argv[0]), error);
        if (!commands) std::fprintf(stderr, "%s: %s\n", command, error.c_str());
        return commands;
    };
    if (*screenshotCommand) {
        auto level = ParseLevelNumber(shotLevel, contentDir, error);
        if (!level) return refuse("racer screenshot");
        auto seed = ParseSeed(shotSeed, error);
        if (!seed) return refuse("racer screenshot");
        shot.level = *level;
        shot.seed = *seed;
        shot.contentDir = contentDir;
        shot.profile = profile;  // empty: a fresh one for the picture alone
        // Loaded after the level and seed have been accepted, so a mistyped number is reported
        // without bringing in the window's libraries.
        const WindowCommands* commands = windowCommands("racer screenshot");
        return commands ? commands->screenshot(shot) : 1;
    }
    if (*simulate) {
        // When --level is absent, sim.level keeps the value SimOptions gave it.
        if (!simLevel.empty()) {
            auto level = ParseLevelNumber(simLevel, contentDir, error);
            if (!level) return refuse("racer sim");
            sim.level = *level;
        }
        auto seed = ParseSeed(simSeed, error);
        if (!seed) return refuse("racer sim");
        sim.seed = *seed;
        // Without --profile a run never plays in (or moves on) the player's own saved game.
        std::unique_ptr<ScratchProfile> scratch;
        if (profile.empty()) {
            // The folder lasts as long as `scratch`, whose destructor deletes it with everything
            // in it. It must therefore stay in this block, outside the inner `if`, so that it is
            // still there while RunSimCommand plays.
            scratch = std::make_unique<ScratchProfile>("sim");
            if (scratch->Dir().empty()) {
                error = "no temporary profile folder could be made (give one with --profile)";
                return refuse("racer sim");
            }
        }
        sim.contentDir = contentDir;
        // `scratch` is null exactly when --profile was given.
        sim.profile = scratch ? scratch->Dir() : std::filesystem::path(profile);
        if (simLevelLoop > 0) sim.levelLoop = simLevelLoop;
        sim.trace = simTrace;
        sim.summaryFile = simSummary;
        // Asks whether the option was typed, not what it holds, since 0 is a meaningful reaction
        // time: `--reaction 0` sets 0, while leaving it out keeps the default of SimOptions.
        if (simulate->count("--reaction") > 0) sim.reaction = simReaction;
        // The IsMember lists have already limited the words, and each fallback equals its option's
        // default. A word added to one of those lists must be known to its parser too, or the run
        // would quietly use the default.
        sim.panels.win = ParseWinChoice(simWin).value_or(WinChoice::Plain);
        sim.panels.lose = ParseLoseChoice(simLose).value_or(LoseChoice::GiveUp);
        sim.ads = ParseAdBehaviour(simAds).value_or(AdBehaviour::Profile);
        return RunSimCommand(sim);
    }
    // Reached by `racer play` and by `racer` with no subcommand; in the second case none of play's
    // own options were parsed, so they all hold their defaults.
    if (!playSeed.empty()) {
        auto seed = ParseSeed(playSeed, error);
        if (!seed) return refuse("racer play");
        playOptions.seed = *seed;
    }
    if (!playFrames.empty()) {
        auto frames = ParseFrameCount(playFrames, error);
        if (!frames) return refuse("racer play");
        playOptions.frames = *frames;
    }
    playOptions.contentDir = contentDir;
    // Without --profile, play uses the player's real folder, so its saved game carries over
    // between runs.
    playOptions.profile = profile.empty() ? engine::DefaultProfileDir() : std::filesystem::path(profile);
    // An option that was not given becomes an empty path, which PlayOptions reads as "none".
    playOptions.screenshot = screenshot;
    playOptions.controls = playControls;
    playOptions.record = playRecord;
    playOptions.recordAudio = playRecordAudio;
    const WindowCommands* commands = windowCommands("racer play");
    return commands ? commands->play(playOptions) : 1;
}
