/*
 * Holds what records have in common: page tracking, clean-up, access to fields by name, and saving
 * to the console. A save copies the record into a reader, sends it and merges the answer back
 * without losing edits made meanwhile. One save runs at a time for a record; later ones wait in a
 * queue. stored_ keeps the console's last JSON and stored_view_ the record's own rendering to
 * compare with, which together decide what is sent and what a failed save returns to.
 */
#include "model/records/base.h"

#include <nlohmann/json.hpp>

#include "analytics/page_views.h"
#include "core/binding/json_fill.h"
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

/// Puts into `answer` whatever the record's shape has come to differ in from what was sent.
void keep_later_edits(const PelloraBaseReader& now, const PelloraBaseReader& sent, PelloraBaseReader& answer) {
    // If page was sent as "a" and is now "b", the answer gets "b"; a field untouched since then
    // keeps the answer's value. Values are compared as text, which works for fields of different
    // types.
    for (const Field* field : sent.type().fields()) {
        const Value value = field->get(&now);
        if (value.to_text() != field->get(&sent).to_text()) field->set(&answer, value);
    }
}

Json without_class(Json json) {
    // shape_to_send sets the class from the current view and then copies the stored keys over it,
    // so a stored class would replace the current one.
    json.erase("class_type");
    return json;
}

}  // namespace

void PelloraBase::track_google_analytics(const std::string& default_page_name) {
    log::debug("default_page_name: ", default_page_name);
    // The record's own page name wins over the default. With both empty, the project's trackers
    // are skipped, but the internal one below still runs.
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
    // The member is cleared before the call, so a nested or repeated call finds no cell.
    if (const auto cell = std::exchange(grid_cell, nullptr)) cell->on_destroy();
}

void PelloraBase::destroy() {
    // Both pointers are cleared as they are used, so a second call does nothing.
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
    const auto sent = own_shape();
    // A class without a reader is not saved, and neither callback runs.
    if (!sent) return;
    // Fixes the state that was sent, so that the answer can be told apart from edits made while it
    // was under way.
    const Json sent_view = JsonFill::instance_to_json(sent.get());
    const auto on_saved = [this, sent, sent_view, after_callback, on_failure](
                              const std::shared_ptr<PelloraBaseReader>& saved, const Json* stored) {
        // An answer without an id is no record, and would reset every field.
        if (saved != sent && saved->_id && stored) {
            const auto now = own_shape();
            // Must come before the fill below, which would otherwise overwrite the newer edits
            // with the answer's values.
            keep_later_edits(*now, *sent, *saved);
            Json edited_since = Json::object();
            const Json now_view = JsonFill::instance_to_json(now.get());
            for (const auto& [key, value] : now_view.items()) {
                // Remembers the value that was sent, not the new one; a key absent from the sent
                // view is recorded as null.
                if (sent_view.value(key, Json()) != value) edited_since[key] = sent_view.value(key, Json());
            }
            saved->fill(*this);
            // Needs the record already filled, because the view it keeps is rendered from the
            // record's current fields.
            keep_as_stored(*stored);
            PelloraTranslation::show_again(*this);
            // So that the sync that waits for this one sends them.
            auto view = std::make_shared<Json>(*stored_view_);
            // Say position_x was sent as 1 and moved to 2 meanwhile. The fresh view holds 2, which
            // would look already saved; putting 1 back makes the next sync see the difference and
            // send 2.
            for (const auto& [key, value] : edited_since.items()) (*view)[key] = value;
            stored_view_ = std::move(view);
        } else {
            revert_to_stored();
            if (on_failure) on_failure();
        }
        // Runs after a failed answer too, following on_failure.
        if (after_callback) after_callback(*this);
        // Comes last, so a sync requested by a callback while syncing_ is set joins the queue
        // instead of overtaking it.
        send_next_sync();
    };
    syncing_ = ObjectDataManager::get_instance().sync_shape(sent, shape_to_send(sent_view), while_alive(this, on_saved),
                                                            project);
    // Nothing was sent, so no answer will undo the edit later; it is undone here.
    if (!syncing_) {
        revert_to_stored();
        if (on_failure) on_failure();
    }
}

void PelloraBase::keep_as_stored(const Json& json) {
    const auto shape = create_reader();
    if (!shape) return;
    // Copies the record into the shape. Rendering both views through the same kind of reader keeps
    // mere differences in the console's notation from counting as edits.
    fill(*shape);
    stored_ = std::make_shared<const Json>(without_class(json));
    stored_view_ = std::make_shared<const Json>(JsonFill::instance_to_json(shape.get()));
}

std::shared_ptr<PelloraBaseReader> PelloraBase::own_shape() {
    auto shape = create_reader();
    if (!shape) return nullptr;
    // Translation edits are taken before the copy, and own values are written after it, since the
    // copy would overwrite them in the shape.
    PelloraTranslation::take_edits(this);
    fill(*shape);
    PelloraTranslation::write_own_values(*this, *shape);
    return shape;
}

Json PelloraBase::shape_to_send(const Json& view) const {
    // Without an earlier answer there is nothing to compare with, so the full view goes out.
    if (!stored_ || !stored_view_) return view;
    Json shape = {{"class_type", view.value("class_type", Json())}};
    // Starts from the console's JSON, so keys that the reader does not know are sent back
    // unchanged. If only page went from "a" to "b", only page is replaced.
    for (const auto& [key, value] : stored_->items()) shape[key] = value;
    for (const auto& [key, value] : view.items()) {
        if (const auto before = stored_view_->find(key); before != stored_view_->end() && *before == value) continue;
        // The shape writes colours opaque.
        const Value field = get_value(key);
        const auto* colour = field.as<Color>();
        // A changed colour is written from the record's field, which still has its alpha.
        shape[key] = colour && value.is_string() ? Json(color_to_rgba_text(*colour)) : value;
    }
    return shape;
}

void PelloraBase::revert_to_stored() {
    // A sync that waits sends the edit once more, and its answer decides.
    if (!waiting_syncs_.empty()) return;
    const auto reader = stored_ ? create_reader() : nullptr;
    // The JSON is read into a separate reader first, so if that fails the record is untouched.
    if (!reader || !JsonFill::fill(*reader, *stored_)) return;
    log::info("The record ", _id, " shows what the console holds again");
    reader->fill(*this);
    PelloraTranslation::show_again(*this);
}

void PelloraBase::send_next_sync() {
    // Cleared first, since sync_to would otherwise put the next save back in the queue.
    syncing_ = false;
    // One that cannot even be sent gives the next its turn at once, so that none waits for an answer that never comes.
    while (!syncing_ && !waiting_syncs_.empty()) {
        const auto next = std::move(waiting_syncs_.front());
        // Removed before it runs: if this last save cannot be sent, revert_to_stored must find the
        // queue empty, or it would leave the edit in place.
        waiting_syncs_.pop_front();
        next();
    }
}

}  // namespace pellora
