#pragma once

#include "platform/app/NetworkReachability.h"

namespace engine {

/// Where the game asks whether the device can reach the internet.
class NetworkStatusSource {
public:
    virtual ~NetworkStatusSource() = default;
    virtual NetworkReachability Reachability() = 0;
};

}  // namespace engine
