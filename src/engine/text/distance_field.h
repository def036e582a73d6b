#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// Turns a shape's coverage (0..255, `size` pixels) into the distances to its outline, `reduction` times coarser:
/// 255 at `spread` coarse pixels inside, 0 as far outside.
std::vector<std::uint8_t> distance_field(const std::vector<std::uint8_t>& coverage, Size size, int reduction,
                                         int spread);

}  // namespace engine
