#pragma once

#include <cstdint>

/// The shared generator, for looks and games; not for secrets. Main thread only.
namespace engine::random {

void seed(std::uint32_t value);
/// From `min` up to but not including `max`; `min` when the range is empty.
int range(int min, int max);
float range(float min, float max);

}  // namespace engine::random
