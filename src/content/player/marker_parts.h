#pragma once

#include "core/prelude.h"

// What the buttons and panels that stand in a scene have in common.
namespace pellora::content {

/// Turns its object so that what lies in its xy plane reads upright to the viewer.
class FaceViewer final : public Component {
protected:
    void late_update() override;
};

/// The colour to put behind a text of that colour, so that it can be read over any picture.
Color plate_behind(Color text);

/// A square of ten units a side, the size that records reckon with when they scale a plane. It lies in the xz
/// plane, with the top of its picture on +z.
std::shared_ptr<Mesh> plane_mesh();
inline constexpr float plane_side = 10;

}  // namespace pellora::content
