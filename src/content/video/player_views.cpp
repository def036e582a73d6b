/*
 * Builds the views that the player lays over its picture: the subtitle line, the billboard, the
 * narration sound and the camera window for QR codes. The builders create the objects and hand
 * parts to behaviours, which do the work during play. In each view the backing is added before the
 * text or picture that lies over it.
 */
#include "content/video/player_views.h"

#include "content/kit/kit.h"
#include "core/settings.h"
#include "device/qr_scanner.h"
#include "engine/audio/audio_source.h"
#include "player/timed/timed_behaviours.h"

namespace pellora::content {
namespace {

/// Narrow enough for one eye's half of the screen.
constexpr float line_width = 620;

void add_subtitle(SceneObject& canvas) {
    // It grows upwards, and leaves room for the video control bar.
    SceneObject& view = kit::group(canvas, "subtitle", kit::at(kit::anchor::bottom, {0, 96}, {line_width, 0}));
    auto& subtitle = view.add<SubtitleBehaviour>();
    subtitle.shadow_image = &kit::shape(view, "shadow", kit::at(kit::anchor::bottom, {0, 2}, {0, 0}), theme::scrim, 5);
    subtitle.text = &kit::label(view, "text", "", kit::fill(), kit::TextStyle::Heading, TextAnchor::LowerCenter);
    // The view has no height, so the text always lies outside it; with the lower alignment,
    // further lines spill upwards.
    subtitle.text->overflow = Text::Overflow::Spill;
    subtitle.text->outline_color = theme::text_halo;
    subtitle.text->rich_text = true;
    // A cue in plain type, so that its bold words stand out.
    subtitle.text->font = Font::regular();
}

void add_billboard(SceneObject& canvas) {
    SceneObject& view = kit::group(canvas, "billboard", kit::at({0, 70}, {line_width, 0}));
    auto& billboard = view.add<BillboardBehaviour>();
    billboard.background = &kit::picture(view, "background", kit::at({0, 0}, {0, 0}), RawImage::Fit::Stretch);
    billboard.background->texture = Texture::solid(Color::white);
    billboard.background->corner_radius = theme::panel_radius;
    billboard.text = &kit::label(view, "text", "", kit::fill());
    billboard.text->overflow = Text::Overflow::Spill;

    // The background starts with no size and takes it from the text plus the padding, up to the
    // line width of 620.
    auto& fitter = billboard.background->object().add<SizeFitter>();
    fitter.text = billboard.text;
    fitter.padding = {theme::margin, 16};
    fitter.max_width = line_width;
}

}  // namespace

void add_timed_views(SceneObject& hud_canvas) {
    add_billboard(hud_canvas);
    add_subtitle(hud_canvas);
    SceneObject& narration = hud_canvas.add_child("narration");
    narration.add<AudioSource>();
    narration.add<NarrationBehaviour>();
}

SceneObject& add_qrcode_view(SceneObject& hud_canvas) {
    SceneObject& view = kit::group(hud_canvas, "qrcode", kit::at({0, 0}, {400, 300}));
    // Read once, when the view is built; a later change of the setting does not reach it from
    // here.
    view.set_active(Settings::get_instance().qr_scanner);
    kit::shape(view, "panel", kit::fill(), theme::surface, theme::panel_radius);
    // Leaves 368 by 220 for the picture, and 64 below it, where the hint takes 12 to 52.
    const kit::Place window = kit::inset(16, 16, 16, 64);
    SceneObject& frame = kit::shape(view, "frame", window, theme::sunken, theme::control_radius).object();
    kit::icon(frame, "icon", "photo_camera", kit::at({0, 0}, {64, 64}), theme::text_muted);
    // In the same place as the frame and added after it, so the camera icon shows only until a
    // picture covers it.
    RawImage& picture = kit::picture(view, "plane", window);
    picture.corner_radius = theme::control_radius;
    kit::label(view, "hint", "Show your QR code to the camera", kit::bottom_band(12, 40, 16));
    view.add<WebCamDecorderController>().plane = &picture.object();
    return view;
}

}  // namespace pellora::content
