#pragma once

#include <cstdint>

namespace pellora {

/// How many times `operator new` has run on the calling thread since it began. Take the difference around the code
/// that must not allocate.
std::int64_t allocations_on_this_thread();

}  // namespace pellora
