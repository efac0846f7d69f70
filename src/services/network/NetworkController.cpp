/*
 * Polls the platform's reachability and turns a difference between two polls into an event.
 * Enabling an instance that is not a duplicate records the current status and starts the loop;
 * disabling stops it.
 */
#include "services/network/NetworkController.h"

#include "core/EventManager.h"
#include "platform/sdk/NetworkStatusSource.h"
#include "platform/sdk/Services.h"

namespace Common {

InternetStatus NetworkController::GetStatus() {
    return engine::Services::Network().Reachability() == engine::NetworkReachability::NotReachable
               ? InternetStatus::NotReachable
               : InternetStatus::Reachable;
}

void NetworkController::OnEnable() {
    if (!IsDuplicate()) Init();
}

void NetworkController::OnDisable() { checkLoop.Stop(); }

void NetworkController::Init() {
    Status = GetStatus();
    checkLoop.Stop();
    checkLoop = StartSequence(CheckLoop());
}

engine::Sequence NetworkController::CheckLoop() {
    while (true) {
        const InternetStatus now = GetStatus();
        // Init has already stored the current status, so the state at start-up is not announced
        // here. While handlers run, Status still holds the old value; the new one reaches them as
        // the argument.
        if (now != Status && EventManager::InternetStatusChanged.HasSubscribers())
            EventManager::InternetStatusChanged.Raise(now);
        Status = now;
        co_await engine::WaitRealSeconds(kCheckIntervalRealSeconds);
    }
}

}  // namespace Common
