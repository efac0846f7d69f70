/*
 * Checks the order in which a world's RenderState calls draw builders and draw listeners. WillDraw
 * stands for a drawn frame: waiting builders run first, once, and then the listeners, which are
 * called again on later frames. Recorders write these calls into one shared log, which the tests
 * compare as a whole.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"

using namespace engine;

namespace {

/// Writes what it is told into a shared log, then does `then` (if any).
struct Recorder final : DrawBuilder, DrawListener {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> then;
    Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(&l) {}
    void BuildForDrawing() override {
        log->push_back("build " + name);
        // Runs after the entry is written, so whatever it sets off appears later in the log.
        if (then) then();
    }
    void OnWillDraw() override { log->push_back("draw " + name); }
};

using Log = std::vector<std::string>;

TEST(DrawBuilder, IsToldOnceAtTheNextDrawnFrameInOrderBeforeTheListeners) {
    World world;
    RenderState& state = RenderState::Of(world);
    Log log;
    Recorder a("a", log), b("b", log), listener("l", log);
    // The listener is added before the builders, so its place at the end of the log comes from the
    // phases and not from the order of adding.
    state.AddDrawListener(&listener);
    state.AddDrawBuilder(&a);
    state.AddDrawBuilder(&b);
    EXPECT_TRUE(log.empty()) << "nothing is made before a frame is drawn";
    state.WillDraw();
    EXPECT_EQ(log, (Log{"build a", "build b", "draw l"}));
    log.clear();
    state.WillDraw();
    EXPECT_EQ(log, (Log{"draw l"})) << "each builder is told once";
    // The state holds a plain pointer, and the recorder is destroyed before the world, so it has
    // to be taken out first.
    state.RemoveDrawListener(&listener);
}

TEST(DrawBuilder, ABuildMayAddListenersAndBuildersAndRemoveOthers) {
    World world;
    RenderState& state = RenderState::Of(world);
    Log log;
    Recorder first("first", log), removed("removed", log), added("added", log), made("made", log);
    // This changes the builder list while WillDraw is working through it: one entry still waiting
    // goes, and a new one joins the same pass.
    first.then = [&] {
        state.RemoveDrawBuilder(&removed);
        state.AddDrawBuilder(&added);
        state.AddDrawListener(&made);
    };
    state.AddDrawBuilder(&first);
    state.AddDrawBuilder(&removed);
    state.WillDraw();
    EXPECT_EQ(log, (Log{"build first", "build added", "draw made"}))
        << "what a build makes is told in the same frame; a builder removed first never is";
    state.RemoveDrawListener(&made);
}

TEST(DrawBuilder, OneRemovedBeforeTheFirstDrawnFrameIsNeverTold) {
    World world;
    RenderState& state = RenderState::Of(world);
    Log log;
    Recorder gone("gone", log);
    state.AddDrawBuilder(&gone);
    state.RemoveDrawBuilder(&gone);
    state.WillDraw();
    EXPECT_TRUE(log.empty());
}

}  // namespace
