#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/Json.h"
#include "sim/RaceBot.h"
#include "sim/SimRun.h"
#include "vehicles/VehicleSystem.h"

namespace test {

/// A player whose hands the test moves: it presses nothing by itself.
class HandsOff final : public RaceBot {
public:
    void Frame(const RaceView&, double) override {}
};

/// One trace line, parsed.
struct TraceEntry {
    uint64_t frame = 0;
    double time = 0;
    std::string kind, name;
    std::vector<std::string> args;  // texts of strings, JSON of anything else
};

/// A headless run of the game on a fresh profile through the real scene builder and content,
/// with the trace kept in memory; errors logged by the game fail the test.
struct LevelRun : ::testing::Test {
    std::filesystem::path profile;
    std::unique_ptr<SimRun> run;
    std::vector<std::string> errors;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-level-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        profile = pattern;
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view message) {
            if (level == engine::Log::Level::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        run.reset();
        engine::Log::SetListener(nullptr);
        std::filesystem::remove_all(profile);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    /// Starts the game on `level` at `levelLoop` (0: the profile's own level) with `player`.
    void Start(int level, int levelLoop, std::unique_ptr<RaceBot> player, int levels = 1) {
        SimOptions options;
        options.contentDir = GameContentDir();
        options.profile = profile;
        if (level > 0) options.level = level;
        if (levelLoop > 0) options.levelLoop = levelLoop;
        options.levels = levels;
        options.keepTrace = true;
        std::string error;
        run = SimRun::Create(options, std::move(player), error);
        ASSERT_TRUE(run) << error;
        ASSERT_TRUE(run->Start(error)) << error;
    }
    void Start(int level, int levelLoop, const std::string& player, int levels = 1) {
        std::string error;
        std::unique_ptr<RaceBot> bot = MakeRaceBot(player, 1, error);
        ASSERT_TRUE(bot) << error;
        Start(level, levelLoop, std::move(bot), levels);
    }

    const RaceView& View() const { return run->View(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / SimRun::kFrame + 0.5)); }
    /// Frames until `done` holds (checked before each), at most `limit` game seconds.
    bool RunUntil(const std::function<bool()>& done, double limit = 120) {
        for (int i = 0; i < static_cast<int>(limit / SimRun::kFrame); ++i) {
            if (done()) return true;
            run->Frame();
        }
        return done();
    }
    /// The level scene has loaded and its level start has run.
    bool LevelStarted() const { return View().Level() && View().Player() && View().Player()->currentPlatform; }

    std::vector<TraceEntry> Trace() const {
        std::vector<TraceEntry> out;
        for (const std::string& line : run->TraceLines()) {
            engine::JsonParseResult parsed = engine::ParseJson(line);
            EXPECT_TRUE(parsed.Ok()) << line;
            TraceEntry e;
            std::int64_t frame = 0;
            parsed.value.Find("frame")->ToInt64(frame);
            e.frame = static_cast<uint64_t>(frame);
            parsed.value.Find("time")->ToDouble(e.time);
            e.kind = parsed.value.Find("kind")->text;
            if (const engine::JsonValue* name = parsed.value.Find("name")) e.name = name->text;
            if (const engine::JsonValue* key = parsed.value.Find("key")) e.name = key->text;
            if (const engine::JsonValue* args = parsed.value.Find("args"))
                for (const engine::JsonValue& a : args->items)
                    e.args.push_back(a.kind == engine::JsonValue::Kind::String ? a.text : engine::WriteJson(a));
            out.push_back(std::move(e));
        }
        return out;
    }
    /// "Name(arg,arg)" of every event from entry `from` on, when `keep` says so.
    std::vector<std::string> Events(const std::function<bool(const TraceEntry&)>& keep, size_t from = 0) const {
        std::vector<std::string> out;
        std::vector<TraceEntry> all = Trace();
        for (size_t i = from; i < all.size(); ++i) {
            const TraceEntry& e = all[i];
            if (e.kind != "event" || !keep(e)) continue;
            std::string text = e.name + "(";
            for (size_t a = 0; a < e.args.size(); ++a) text += (a ? "," : "") + e.args[a];
            out.push_back(text + ")");
        }
        return out;
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const TraceEntry& e : Trace())
            if (e.kind == "scene") out.push_back(e.name);
        return out;
    }
};

}  // namespace test
