#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// What the device can reach, as a phone reports it.
enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

/// One address of one network interface, as the operating system lists it.
struct InterfaceAddress {
    enum class Family { IPv4, IPv6 };

    std::string name;
    /// Switched on and with a carrier (IFF_UP and IFF_RUNNING).
    bool up = false;
    bool loopback = false;
    Family family = Family::IPv4;
    /// Network byte order; IPv4 uses the first 4 bytes.
    std::array<uint8_t, 16> bytes{};
};

/// The machine's interfaces and their addresses (getifaddrs); empty if the list is unavailable.
std::vector<InterfaceAddress> ListInterfaceAddresses();

/// Reachable when an interface other than loopback is up with an address beyond its own link
/// (link-local 169.254.0.0/16 and fe80::/10 do not count: a cable without a network has those).
/// Cellular modem interfaces (wwan*, rmnet*, ccmni*) answer the carrier network; any other, the
/// local network. Nothing is sent: a network that is up but cut off upstream still reads reachable.
NetworkReachability ClassifyReachability(const std::vector<InterfaceAddress>& addresses);

}  // namespace engine
