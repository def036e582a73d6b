#pragma once

#include <algorithm>

#include "model/fwd.h"

namespace pellora {

/// The first record of `list` that `matches`, or null.
template <class T>
T* find_first(const Records<T>& list, const std::predicate<const T&> auto& matches) {
    const auto found = std::ranges::find_if(list, [&](const auto& record) { return matches(*record); });
    return found == list.end() ? nullptr : found->get();
}

/// The first record of `list` whose `member` equals `value`, or null.
template <class T>
T* find_first(const Records<T>& list, auto member, const auto& value) {
    return find_first(list, [&](const T& record) { return record.*member == value; });
}

}  // namespace pellora
