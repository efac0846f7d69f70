/*
 * Checks how a list of interface addresses is turned into one reachability answer, and that the
 * system's own list has the form this needs. The classification runs on hand-built addresses, so
 * its results don't depend on the machine. The listing runs on the real machine and checks only
 * what holds on any network.
 */
#include <gtest/gtest.h>

#include "platform/app/NetworkReachability.h"

namespace engine {
namespace {

InterfaceAddress V4(std::string name, bool up, std::array<uint8_t, 4> a, bool loopback = false) {
    InterfaceAddress out;
    out.name = std::move(name);
    out.up = up;
    out.loopback = loopback;
    out.family = InterfaceAddress::Family::IPv4;
    // An IPv4 address fills just the first four bytes of the array that IPv6 uses whole.
    std::copy(a.begin(), a.end(), out.bytes.begin());
    return out;
}

InterfaceAddress V6(std::string name, bool up, std::array<uint8_t, 16> a, bool loopback = false) {
    InterfaceAddress out;
    out.name = std::move(name);
    out.up = up;
    out.loopback = loopback;
    out.family = InterfaceAddress::Family::IPv6;
    out.bytes = a;
    return out;
}

TEST(NetworkReachability, OnlyAnUpInterfaceBeyondLoopbackWithARoutableAddressCounts) {
    using R = NetworkReachability;
    const auto lo = V4("lo", true, {127, 0, 0, 1}, true);
    const auto lo6 = V6("lo", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, true);
    const auto ethUp = V4("eth0", true, {192, 0, 2, 2});
    const auto ethDown = V4("eth0", false, {192, 0, 2, 2});
    // 169.254.x.x is link-local: a machine gives it to itself when nothing else assigns one, so it
    // proves no network beyond the link.
    const auto ethLinkLocal = V4("eth0", true, {169, 254, 3, 4});
    // An address starting with 0xfd is a private IPv6 one, but it can be routed, so unlike fe80
    // below it counts.
    const auto wifi6 = V6("wlan0", true, {0xfd, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    const auto wifiLinkLocal6 = V6("wlan0", true, {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0xfc, 0, 0xff, 0xfe, 0, 0, 1});
    // Apart from the address, only the name sets this one apart from eth0.
    const auto cellular = V4("rmnet0", true, {10, 1, 2, 3});
    const auto modem = V6("wwan0", true, {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7});
    const auto unspecified = V4("eth1", true, {0, 0, 0, 0});

    struct Row {
        std::vector<InterfaceAddress> addresses;
        R expected;
        const char* what;
    };
    // The rows build up from nothing usable to both kinds at once, where the local network wins
    // although the cellular address is listed first.
    const Row rows[] = {
        {{}, R::NotReachable, "no interface"},
        {{lo, lo6}, R::NotReachable, "loopback only"},
        {{lo, ethDown}, R::NotReachable, "cable unplugged"},
        {{lo, ethLinkLocal, wifiLinkLocal6}, R::NotReachable, "link-local addresses only"},
        {{lo, unspecified}, R::NotReachable, "unspecified address"},
        {{lo, ethUp}, R::ReachableViaLocalAreaNetwork, "wired network"},
        {{lo, wifiLinkLocal6, wifi6}, R::ReachableViaLocalAreaNetwork, "IPv6 only"},
        {{lo, cellular}, R::ReachableViaCarrierDataNetwork, "cellular"},
        {{modem}, R::ReachableViaCarrierDataNetwork, "modem"},
        {{cellular, ethUp}, R::ReachableViaLocalAreaNetwork, "local network wins over cellular"},
    };
    for (const Row& row : rows) EXPECT_EQ(ClassifyReachability(row.addresses), row.expected) << row.what;
}

TEST(NetworkReachability, ListedAddressesKeepTheirBytesInNetworkOrder) {
    std::vector<InterfaceAddress> list = ListInterfaceAddresses();
    // An empty list passes, since a test machine may have no interfaces at all.
    for (const InterfaceAddress& a : list) {
        EXPECT_FALSE(a.name.empty());
        if (!a.loopback) continue;
        uint8_t expected = a.family == InterfaceAddress::Family::IPv4 ? 127 : 0;  // 127.x.x.x or ::1
        EXPECT_EQ(a.bytes[0], expected) << a.name;
    }
}

}  // namespace
}  // namespace engine
