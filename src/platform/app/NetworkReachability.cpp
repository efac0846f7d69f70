/*
 * Turns the system's interface list into one reachability answer in two steps.
 * ListInterfaceAddresses copies the entries into plain structs, and ClassifyReachability judges
 * those without asking the system, so it also works on a hand-made list. A usable local address
 * decides at once, while a cellular one is only kept as the best so far.
 */
#include "platform/app/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <string_view>

namespace engine {

namespace {

bool IsLinkLocal(const InterfaceAddress& a) {
    if (a.family == InterfaceAddress::Family::IPv4) return a.bytes[0] == 169 && a.bytes[1] == 254;
    // The /10 prefix ends inside the second byte, so the mask keeps its top two bits: fe 9a
    // matches because 0x9a & 0xc0 is 0x80, while fe c0 does not.
    return a.bytes[0] == 0xfe && (a.bytes[1] & 0xc0) == 0x80;
}

bool IsUnspecified(const InterfaceAddress& a) {
    size_t n = a.family == InterfaceAddress::Family::IPv4 ? 4 : 16;
    for (size_t i = 0; i < n; ++i)
        if (a.bytes[i] != 0) return false;
    return true;
}

bool IsCellular(std::string_view name) {
    for (std::string_view prefix : {"wwan", "rmnet", "ccmni"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

std::vector<InterfaceAddress> ListInterfaceAddresses() {
    std::vector<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // getifaddrs may list an interface with a null address.
        if (!it->ifa_addr) continue;
        InterfaceAddress a;
        a.name = it->ifa_name ? it->ifa_name : "";
        a.up = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_RUNNING) != 0;
        a.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        if (it->ifa_addr->sa_family == AF_INET) {
            a.family = InterfaceAddress::Family::IPv4;
            const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
            std::memcpy(a.bytes.data(), &in->sin_addr, 4);
        } else if (it->ifa_addr->sa_family == AF_INET6) {
            a.family = InterfaceAddress::Family::IPv6;
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(it->ifa_addr);
            std::memcpy(a.bytes.data(), &in6->sin6_addr, 16);
        } else {
            continue;  // link-layer entries carry no address to reach anything with
        }
        out.push_back(std::move(a));
    }
    // The copies in out own their names and bytes, so the list can go.
    freeifaddrs(list);
    return out;
}

NetworkReachability ClassifyReachability(const std::vector<InterfaceAddress>& addresses) {
    NetworkReachability best = NetworkReachability::NotReachable;
    for (const InterfaceAddress& a : addresses) {
        if (!a.up || a.loopback || IsLinkLocal(a) || IsUnspecified(a)) continue;
        if (!IsCellular(a.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        // No early return here: a later local address still outranks this one.
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

}  // namespace engine
