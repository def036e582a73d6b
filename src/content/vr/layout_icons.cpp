// The icons of the layouts: the shape of the screen, divided as its picture is divided between the eyes.

#include "engine/assets/painter.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "vr/vr_utils.h"

namespace pellora::content {
namespace {

using VRUtils::VRType;

enum class Shape { Flat, Half, Full };
enum class Split { None, LeftRight, TopBottom };

struct LayoutIcon {
    VRType type;
    Shape shape;
    Split split;
};

constexpr LayoutIcon icons[] = {
    {VRType::Single, Shape::Flat, Split::None},
    {VRType::LeftRight, Shape::Flat, Split::LeftRight},
    {VRType::TopBottom, Shape::Flat, Split::TopBottom},
    {VRType::Single180, Shape::Half, Split::None},
    {VRType::LeftRight180, Shape::Half, Split::LeftRight},
    {VRType::TopBottom180, Shape::Half, Split::TopBottom},
    {VRType::Spherical, Shape::Full, Split::None},
    {VRType::TopBottomSpherial, Shape::Full, Split::TopBottom},
};

constexpr int side = 128;
constexpr float stroke = 6;

/// Signed pixels from the shape's outline, for a point that counts from the icon's middle.
float distance_to(Shape shape, Vec2 point) {
    switch (shape) {
        case Shape::Flat: return glm::length(glm::max(glm::abs(point) - Vec2(46, 28), Vec2())) - 10;
        case Shape::Half: return std::max(glm::length(point + Vec2(0, 14)) - 58, -38 - point.y);
        case Shape::Full: return glm::length(point) - 56;
    }
    return 0;
}

std::shared_ptr<Texture> paint(const LayoutIcon& icon) {
    const Vec2 middle(side / 2);
    Bitmap bitmap(Size(side), Color::white.with_alpha(0));
    Painter painter(bitmap);
    painter.shade([&](Vec2 pixel) {
        const Vec2 point = pixel - middle;
        const float outline = distance_to(icon.shape, point);
        float ink = outline + stroke;
        if (icon.split != Split::None) {
            ink = std::max(ink, stroke / 3 - std::abs(icon.split == Split::LeftRight ? point.x : point.y));
        }
        return Color::white.with_alpha(clamp01(std::min(ink, -outline) + 0.5f));
    });

    if (icon.split == Split::None) {
        const char* label = icon.shape == Shape::Flat ? "2D" : icon.shape == Shape::Half ? "180°" : "360°";
        painter.text(label, middle, 40, Color::white);
    } else {
        const Vec2 to_left_eye =
            icon.split == Split::LeftRight ? Vec2(-24, 0) : Vec2(0, icon.shape == Shape::Full ? 25 : 17);
        painter.text("L", middle + to_left_eye, 32, Color::white).text("R", middle - to_left_eye, 32, Color::white);
    }
    return Texture::create(std::move(bitmap));
}

void define_icons() {
    for (const LayoutIcon& icon : icons) {
        resources::define<Texture>(VRUtils::get_vr_mode_icon_path(icon.type), [&icon] { return paint(icon); });
    }
}

}  // namespace

AT_STARTUP(define_icons());

}  // namespace pellora::content
