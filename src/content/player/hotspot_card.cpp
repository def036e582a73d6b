#include "content/player/hotspot_card.h"

#include <algorithm>

#include "content/kit/kit.h"
#include "content/player/marker_parts.h"
#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "input/focus/focus_data.h"
#include "input/focus/focus_data_manager.h"
#include "player/markers/hotspot.h"
#include "player/views/hotspot_views.h"
#include "player/views/overlays.h"

namespace pellora::content {
namespace {

constexpr float padding = 10, text_padding = 6;
/// The room for a spinner or the sound icon.
const Vec2 placeholder_size{56, 56};
/// A text wraps at the width of its picture, but gets at least this many times its font size.
constexpr float min_line_ems = 24, min_caption_ems = 16, max_line_width = 520;
/// A text too tall for the view gets lines up to this wide before the whole card has to shrink.
constexpr float max_widened_line_width = 720, widening_step = 1.25f;
/// In a scene that is measured in metres, a picture of the usual height is one metre high.
constexpr float metres_per_unit = 1.0f / 200;
/// How much of the view's height a card may take, in its own units.
constexpr float view_height = 420, headset_aspect = 1.3f;
/// Over the markers; and over the crosshair too, unless the viewer aims with that.
constexpr int order_when_gazing = 2, order_when_pointing = 600;

bool belongs_to(const FocusData* focus, const SceneObject& panel) {
    return focus && focus->collider && focus->collider->object().is_below(panel);
}

}  // namespace

void HotspotCard::start() {
    shield_ = std::make_shared<FocusData>(&card->object().add<BoxCollider>(), nullptr, nullptr, nullptr, nullptr,
                                          nullptr, 1, false, false);
}

void HotspotCard::live_changed(bool live) {
    nudged_for_ = {};
}

PelloraHotspot* HotspotCard::shown_hotspot() const {
    PelloraHotspot* hotspot = text_view->hotspot;
    return hotspot && (hotspot->stick || Core::get_instance().hotspot_visiblity > 0) ? hotspot : nullptr;
}

void HotspotCard::update() {
    // Nor may a gaze that rests on the card fill them.
    auto* manager = FocusDataManager::get_instance();
    if (!manager || !shield_->hitted) return;
    for (FocusData* focus : manager->reverse_focuses()) {
        if (focus->is_active() && !belongs_to(focus, object())) focus->set_active(false);
    }
}

void HotspotCard::late_update() {
    PelloraHotspot* hotspot = shown_hotspot();
    // A sound that plays by itself needs no card.
    const bool is_blank = hotspot && !hotspot->image && hotspot->text.empty();
    const bool shown = hotspot && (!is_blank || ((hotspot->audio || hotspot->stick) && !hotspot->hide_close_button));
    card->object().set_active(shown);
    video->texture = nullptr;
    if (!shown) return;

    canvas->object().set_local_scale(hotspot->stick && hotspot->placement == "3d" ? metres_per_unit : 1);
    Vec2 media = show_media();
    const auto views = sheet->get_all_in_children<HotspotDeferredBehaviour>();
    const bool gave_up = std::ranges::any_of(views, [](const auto* view) { return view->gave_up(); });
    spinner->set_active(hotspot->image && media.y == 0 && !gave_up);
    sound_icon->set_active(is_blank);
    if (spinner->active_self() || is_blank) media = placeholder_size;

    const Vec2 text = place_text(media, hotspot->text_wrap);
    const float width = std::max(media.x, text.x) + 2 * padding;
    const float top = (media.y > 0 ? media.y : text.y) / 2 + padding;
    const float height = media.y + text.y + 2 * padding;
    const Rect area{-width / 2, top - height, width, height};

    kit::place(card->object(), kit::at(area.centre(), area.size()));
    for (SceneObject* placeholder : {spinner, sound_icon}) placeholder->set_local_position({-area.centre(), 0});
    const float opacity = hotspot->stick ? 1 : clamp01(Core::get_instance().hotspot_visiblity);
    card->color = plate_behind(hotspot->text_color).with_alpha(opacity);
    sound_icon->get<Text>()->color = hotspot->text_color.with_alpha(opacity);
    video->color.a = opacity;

    // A gaze holds the shared panel open through its marker, so there the card must let it pass.
    auto* box = card->object().get<BoxCollider>();
    box->size = {area.size(), 0};
    box->set_enabled(hotspot->stick || !Core::get_instance().enable_gazing());

    place_close_buttons(*hotspot, area.max());
    fit_into_view(*hotspot, area);
    raise_over_scene();
}

Vec2 HotspotCard::show_media() {
    for (auto* view : sheet->get_all_in_children<HotspotDeferredBehaviour>()) {
        if (!view->hotspot) continue;
        auto* plane = view->object().get<Renderer>();
        if (!plane) return view->object().rect()->size();
        video->texture = plane->material().main_texture;
        video->rect().set_size(Vec2(view->object().local_scale()) * plane_side / canvas->object().local_scale().x);
        return video->rect().size();
    }
    return {};
}

Vec2 HotspotCard::place_text(Vec2 media, bool wrap) {
    auto* label = text_view->object().get<Text>();
    if (label->text.empty()) return {};
    const float ems = media.y > 0 ? min_caption_ems : min_line_ems;
    const float room = std::max(media.x - 2 * text_padding, std::min(ems * label->font_size, max_line_width));
    const float needed = wrap ? label->measure(room).x + 1 : label->preferred_width();
    float width = std::max(needed, media.x - 2 * text_padding);
    if (wrap) width = widened(*label, width, view_height - media.y - 2 * (padding + text_padding));
    const float height = label->measure(width + (wrap ? 0 : 1)).y;

    // The view keeps the text's origin in place, so it is the pivot that brings it up to the picture.
    const float top = media.y > 0 ? -media.y / 2 - text_padding * 1.5f : height / 2;
    label->rect().set_size({width, height});
    label->rect().pivot = {0.5f, 1 - (top - label->object().local_position().y) / std::max(height, 1.0f)};
    return Vec2(width, height) + 2 * text_padding;
}

float HotspotCard::widened(const Text& label, float width, float free_height) {
    const Widening asked{label.text, label.font_size, width, free_height};
    if (asked == widening_) return widened_width_;
    widening_ = asked;
    while (width < max_widened_line_width && label.measure(width).y > free_height)
        width = std::min(width * widening_step, max_widened_line_width);
    return widened_width_ = width;
}

void HotspotCard::place_close_buttons(PelloraHotspot& hotspot, Vec2 corner) {
    constexpr float inset = 4;
    const Vec2 centre = card->object().local_position();
    for (SceneObject* button : close_buttons) {
        if (!button) continue;
        button->set_local_position({corner - centre - inset, 0});
        if (hotspot.stick) continue;
        // The shared panel moves with the head, so a gaze could never reach its corner.
        button->set_active(!hotspot.hide_close_button && !Core::get_instance().enable_gazing());
        button->get_or_add<InstanceHolder>().instance = &hotspot;
    }
}

void HotspotCard::fit_into_view(const PelloraHotspot& hotspot, Rect area) {
    const bool on_sphere = hotspot.stick && hotspot.placement != "3d";
    const float full_scale = on_sphere ? hotspot.offset_z / overlay_depth : 1;
    // Markers within the panel are placed by the picture, which then has to stay where it is.
    if (hotspot.stick && !hotspot.children.empty()) return sheet->set_local_scale(full_scale);

    const Camera* window = Core::get_instance().is_vr() ? nullptr : Camera::main();
    const Vec2 room = view_height * Vec2(window ? window->aspect() : headset_aspect, 1);
    const float fit = std::min({1.0f, room.x / area.width, room.y / area.height});
    if (window && on_sphere) return pop_up(window->object(), area, fit, room);
    sheet->set_local_scale(full_scale * fit);
    sheet->set_local_position({0, -area.centre().y * full_scale * fit * canvas->object().local_scale().y, 0});
}

void HotspotCard::pop_up(const SceneObject& eye, Rect area, float fit, Vec2 room) {
    const Vec3 spot = eye.to_local(object().position());
    // Beside and behind the viewer, where it is out of sight anyway, it must not shrink to nothing.
    const float scale = std::max(spot.z / overlay_depth, 0.2f);
    if (std::exchange(nudged_for_, area) != area) {
        const Vec2 wanted = Vec2(spot) / scale, slack = glm::max((room - area.size() * fit) / 2.0f, 0.0f);
        const bool in_view = spot.z > 0 && glm::all(glm::lessThan(glm::abs(wanted), room * 0.6f));
        nudge_ = in_view ? glm::clamp(wanted, -slack, slack) - wanted : Vec2();
    }
    sheet->set_rotation(eye.rotation());
    sheet->set_local_scale(scale * fit);
    sheet->set_position(eye.to_world(spot + Vec3(nudge_ - area.centre() * fit, 0) * scale));
}

void HotspotCard::raise_over_scene() {
    canvas->sorting_order = Core::get_instance().enable_gazing() ? order_when_gazing : order_when_pointing;
    for (Canvas* held : object().get_all_in_children<Canvas>()) {
        if (held == canvas) continue;
        held->sorting_order = canvas->sorting_order + 1;
        held->depth_test = false;
    }
    // A press goes to the newest record under the pointer.
    auto* manager = FocusDataManager::get_instance();
    if (!manager) return;
    auto& focuses = manager->focuses;
    std::erase_if(focuses, [this](const FocusData* focus) { return !focus || focus == shield_.get(); });
    const auto own =
        std::ranges::stable_partition(focuses, [this](auto& focus) { return !belongs_to(focus, object()); });
    focuses.insert(own.begin(), shield_);
}

}  // namespace pellora::content
