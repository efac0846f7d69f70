/*
 * Runs a small race without a window: a scene with two racers and a commentator is built from
 * seeded random speeds, then ticked in steps of 1/60 s for the requested time. The racers move
 * themselves in physics steps, while the commentator's sequence only reads their state and prints
 * it until both have finished.
 */
#include "Demo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/runtime/World.h"
#include "platform/storage/Preferences.h"

namespace {

using namespace engine;

constexpr float kStretchLength = 40.0f;
constexpr int kStretches = 6;

/// Drives along +z; its speed depends on the stretch it is on and a per-racer table.
class DemoRacer : public Behaviour {
public:
    // Needs kStretches entries before the first physics step, which indexes it without a bounds
    // check.
    std::vector<float> speeds;  // per stretch
    float distance = 0;
    bool finished = false;
    float finishTime = 0;

protected:
    void OnPhysicsStep() override {
        if (finished) return;
        // Truncation picks the stretch: 95 / 40 gives 2, the third one. At 240 the result is 6,
        // past the last index, so the race is over; the finish time is therefore taken one step
        // after the line is crossed.
        int stretch = static_cast<int>(distance / kStretchLength);
        if (stretch >= kStretches) {
            finished = true;
            finishTime = Time::GameTime();
            return;
        }
        distance += speeds[static_cast<size_t>(stretch)] * Time::FrameTime();
        GetTransform().SetPosition({GetTransform().Position().x, 0, distance});
    }
};

class Commentator : public Behaviour {
public:
    Ref<DemoRacer> player, opponent;

    Sequence Commentate() {
        while (!player->finished || !opponent->finished) {
            std::printf("t=%4.1fs  player %6.1f  opponent %6.1f\n", Time::GameTime(), player->distance,
                        opponent->distance);
            // Gives control back between lines; the racers move only in physics steps, so looping
            // without this wait would never end.
            co_await WaitSeconds(1.0f);
        }
        // Equal finish times count as a win for the player.
        bool won = player->finishTime <= opponent->finishTime;
        std::printf("%s: player %.2fs, opponent %.2fs\n", won ? "win" : "lose", player->finishTime,
                    opponent->finishTime);
    }

protected:
    void OnStart() override { StartSequence(Commentate()); }
};

}  // namespace

int RunDemo(const DemoOptions& options) {
    Preferences& prefs = Preferences::Open(options.profile);
    Log::SetFile((options.profile / "racer.log").string());
    int runs = prefs.GetInt("demoRuns") + 1;
    prefs.SetInt("demoRuns", runs);
    std::printf("racer headless demo (run %d, profile %s); the window comes later\n", runs,
                options.profile.string().c_str());

    // Must come before the scene is built, which draws six speeds for the player and then six for
    // the opponent.
    Random::Seed(options.seed);
    World world;
    world.RegisterScene("Demo", 0, [] {
        GameObject* track = GameObject::Create("Platforms");
        auto makeRacer = [&](const char* name, float lane) {
            GameObject* o = GameObject::Create(name, &track->GetTransform());
            o->GetTransform().SetPosition({lane, 0, 0});
            auto* r = o->AddComponent<DemoRacer>();
            for (int i = 0; i < kStretches; ++i) r->speeds.push_back(Random::Range(8.0f, 24.0f));
            return r;
        };
        DemoRacer* player = makeRacer("Player", -2);
        DemoRacer* opponent = makeRacer("Opponent", 2);
        auto* c = GameObject::Create("Commentator")->AddComponent<Commentator>();
        c->player = player;
        c->opponent = opponent;
    });
    world.LoadScene("Demo");
    // The default 12 seconds gives 720 ticks; a fraction of a tick is dropped.
    const int frames = static_cast<int>(options.seconds * 60.0f);
    for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60.0);
    Preferences::CloseCurrent();
    return 0;
}
