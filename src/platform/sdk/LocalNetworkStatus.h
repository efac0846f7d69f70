#pragma once

#include <optional>

#include "platform/sdk/NetworkStatusSource.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// Network reachability of this machine (Application::InternetReachability: an interface other
/// than loopback up with an address), unless the "network" settings' reachability pins it
/// ("none", "carrier", "local"); a tester changes that in services.json while the game runs. The
/// game asks ten times a second, so only a change of the answer is recorded.
class LocalNetworkStatus final : public NetworkStatusSource, public LocalService {
public:
    explicit LocalNetworkStatus(ServiceContext context);
    NetworkReachability Reachability() override;

private:
    std::optional<NetworkReachability> lastAnswer;
};

}  // namespace engine
