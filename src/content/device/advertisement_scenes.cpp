#include "content/screens/page.h"
#include "core/screen/pellora_base.h"
#include "device/advertisement.h"
#include "engine/scene/scenes.h"

namespace pellora {
namespace {

/// Builds the screen, and returns its banner.
SceneObject& build_advertisement(AdvertisementScreen& screen) {
    screen.on_next_level_name = "pellora_begin";
    const page::Page page = page::scene(SceneObject::create("Main").add<pellora_base>(), "Our sponsor", page::no_back);

    const Vec2 banner_centre{0, 36};
    kit::spinner(page.body, "loading", kit::at(banner_centre, {56, 56}));
    kit::label(page.body, "time_to_skip_text", "", kit::at({-90, -178}, {460, theme::control_height}),
               kit::TextStyle::Body, TextAnchor::MiddleLeft);
    kit::button(page.body, "on_next", "Skip", kit::at({240, -178}, {160, theme::control_height}),
                kit::ButtonStyle::Primary, "skip_next");
    return kit::tile(page.body, "on_advertisement_click", kit::at(banner_centre, {640, 340})).object();
}

}  // namespace

DEFINE_SCENE("builtin_advertisement", [] {
    auto& screen = SceneObject::create("Advertisement").add<builtin_advertisement>();
    SceneObject& banner = build_advertisement(screen);
    page::logo(banner, kit::at({0, 24}, {320, 96}));
    kit::label(banner, "slogan", "Tours, trainings and games, all around you", kit::at({0, -64}, {560, 40}),
               kit::TextStyle::Heading);
});

DEFINE_SCENE("builtin_advertisement_online", [] {
    SceneObject& banner = build_advertisement(SceneObject::create("Advertisement").add<builtin_advertisement_online>());
    kit::picture(banner, "picture", kit::fill(), RawImage::Fit::Contain).corner_radius = theme::control_radius;
});

}  // namespace pellora
