#pragma once

#include "samples/scenery/place.h"

/// Materials, and the things that the places are furnished with. Each stands on `foot`.
namespace pellora::scenery {

Finish paint(std::uint32_t rgb, float gloss = 0);
/// Mottled, with spots about `grain` across.
Finish stone(std::uint32_t rgb, float grain = 1);
/// Boards that lie across the z axis.
Finish planks(std::uint32_t rgb, float gloss = 0);
Finish glow(Vec3 light);

void add_islet(Place& place, Vec3 top, float radius, bool green = true);
void add_lighthouse(Place& place, Vec3 foot, float height);
void add_cottage(Place& place, Vec3 foot, float yaw, std::uint32_t wall_rgb);
void add_pine(Place& place, Vec3 foot, float height);
void add_boat(Place& place, Vec3 waterline, float yaw, std::uint32_t hull_rgb);
/// It gives light after sunrise only as an ornament.
void add_lantern(Place& place, Vec3 foot, float height, float brightness);

}  // namespace pellora::scenery
