// The fonts and pictures that the screens load by name.

#include "content/kit/kit.h"
#include "engine/assets/painter.h"
#include "engine/assets/resources.h"

namespace pellora {
namespace {

/// Night sky, with a glow behind the top right and another along the bottom left. It is smooth, so it may be small.
std::shared_ptr<Texture> default_background() {
    const Vec2 size(256, 144);
    Bitmap bitmap(Size(size), Color::black);
    Painter(bitmap).shade([&](Vec2 pixel) {
        const Vec2 point = pixel / size.y;
        const auto glow = [&](Vec2 centre, float reach) {
            const Vec2 away = (point - centre) / reach;
            return std::exp(-glm::dot(away, away));
        };
        const Color sky = mix(theme::backdrop_bottom, theme::backdrop_top, point.y);
        return mix(mix(sky, theme::accent, 0.75f * glow({1.6f, 1}, 0.8f)), Color::hex(0x1f6f78),
                   0.5f * glow({0, -0.1f}, 0.65f));
    });
    return Texture::create(std::move(bitmap));
}

/// A globe within an orbit.
std::shared_ptr<Texture> app_icon() {
    constexpr float side = 160;
    const Vec2 centre(side / 2);
    Bitmap bitmap(Size(side), theme::accent.with_alpha(0));
    Painter painter(bitmap);
    painter.rect({0, 0, side, side}, theme::accent, 38).circle(centre, 33, Color::white);
    const auto orbit = [&](int degrees) {
        const float angle = glm::radians(static_cast<float>(degrees));
        return centre + Vec2(angle_axis(22, axis::forward) * Vec3(61 * std::cos(angle), 21 * std::sin(angle), 0));
    };
    constexpr int step = 6;
    for (int degrees = 186; degrees < 354; degrees += step) {
        painter.line(orbit(degrees), orbit(degrees + step), 16, theme::accent);
    }
    for (int degrees = 132; degrees < 408; degrees += step) {
        painter.line(orbit(degrees), orbit(degrees + step), 7, Color::white);
    }
    return Texture::create(std::move(bitmap));
}

/// As wide as a video's thumbnail, which it stands in for.
std::shared_ptr<Texture> list_icon(std::string_view name, Color color) {
    Bitmap bitmap({256, 144}, color.with_alpha(0));
    Painter(bitmap).icon(name, {128, 72}, 96, color);
    return Texture::create(std::move(bitmap));
}

void define_icons() {
    const auto in_list = [](std::string file, std::string_view name, Color color) {
        resources::define<Texture>("Textures/filtered/android_icons/" + file, [=] { return list_icon(name, color); });
    };
    in_list("ic_action_play_over_video", "play_circle_outline", theme::accent_bright);
    in_list("ic_action_collection", "folder", theme::warning);
    in_list("ic_action_up", "arrow_upward", theme::text_muted);

    const auto on_sphere = [](std::string file, std::string_view name) {
        resources::define<Texture>("Textures/filtered/android_icons_white/" + file,
                                   [=] { return kit::badge_texture(name); });
    };
    on_sphere("ic_action_next_item", "chevron_right");
    on_sphere("ic_action_previous_item", "chevron_left");
    on_sphere("ic_video_file", "movie");
}

}  // namespace

AT_STARTUP(define_icons());
DEFINE_RESOURCE(Texture, "files/nofilter/default_background", default_background);
DEFINE_RESOURCE(Texture, "Textures/nofilter/app_icon", app_icon);

DEFINE_RESOURCE(Font, "Fonts/Calibri", Font::regular);
DEFINE_RESOURCE(Font, "Fonts/Arial Unicode Dynamic", Font::regular);
DEFINE_RESOURCE(Font, "Fonts/Arial Narrow Bold", Font::bold);
// The face that the view toggles are given, the same as the theme's body text.
DEFINE_RESOURCE(Font, "files/fonts/default_font", Font::regular);
// The rows of "Levels/PelloraFontLevel".
DEFINE_RESOURCE(Font, "files/nofilter/Sans", Font::regular);
DEFINE_RESOURCE(Font, "files/nofilter/Sans Bold", Font::bold);

}  // namespace pellora
