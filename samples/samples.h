#pragma once

#include "samples/package_builder.h"

namespace pellora::samples {

/// Lantern Isle: five scenes that show what the player does. Its panoramas are `width` pixels across.
Result<PackageBuilder> make_tour(int width);

/// Two hands-on games: a shelf to put in order, and a skewer to grill.
PackageBuilder make_shop();

}  // namespace pellora::samples
