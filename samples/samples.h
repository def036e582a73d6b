#pragma once

#include "samples/package_builder.h"

namespace pellora::samples {

/// Lantern Isle: five scenes that show what the player does. Its panoramas are `width` pixels across.
Result<PackageBuilder> make_tour(int width);

}  // namespace pellora::samples
