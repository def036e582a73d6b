#pragma once

#include "core/prelude.h"

// A game is configured by the names in its model: parts joined by "_", such as "drink_area_count3".
namespace pellora {

/// The first part that contains `key`, without the key: "3" for "count". Empty when there is none.
inline std::string get_value_by_key(std::string_view raw_name, std::string_view key) {
    for (const std::string& part : split(raw_name, "_")) {
        if (contains(part, key)) return replace_all(part, key, "");
    }
    return {};
}

/// The first part, without the mark that some tools give to copies.
inline std::string base_name(std::string_view raw_name) {
    return split(replace_all(raw_name, " (Instance)", ""), "_").front();
}

}  // namespace pellora
