// What a project is shown with where it brings nothing of its own.

#include "content/kit/kit.h"
#include "engine/assets/painter.h"
#include "engine/assets/resources.h"

namespace pellora {
namespace {

constexpr Color zenith = Color::hex(0x070d18), horizon = Color::hex(0x2a5580), ground = Color::hex(0x060a12);

/// Dusk all around: dark above and below, with a glow along the horizon.
std::shared_ptr<Texture> paint_panorama() {
    Bitmap bitmap({8, 512}, Color::black);
    Painter(bitmap).shade([height = float(bitmap.height())](Vec2 pixel) {
        const float elevation = 2 * pixel.y / height - 1;
        const float falloff = elevation > 0 ? 3.5f : 9.0f;
        return mix(elevation > 0 ? zenith : ground, horizon, std::exp(-std::abs(elevation) * falloff));
    });
    return Texture::create(std::move(bitmap));
}

DEFINE_RESOURCE(Texture, "files/nofilter/default_panorama", paint_panorama);
DEFINE_RESOURCE(Texture, "files/nofilter/home_icon", [] { return kit::badge_texture("home", theme::raised); });
DEFINE_RESOURCE(Texture, "files/nofilter/link_icon", [] { return kit::badge_texture("arrow_upward"); });
DEFINE_RESOURCE(Texture, "files/nofilter/hotspot_icon",
                [] { return kit::badge_texture("info_outline", Color::hex(0xd9822b)); });
DEFINE_RESOURCE(Texture, "files/nofilter/action_icon",
                [] { return kit::badge_texture("open_in_new", theme::success); });
DEFINE_RESOURCE(Material, "Materials/collision_polygon_material", [] { return Material::transparent(); });

}  // namespace
}  // namespace pellora
