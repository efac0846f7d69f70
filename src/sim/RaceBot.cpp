/*
 * Supplies the built-in players and the reader for scripted ones. MakeRaceBot picks a bot by name,
 * and ParseBotScript turns script text into the steps a ScriptBot follows. A bot is told of each
 * level load, then looks once per frame through a RaceView, leaves the level-end panels and
 * decides whether to press. LevelLoaded must come before the first Frame of a level, because the
 * start tap and the timed steps count from it. Start taps and selection presses are added to taps
 * only when the view reports that they took.
 */
#include "sim/RaceBot.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/TapToStart.h"
#include "platform/math/Random.h"
#include "platform/runtime/Time.h"
#include "race/SelectButton.h"
#include "sim/RaceView.h"
#include "sim/ShopScript.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

// With a level loaded at 2.0 and a delay of 0.5, the first try comes on the first frame at or
// after 2.5. A tap that does not take changes nothing here, so the next frame tries again.
void RaceBot::TapStartWhenDue(const RaceView& view, double time, double delay) {
    if (!view.WaitingForTap() || time < levelStart + delay) return;
    if (view.TapStart()) ++taps;
}

bool RaceBot::PressCounted(const RaceView& view, VehicleType kind) {
    if (!view.Press(kind)) return false;
    ++taps;
    return true;
}

namespace {

/// Taps start and never switches.
class IdleBot final : public RaceBot {
public:
    void Frame(const RaceView& view, double time) override {
        TapStartWhenDue(view, time);
        LeavePanels(view, time);
    }
};

/// Switches to the platform's optimal kind a fixed reaction after entering it.
class GoodBot final : public RaceBot {
public:
    explicit GoodBot(double reaction) : reaction(reaction) {}
    void LevelLoaded(double time) override {
        RaceBot::LevelLoaded(time);
        // Forgetting the last platform makes the first one of the new level count as newly
        // entered, even if it were to sit at the same address.
        seen = nullptr;
    }
    void Frame(const RaceView& view, double time) override {
        TapStartWhenDue(view, time);
        LeavePanels(view, time);
        Platform* platform = view.PlayerPlatform();
        // Any change restarts the reaction, including to no platform at all, so leaving a platform
        // and coming back to it counts as a new entry. Entered at 10.0 with a reaction of 0.3, a
        // platform is answered on the first frame at or after 10.3.
        if (platform != seen) {
            seen = platform;
            enteredAt = time;
            done = false;
        }
        VehicleSystem* racer = view.Player();
        // The reaction runs from the entry even while the race has not started, so on the starting
        // platform the press may come on the race's first frame.
        if (!platform || !racer || done || time < enteredAt + reaction || !racer->startRace) return;
        // Set before the press and whatever its result: each entry gets one decision, and a
        // refused press is not tried again.
        done = true;
        if (platform->optimalType != VehicleType::Null && racer->currentVehicleType != platform->optimalType)
            PressCounted(view, platform->optimalType);
    }

private:
    double reaction;
    const Platform* seen = nullptr;
    double enteredAt = 0.0;
    bool done = false;
};

/// A first-time player: presses only the button the teaching hand taps on, a human reaction
/// (real seconds, as the hand slows the game) after the hand shows; otherwise never switches.
class TaughtBot final : public RaceBot {
public:
    void LevelLoaded(double time) override {
        RaceBot::LevelLoaded(time);
        shownAt.reset();
    }
    void Frame(const RaceView& view, double time) override {
        TapStartWhenDue(view, time);
        LeavePanels(view, time);
        const VehicleType kind = view.HandPointsAt();
        // A hidden hand clears the clock, so the next showing gets a full reaction of its own.
        if (kind == VehicleType::Null) {
            shownAt.reset();
            return;
        }
        const double now = engine::Time::RealTimeSinceStartup();
        if (!shownAt) shownAt = now;
        // A refused press leaves shownAt as it is and is tried again next frame. One that took
        // clears it, so a hand that stays up is answered again only after another full reaction.
        if (now >= *shownAt + kTaughtReaction && PressCounted(view, kind)) shownAt.reset();
    }

private:
    std::optional<double> shownAt;
};

/// Presses one of the row's buttons at random every 0.5 to 2.5 seconds once the race runs.
class RandomBot final : public RaceBot {
public:
    // The generator is seeded once and not reset at a level load, so later levels continue the
    // same sequence of draws.
    explicit RandomBot(uint64_t seed) : source(seed) {}
    void LevelLoaded(double time) override {
        RaceBot::LevelLoaded(time);
        next = 0.0;
    }
    void Frame(const RaceView& view, double time) override {
        TapStartWhenDue(view, time);
        LeavePanels(view, time);
        VehicleSystem* racer = view.Player();
        if (!racer || !racer->startRace) return;
        // Zero means that no press is planned yet. The first gap is drawn once the race runs, so
        // the bot does not press on the starting frame.
        if (next == 0.0) next = time + Gap();
        if (time < next) return;
        next = time + Gap();
        const std::vector<VehicleType> kinds = view.RowKinds();
        if (kinds.empty()) return;
        // The index needs an integer Range that leaves out its upper bound: with 3 kinds it must
        // give 0, 1 or 2. A refused press is not made up for; the next one waits for its own gap.
        PressCounted(view, kinds[static_cast<size_t>(engine::Random::Range(source, 0, static_cast<int>(kinds.size())))]);
    }

private:
    double Gap() { return engine::Random::Range(source, 0.5f, 2.5f); }
    engine::Xoshiro256 source;
    double next = 0.0;
};

/// Follows a script (see ParseBotScript).
class ScriptBot final : public RaceBot {
public:
    // The pending entries point into steps, so steps must not change once the bot is made.
    explicit ScriptBot(std::vector<ScriptStep> steps) : steps(std::move(steps)) {}
    void LevelLoaded(double time) override {
        RaceBot::LevelLoaded(time);
        // Steps still waiting from the level before are dropped. Timed steps are queued anew at
        // each load, while event steps wait for their event.
        pending.clear();
        for (const ScriptStep& s : steps)
            if (s.event.empty()) pending.push_back({time + s.delay, &s});
    }
    bool WantsEvents() const override {
        for (const ScriptStep& s : steps)
            if (!s.event.empty()) return true;
        return false;
    }
    // Each raise queues its own entry: an event raised at 5.0 and 6.0 with a delay of 0.3 makes
    // the step due at 5.3 and again at 6.3.
    void Event(std::string_view name, double time) override {
        for (const ScriptStep& s : steps)
            if (!s.event.empty() && s.event == name) pending.push_back({time + s.delay, &s});
    }
    void Frame(const RaceView& view, double time) override {
        // There is no built-in start tap here: a script without a start step does not start the
        // race.
        LeavePanels(view, time);
        // Due steps in the order they fell due; a step that cannot press yet stays pending.
        std::stable_sort(pending.begin(), pending.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
        for (auto it = pending.begin(); it != pending.end();) {
            // The list is sorted, so nothing after the first step in the future can be due. A
            // start kept for a retry does not hold back the due steps behind it.
            if (it->at > time) break;
            if (Run(view, *it->step))
                it = pending.erase(it);
            else
                ++it;
        }
    }

private:
    struct Due {
        double at;
        const ScriptStep* step;
    };
    /// True when the step is done (a press that took, or one with nothing to do).
    bool Run(const RaceView& view, const ScriptStep& s) {
        if (s.action == "start") {
            // A start that falls due while the level is not waiting for a tap is used up, not kept
            // for later.
            if (!view.WaitingForTap()) return true;
            if (view.TapStart()) {
                ++taps;
                return true;
            }
            return false;
        }
        if (IsShopAction(s.action)) {
            RunShopAction(s.action);
            return true;  // like a button press: a refused one is the player's miss
        }
        VehicleType kind = s.kind;
        if (s.action == "optimal") {
            // The platform is read when the step runs, not when it was queued, so a delayed step
            // answers the platform under the player at that moment.
            Platform* p = view.PlayerPlatform();
            if (!p || p->optimalType == VehicleType::Null) return true;
            kind = p->optimalType;
        }
        PressCounted(view, kind);
        return true;  // a press the row refuses (hidden, before the tap) is a player's miss, not retried
    }
    std::vector<ScriptStep> steps;
    std::vector<Due> pending;
};

// The whole word must be a number from 0 up to, but not including, 1000000. "0.5s", "-1" and "nan"
// are all refused, the last because every comparison with it is false.
bool ParseNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && out >= 0.0 && out < 1e6;
}

}  // namespace

// Steps are appended to what the vector holds, and those read before a faulty line stay in it.
// Text with only comments or blank lines succeeds and adds none.
bool ParseBotScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error) {
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The comment goes before the line is split, so it does not count towards the words, and
        // an error quotes the line without it.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& expected) {
            error = "line " + std::to_string(number) + ": expected " + expected + ", found \"" + line + "\"";
            return false;
        };
        ScriptStep step;
        size_t actionAt = 0;
        if (w[0] == "at" && w.size() == 3) {
            if (!ParseNumber(w[1], step.delay)) return fail("a time in seconds after 'at'");
            actionAt = 2;
        } else if (w[0] == "on" && (w.size() == 3 || w.size() == 4)) {
            step.event = w[1];
            // "on VehicleSetPlatform 0.3 optimal" has 4 words: the delay is word 2 and the action
            // word 3. With 3 words the delay stays 0 and the action is word 2.
            if (w.size() == 4 && !ParseNumber(w[2], step.delay)) return fail("a delay in seconds after the event's name");
            actionAt = w.size() - 1;
        } else {
            return fail("'at SECONDS ACTION' or 'on EVENT [SECONDS] ACTION'");
        }
        step.action = w[actionAt];
        // For start, optimal and the shop actions kind stays Null; ScriptBot::Run tells them apart
        // by the action text before it looks at kind.
        if (step.action != "start" && step.action != "optimal" && !IsShopAction(step.action)) {
            std::optional<VehicleType> kind = ParseVehicleType(step.action);
            if (!kind || *kind == VehicleType::Null)
                return fail("an action: start, optimal, a vehicle kind's name or a shop action (open:vehicles, "
                            "open:drivers, open:settings, open:devtool, tap:N, skin:N, buy, select, unlock, switch, close)");
            step.kind = *kind;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

std::unique_ptr<RaceBot> MakeRaceBot(std::string_view player, uint64_t seed, std::string& error,
                                     std::optional<double> reaction) {
    if (reaction) {
        if (player != "good") {
            error = "--reaction: only the good player has a reaction, not \"" + std::string(player) + "\"";
            return nullptr;
        }
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(*reaction >= 0.0 && *reaction <= RaceBot::kMaxReaction)) {
            char text[96];
            std::snprintf(text, sizeof text, "--reaction: expected seconds from 0 to %g, found %g", RaceBot::kMaxReaction,
                          *reaction);
            error = text;
            return nullptr;
        }
        return std::make_unique<GoodBot>(*reaction);
    }
    if (player == "idle") return std::make_unique<IdleBot>();
    if (player == "good") return std::make_unique<GoodBot>(RaceBot::kGoodReaction);
    if (player == "perfect") return std::make_unique<GoodBot>(RaceBot::kPerfectReaction);
    if (player == "taught") return std::make_unique<TaughtBot>();
    if (player == "random") return std::make_unique<RandomBot>(seed);
    if (player.substr(0, 7) == "script:") {
        const std::string file(player.substr(7));
        std::ifstream in(file);
        if (!in) {
            error = "cannot read the script " + file;
            return nullptr;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<ScriptStep> steps;
        if (!ParseBotScript(text.str(), steps, error)) {
            error = file + ": " + error;
            return nullptr;
        }
        return std::make_unique<ScriptBot>(std::move(steps));
    }
    error = "unknown player \"" + std::string(player) + "\" (expected idle, good, perfect, taught, random or script:FILE)";
    return nullptr;
}
