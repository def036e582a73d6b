#pragma once

#include <optional>
#include <string>
#include <vector>

/// The machine's network interfaces.
namespace engine::network {

struct Address {
    std::string interface;
    std::string text;
    bool is_v6 = false;
    /// Its interface is up, and is not the loopback one.
    bool leads_outside = false;
};

/// The unicast addresses of every interface, whatever its state, in the system's order.
std::vector<Address> addresses();

enum class Reachability { None, Carrier, LocalArea };

/// By the interfaces that are up; a mobile-broadband one counts as the carrier's. Main thread only.
Reachability reachability();
/// Replaces the answer until the engine shuts down. Without a window it is `LocalArea`, whatever the machine has.
void simulate_reachability(Reachability reachability);

}  // namespace engine::network
