#include "model/records/base.h"

#include "analytics/page_views.h"
#include "core/binding/reflection_utils.h"
#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/scenes.h"
#include "model/bundle/bundle.h"
#include "model/console/object_data_manager.h"
#include "model/record_kinds.h"
#include "screens/grid/grid_cell.h"

namespace pellora {

REFLECT(PelloraBase, Object, FIELD(_id), FIELD(active), FIELD(hash), FIELD(page), FIELD(media), FIELD(parent_hotspot),
        FIELD(relative_input), FIELD(file), FIELD(icon), FIELD(image), FIELD(audio), FIELD(music), FIELD(destination),
        FIELD(question_destination), FIELD(question_destination_optional), FIELD(subtitle_file), FIELD(spatial_audio),
        FIELD(spatial_fl), FIELD(spatial_fr), FIELD(spatial_bl), FIELD(spatial_br), FIELD(icon0), FIELD(icon1),
        FIELD(icon2), FIELD(icon3), FIELD(audio0), FIELD(effect_press), FIELD(on_focus_image), FIELD(icon_size),
        FIELD(size), FIELD(label_color), FIELD(text_color), FIELD(icon_color), FIELD(background_color), FIELD(score),
        FIELD(hotspot), FIELD(file_original), FIELD(texture_color), FIELD(texture_normal), FIELD(polygon_color),
        FIELD(file_item), FIELD(file_scale_factor), FIELD(placement), FIELD(position_x), FIELD(position_y),
        FIELD(position_z), FIELD(rotation_x), FIELD(rotation_y), FIELD(rotation_z), FIELD(scale_x), FIELD(scale_y),
        FIELD(scale_z), FIELD(ssao), FIELD(cc), FIELD(use_scene_lighting), FIELD(icon_invisible_on_play),
        FIELD(gamification), FIELD(file_item_cubemap), METHOD(on_focus_button_pressed));

namespace {

/// Puts into `answer` whatever `record` has come to differ in from what was sent.
void keep_later_edits(const PelloraBase& record, const PelloraBaseReader& sent, PelloraBaseReader& answer) {
    const auto now = record.create_reader();
    record.fill(*now);
    for (const Field* field : sent.type().fields()) {
        const Value value = field->get(now.get());
        if (value.to_text() != field->get(&sent).to_text()) field->set(&answer, value);
    }
}

}  // namespace

void PelloraBase::track_google_analytics(const std::string& default_page_name) {
    log::debug("default_page_name: ", default_page_name);
    if (const std::string& name = page.empty() ? default_page_name : page; !name.empty()) {
        const std::string tracking_id = PelloraBranding::get_text(branding_id::analytics_tracking_id, false);
        if (!tracking_id.empty()) GoogleAnalytics::get_instance().LogScreen(name, tracking_id, "", "", "");
        const std::string tracking_url = PelloraBranding::get_text(branding_id::page_view_url, false);
        if (!tracking_url.empty()) AdobeAnalytics::get_instance().LogScreen(name, tracking_url);
    }
    track_internal_google_analytics();
}

void PelloraBase::track_internal_google_analytics() {
    GoogleAnalytics::get_instance().LogScreen(get_class_name(), Settings::get_instance().internal_analytics_property,
                                              "", "", Core::get_instance().app_version());
}

void PelloraBase::update_cell(int reference_index, float reference_weight) {
    if (grid_cell) grid_cell->on_update(reference_index, reference_weight);
}

void PelloraBase::destroy_cell() {
    if (const auto cell = std::exchange(grid_cell, nullptr)) cell->on_destroy();
}

void PelloraBase::destroy() {
    if (mesh_offset) mesh_offset->destroy();
    mesh_offset = nullptr;
    if (Scene* scene = std::exchange(added_scene, nullptr)) scenes::unload(*scene);
}

Value PelloraBase::get_value(std::string_view name) const {
    return reflection_utils::get_value(*this, name);
}

void PelloraBase::set_value(std::string_view name, const Value& value) {
    reflection_utils::set_value(*this, name, value);
}

void PelloraBase::sync(std::function<void(PelloraBase&)> after_callback, std::function<void()> on_failure) {
    const auto& bundle = PelloraBundle::active_bundle;
    sync_to(bundle ? bundle->project : "", std::move(after_callback), std::move(on_failure));
}

void PelloraBase::sync_to(const std::string& project, std::function<void(PelloraBase&)> after_callback,
                          std::function<void()> on_failure) {
    // One that waits goes to the project it was edited in, even when the author has left that meanwhile.
    if (syncing_) return waiting_syncs_.push_back([=, this] { sync_to(project, after_callback, on_failure); });
    const auto sent = create_reader();
    if (!sent) return;
    fill(*sent);
    const auto on_saved = [this, sent, after_callback, on_failure](const std::shared_ptr<PelloraBaseReader>& saved) {
        // An answer without an id is no record, and would reset every field.
        if (saved != sent && saved->_id) {
            keep_later_edits(*this, *sent, *saved);
            saved->fill(*this);
        } else if (on_failure) {
            on_failure();
        }
        if (after_callback) after_callback(*this);
        send_next_sync();
    };
    syncing_ = ObjectDataManager::get_instance().sync(sent, while_alive(this, on_saved), false, false, project);
    if (!syncing_ && on_failure) on_failure();
}

void PelloraBase::send_next_sync() {
    syncing_ = false;
    // One that cannot even be sent gives the next its turn at once, so that none waits for an answer that never comes.
    while (!syncing_ && !waiting_syncs_.empty()) {
        const auto next = std::move(waiting_syncs_.front());
        waiting_syncs_.pop_front();
        next();
    }
}

}  // namespace pellora
