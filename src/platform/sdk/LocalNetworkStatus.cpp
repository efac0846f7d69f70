/*
 * Answers reachability from the pinned setting or else from the machine, and records the answer
 * only when it differs from the one before.
 */
#include "platform/sdk/LocalNetworkStatus.h"

#include "platform/app/Application.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"

namespace engine {

namespace {

const char* Name(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable: return "none";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "carrier";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "local";
    }
    return "unknown";
}

}  // namespace

LocalNetworkStatus::LocalNetworkStatus(ServiceContext context) : LocalService(std::move(context), "network") {}

NetworkReachability LocalNetworkStatus::Reachability() {
    // Read on each call, so a changed pin takes effect at the next question. Text other than the
    // three names below falls through to the machine's own state.
    const std::string& pinned = Settings().network.reachability;
    NetworkReachability answer;
    if (pinned == "none") answer = NetworkReachability::NotReachable;
    else if (pinned == "carrier") answer = NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (pinned == "local") answer = NetworkReachability::ReachableViaLocalAreaNetwork;
    else answer = Application::InternetReachability();
    // lastAnswer starts empty, and an empty optional differs from every value, so the first answer
    // is recorded too.
    if (answer != lastAnswer) {
        Record("Reachability", CallArgs().Add("answer", Name(answer)).Add("source", pinned == "auto" ? "machine" : "settings").Take());
        lastAnswer = answer;
    }
    return answer;
}

}  // namespace engine
