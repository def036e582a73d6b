#pragma once

#include "samples/scenery/place.h"

/// The places of the sample tour, Lantern Isle.
namespace pellora::scenery {

Place harbour();
Place pavilion();
/// `pictures` hang on its walls: two ahead, beside the door, and one to either side.
Place gallery(const std::vector<Bitmap>& pictures);
Place northern_lights();
Place open_sea();

}  // namespace pellora::scenery
