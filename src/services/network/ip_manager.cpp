/*
 * Overwrites its result with each match, so the last address of the wanted family that is not the
 * loopback one is returned.
 */
#include "services/network/ip_manager.h"

#include "engine/net/network.h"

namespace pellora {

std::string IPManager::GetIP(ADDRESSFAM family) {
    const bool v6 = family == ADDRESSFAM::IPv6;
    std::string last;
    for (const network::Address& address : network::addresses()) {
        if (address.is_v6 == v6 && address.text != (v6 ? "::1" : "127.0.0.1")) last = address.text;
    }
    return last;
}

}  // namespace pellora
