#pragma once

#include <string>
#include <vector>

#include "platform/runtime/World.h"

namespace test {

/// Records every lifecycle callback it receives, prefixed with its object's name, into a shared log.
class Probe : public engine::Behaviour {
public:
    explicit Probe(std::vector<std::string>& log, bool withName = true) : log(&log), withName(withName) {}

    void Record(const std::string& what) { log->push_back(withName ? Name() + "." + what : what); }

protected:
    void OnCreate() override { Record("created"); }
    void OnEnable() override { Record("enabled"); }
    void OnStart() override { Record("first-run"); }
    void OnPhysicsStep() override { Record("fixed"); }
    void OnFrame() override { Record("frame"); }
    void OnAfterFrame() override { Record("after-frame"); }
    void OnDisable() override { Record("disabled"); }
    void OnDestroy() override { Record("destroyed"); }

    std::vector<std::string>* log;
    bool withName;
};

/// Runs `frames` frames of `dt` seconds.
inline void Run(engine::World& world, int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
}

}  // namespace test
