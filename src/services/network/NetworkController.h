#pragma once

#include "platform/runtime/Sequence.h"
#include "services/network/InternetStatus.h"
#include "util/Singleton.h"

namespace Common {

/// Watches the device's internet reachability while enabled, ten times a second of real time
/// (so it goes on while the game is frozen), and raises EventManager::InternetStatusChanged on
/// every change.
class NetworkController : public Velmoran::Singleton<NetworkController> {
public:
    static constexpr float kCheckIntervalRealSeconds = 0.1f;

    /// The last status the check loop saw.
    InternetStatus Status = InternetStatus::Reachable;

    /// Takes the current status and (re)starts the check loop: one loop however often it runs.
    void Init();
    /// The platform's answer now, without touching Status.
    static InternetStatus GetStatus();

    bool IsChecking() const { return checkLoop.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence CheckLoop();

    engine::SequenceHandle checkLoop;
};

}  // namespace Common
