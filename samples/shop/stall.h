#pragma once

#include "samples/shop/model_part.h"

// The two market stalls of the sample shop. The floor is at y = 0, and the viewer stands at the origin.
namespace pellora::samples {

/// Milk and juice to put in order, a crate of apples that refills, and a barcode scanner.
ModelPart shelf_stall();
/// The skewer training.
ModelPart grill_stall();

// What both are built from.

Surface wood();
Surface steel();
/// The root of a stall: sky and trees, and as its last child the static furniture, with the ground in it.
ModelPart market_square(std::string name);
/// `top` is the middle of its top surface.
ModelPart table(Vec3 top, Vec2 size);
/// An open box with its floor at `position`.
ModelPart tub(std::string name, Vec3 position, Vec3 size, Surface surface);
/// A board with a title and a line of advice.
ModelPart sign(Vec3 position, std::string_view title, std::string_view advice);
/// White plates side by side, each showing what its name says.
ModelPart displays(Vec3 centre, const std::vector<std::string>& names);
/// An invisible box for a spawn or a training step.
ModelPart area(std::string name, Vec3 centre, Vec3 size);

}  // namespace pellora::samples
