/*
 * Builds the object trees of the panels that show a hotspot's picture, video, sound or text. The
 * shared panel and the stick template both go through build_panel, with their own names for press
 * areas and close buttons. It makes a picture view and a video view for each layout, and fills the
 * handles of the HotspotCard on the root, which arranges the parts at run time.
 */
#include "content/player/hotspot_panels.h"

#include "content/kit/kit.h"
#include "content/player/hotspot_card.h"
#include "content/player/marker_parts.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "input/focus/focus_button_behaviour.h"
#include "player/views/hotspot_views.h"

namespace pellora::content {
namespace {

constexpr const char* front_close = "on_hotspot_front_close";
constexpr const char* controller_close = "on_hotspot_controller_close";
constexpr float card_radius = 12, picture_radius = 5, close_button_side = 28;

/// Lets a press anywhere on a picture or video fire the focus button on its object. A gaze does not.
class PressArea final : public Component {
protected:
    void start() override {
        box_ = &object().add<BoxCollider>();
        object().get<FocusButtonBehaviour>()->add_collider(*box_);
        // Sizes the box at once, instead of leaving it as created until the first late update.
        late_update();
    }
    void late_update() override {
        box_->size = {object().rect() ? object().rect()->size() : Vec2(plane_side), 0};
        // A rect of no width or a world scale of 0 in x switches the box off. Without a rect the
        // size stays 10 by 10, so there only the scale can do that.
        box_->set_enabled(box_->size.x * object().world_scale().x != 0);
    }

private:
    Handle<BoxCollider> box_;
};

using Names = std::initializer_list<const char*>;

void finish_view(HotspotDeferredBehaviour& view, std::string layout, SceneObject& canvas, Names press_areas) {
    view.layout = std::move(layout);
    for (const char* name : press_areas) {
        SceneObject& area = view.object().add_child(name);
        // A video view lies outside the canvas and has no rect, so its press areas get none either
        // and PressArea falls back to `plane_side`.
        if (view.object().rect()) kit::place(area, kit::at({}, {}));
        area.add<FocusButtonBehaviour>().disable_collider = true;
        area.add<Button>().interactable = false;
        area.add<PressArea>();
    }
    // All four views put a ring of this same name on the one canvas; `view.loading` keeps them
    // apart.
    Image& ring = kit::shape(canvas, "loading", kit::at({}, Vec2(48)), theme::text, Image::round);
    ring.border_width = 2;
    ring.fill = Image::Fill::Radial;
    view.loading = &ring.object().add<HotspotLoadingBehaviour>();
}

void add_views(SceneObject& sheet, SceneObject& canvas, const std::string& layout, Names press_areas) {
    RawImage& picture = kit::picture(canvas, "picture_" + layout, kit::at({}, {}), RawImage::Fit::Stretch);
    picture.corner_radius = picture_radius;
    finish_view(picture.object().add<HotspotRawimageBehaviour>(), layout, canvas, press_areas);

    SceneObject& video = sheet.add_child("video_" + layout);
    // The plane itself stays undrawn: `HotspotCard::video` shows its picture on the canvas
    // instead.
    video.add<Renderer>().set_enabled(false);
    finish_view(video.add<HotspotVideoBehaviour>(), layout, canvas, press_areas);
}

HotspotCard& build_panel(SceneObject& root, Names press_areas, Names close_buttons) {
    root.add<HotspotAudioBehaviour>();
    auto& frame = root.add<HotspotCard>();
    frame.sheet = &root.add_child("sheet");
    SceneObject& canvas = frame.sheet->add_child("canvas");
    frame.canvas = &kit::canvas(canvas, Canvas::Mode::World);
    frame.canvas->depth_test = false;

    frame.card = &kit::shape(canvas, "card", kit::at({}, {}), theme::surface, card_radius);
    SceneObject& card = frame.card->object();
    // Spinner, sound icon and close buttons are children of the card, so they stay hidden along
    // with it.
    card.set_active(false);
    frame.spinner = &kit::spinner(card, "spinner", kit::at({}, Vec2(32))).object();
    frame.sound_icon = &kit::icon(card, "sound", "volume_up", kit::at({}, Vec2(36))).object();

    for (const char* layout : {"default", "fullscreen"}) add_views(*frame.sheet, canvas, layout, press_areas);
    // One image serves the video views of both layouts. It is made after the card, as are the
    // views, to lie in front of it.
    frame.video = &kit::picture(canvas, "video", kit::at({}, {}), RawImage::Fit::Stretch);
    frame.video->corner_radius = picture_radius;
    SceneObject& text = kit::group(canvas, "text", kit::at({}, {}));
    text.add<Text>().line_spacing = 1.1f;
    frame.text_view = &text.add<HotspotTextBehaviour>();

    // On a canvas of their own, they are drawn over the picture although they belong to the card behind it.
    SceneObject& controls = card.add_child("controls");
    kit::canvas(controls, Canvas::Mode::World);
    for (const char* name : close_buttons) {
        const auto place = kit::at({}, Vec2(close_button_side));
        frame.close_buttons.push_back(
            &kit::icon_button(controls, name, "close", place, kit::ButtonStyle::Primary).object());
    }
    return frame;
}

void build_stick_panel(SceneObject& root) {
    const auto& frame = build_panel(root, {front_close, controller_close}, {"CloseDefault", "CloseFullscreen"});
    // The hotspot points the panel's +z at the viewer.
    frame.sheet->set_local_rotation(euler(0, 180, 0));
}

}  // namespace

SceneObject& add_shared_hotspot_panel(SceneObject& parent) {
    return build_panel(parent.add_child("Hotspot"), {front_close}, {front_close}).object();
}

DEFINE_TEMPLATE("Prefabs/StickHotspot", build_stick_panel);

}  // namespace pellora::content
