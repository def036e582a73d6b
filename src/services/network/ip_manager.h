#pragma once

#include "core/prelude.h"

namespace pellora {

enum class ADDRESSFAM { IPv4, IPv6 };

struct IPManager {
    /// The device's last address of that family apart from the loopback one; empty when it has none.
    static std::string GetIP(ADDRESSFAM family);
};

}  // namespace pellora
