#include "content/player/hotspot_card.h"

#include <algorithm>

#include "content/kit/kit.h"
#include "content/player/marker_parts.h"
#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "engine/host/host.h"
#include "input/focus/focus_data.h"
#include "input/focus/focus_data_manager.h"
#include "player/markers/hotspot.h"
#include "player/views/hotspot_views.h"

namespace pellora::content {
namespace {

constexpr float padding = 10, text_padding = 6, video_gap = 2;
/// The room for a spinner or the sound icon.
const Vec2 placeholder_size{56, 56};
/// A text wraps at the width of its picture, but gets at least this many times its font size.
constexpr float min_line_ems = 24, max_line_width = 520;
/// In a scene that is measured in metres, a picture of the usual height is one metre high.
constexpr float metres_per_unit = 1.0f / 200;
/// At a marker's usual distance, this makes a stick panel look as large as the shared one.
constexpr float stick_scale = 1.25f;
/// How much of the view's height a card may take, in its own units.
constexpr float view_height = 420;

bool belongs_to(const FocusData* focus, const SceneObject& panel) {
    return focus && focus->collider && focus->collider->object().is_below(panel);
}

}  // namespace

void HotspotCard::start() {
    shield_ = std::make_shared<FocusData>(&card->object().add<BoxCollider>(), nullptr, nullptr, nullptr, nullptr,
                                          nullptr, 1, false, false);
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
    if (!shown) return;

    canvas->object().set_local_scale(hotspot->stick && hotspot->placement == "3d" ? metres_per_unit : 1);
    Vec2 media = media_size();
    spinner->set_active(hotspot->image && media.y == 0);
    sound_icon->set_active(is_blank);
    if (spinner->active_self() || is_blank) media = placeholder_size;

    const Vec2 text = place_text(media, hotspot->text_wrap);
    const float width = std::max(media.x, text.x) + 2 * padding;
    const float top = (media.y > 0 ? media.y : text.y) / 2 + padding;
    const float height = media.y + text.y + 2 * padding;
    const Rect area{-width / 2, top - height, width, height};

    kit::place(card->object(), kit::at(area.centre(), area.size()));
    for (SceneObject* placeholder : {spinner, sound_icon}) placeholder->set_local_position({-area.centre(), 0});
    const Color plate = plate_behind(hotspot->text_color);
    card->color = plate.with_alpha(plate.a * (hotspot->stick ? 1 : clamp01(Core::get_instance().hotspot_visiblity)));
    // The card lies over everything but its own video, which is a mesh just before it.
    canvas->depth_test = hotspot->shows_video();
    canvas->object().set_local_position({0, 0, video_gap * canvas->object().local_scale().z});

    // A gaze holds the shared panel open through its marker, so there the card must let it pass.
    auto* box = card->object().get<BoxCollider>();
    box->size = {area.size(), 0};
    box->set_enabled(hotspot->stick || !Core::get_instance().enable_gazing());

    place_close_buttons(*hotspot, area.max());
    fit_into_view(*hotspot, area);
    raise_over_scene();
}

Vec2 HotspotCard::media_size() const {
    Vec2 size;
    for (auto* view : sheet->get_all_in_children<HotspotDeferredBehaviour>()) {
        if (!view->hotspot) continue;
        const SceneObject& shown = view->object();
        size = shown.rect() ? shown.rect()->size()
                            : Vec2(shown.local_scale()) * plane_side / canvas->object().local_scale().x;
    }
    return size;
}

Vec2 HotspotCard::place_text(Vec2 media, bool wrap) {
    auto* label = text_view->object().get<Text>();
    if (label->text.empty()) return {};
    const float room = std::max(media.x - 2 * text_padding, std::min(min_line_ems * label->font_size, max_line_width));
    const float needed = wrap ? label->measure(room).x + 1 : label->preferred_width();
    const float width = std::max(needed, media.x - 2 * text_padding);
    const float height = label->measure(width + (wrap ? 0 : 1)).y;

    // The view keeps the text's origin in place, so it is the pivot that brings it up to the picture.
    const float top = media.y > 0 ? -media.y / 2 - text_padding * 1.5f : height / 2;
    label->rect().set_size({width, height});
    label->rect().pivot = {0.5f, 1 - (top - label->object().local_position().y) / std::max(height, 1.0f)};
    return Vec2(width, height) + 2 * text_padding;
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
    const float full_scale = hotspot.stick && hotspot.placement != "3d" ? stick_scale : 1;
    // Markers within the panel are placed by the picture, which then has to stay where it is.
    if (hotspot.stick && !hotspot.children.empty()) return sheet->set_local_scale(full_scale);
    const Vec2 window = screen::size();
    const Vec2 room = view_height * Vec2(Core::get_instance().is_vr() ? 1.3f : window.x / window.y, 1);
    const float scale = full_scale * std::min({1.0f, room.x / area.width, room.y / area.height});
    sheet->set_local_scale(scale);
    sheet->set_local_position({0, -area.centre().y * scale * canvas->object().local_scale().y, 0});
}

void HotspotCard::raise_over_scene() {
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
