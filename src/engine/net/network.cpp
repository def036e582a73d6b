/*
 * Lists the addresses of the system's interfaces and derives from them how the machine reaches the
 * outside. A simulated answer, kept in a singleton, comes first, then the fixed one for headless
 * runs, and only then are the interfaces read afresh.
 */
#include "engine/net/network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/base/singleton.h"
#include "engine/host/host.h"

namespace engine::network {
namespace {

struct Simulation {
    std::optional<Reachability> reachability;
};

Address describe(const ifaddrs& entry) {
    const int family = entry.ifa_addr->sa_family;
    // Holds for IPv4; the next line replaces it for IPv6. The caller passes no other family.
    const void* bytes = &reinterpret_cast<const sockaddr_in*>(entry.ifa_addr)->sin_addr;
    if (family == AF_INET6) bytes = &reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr)->sin6_addr;
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(family, bytes, text, sizeof text);
    return {entry.ifa_name, text, family == AF_INET6,
            (entry.ifa_flags & IFF_RUNNING) && !(entry.ifa_flags & IFF_LOOPBACK)};
}

// Goes by Linux interface names: "wwan0" matches, "wlan0" does not.
bool is_mobile_broadband(const std::string& interface) {
    return interface.starts_with("ww") || interface.starts_with("rmnet");
}

}  // namespace

std::vector<Address> addresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::vector<Address> found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address has a null pointer here.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        if (family == AF_INET || family == AF_INET6) found.push_back(describe(*entry));
    }
    freeifaddrs(list);
    return found;
}

Reachability reachability() {
    if (const auto simulated = singleton<Simulation>().reachability) return *simulated;
    if (host::is_headless()) return Reachability::LocalArea;

    auto best = Reachability::None;
    for (const Address& address : addresses()) {
        if (!address.leads_outside) continue;
        // One other interface settles it, so the carrier is the answer only when every outside
        // address is mobile.
        if (!is_mobile_broadband(address.interface)) return Reachability::LocalArea;
        best = Reachability::Carrier;
    }
    return best;
}

void simulate_reachability(Reachability reachability) {
    singleton<Simulation>().reachability = reachability;
}

}  // namespace engine::network
