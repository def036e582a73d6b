/*
 * Turns a parsed bundle into the records that `DataManager` works with. The records are moved into
 * the store, completed by the readers that have the same ids, and corrected where a value cannot
 * be shown. Scenes are then sorted and sifted, and only after that are references between records
 * pointed at the scenes that remain. The steps of `load` build on each other through the store's
 * lists and its temporary index, so their order matters.
 */
#include "model/bundle/bundle_loader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "core/core.h"
#include "model/bundle/record_index.h"
#include "model/data_manager.h"
#include "model/record_kinds.h"

namespace pellora {
namespace {

/// Of two records with one id, both get the values of the first.
template <class Record, class Reader>
void fill_list(std::string_view name, const Records<Record>& records, const Records<Reader>& readers) {
    log::debug("fill ", name, ": ", records.size());
    const IdIndex<Reader> index(readers);
    for (const auto& record : records) {
        // A record that has no reader keeps the values it came with.
        if (const PelloraBaseReader* reader = index.find(record->_id)) reader->fill(*record);
    }
}

/// A marker's size when the bundle gives none that can be drawn.
constexpr float default_marker_size = 80;

/// A negative size would turn the marker's button inside out and mirror its label.
template <class Marker>
void hold_marker_sizes(const Records<Marker>& markers) {
    for (const auto& marker : markers) {
        // Zero passes: a size of -5 becomes 80, while 0 stays 0.
        if (marker->size >= 0) continue;
        log::warning("The marker ", marker->_id, " has the size ", marker->size, "; it is drawn at the size ",
                     default_marker_size);
        marker->size = default_marker_size;
    }
}

/// Choices after the last one that has a text would be empty buttons.
void hold_choice_count(PelloraQuestion& question) {
    int given = 0;
    for (int index = 0; index < PelloraQuestion::max_choices; ++index) {
        // Counts up to the last text and not the number of texts. With texts at 0 and 2 and a
        // `choice_count` of 5, `given` is 3, so the empty choice between them stays. A count of 2
        // would be left at 2.
        if (!question.get_choice_text_by_index(index).empty()) given = index + 1;
    }
    if (question.choice_count <= given) return;
    log::warning("The question ", question._id, " has ", question.choice_count, " choices but gives ", given,
                 "; it shows ", given);
    question.choice_count = given;
}

/// Of two records with one id, both keep the first.
template <class Record>
void keep_stored(const Json& data, const char* name, const Records<Record>& records) {
    const auto list = data.find(name);
    // A list that is missing or is a plain value leaves the records without stored JSON; it does
    // not fail the load.
    if (list == data.end() || !list->is_structured()) return;
    std::unordered_map<std::string, const Json*> by_id;
    for (const Json& json : *list) {
        if (json.is_object() && json.contains("_id") && json["_id"].is_string()) {
            // The map points into `data`, which must not change while it is in use. `emplace`
            // ignores an id that is already there.
            by_id.emplace(json["_id"].get<std::string>(), &json);
        }
    }
    for (const auto& record : records) {
        if (const auto found = by_id.find(record->_id); found != by_id.end()) record->keep_as_stored(*found->second);
    }
}

}  // namespace

void BundleLoader::load() {
    take_header();
    take_lists();
    fill_records();
    // Comes after the fill, so that values written by the readers are checked too.
    hold_odd_values();
    store_.post_initialize_brandings();
    // Must come before the next two steps: `collect_renditions` reads each scene's file without a
    // check, and `next_after` needs the scenes sorted.
    validate_scenes();
    collect_renditions();
    resolve_scene_references();
    // Comes after the references are resolved; otherwise a home link without a destination would
    // be given the next scene as one.
    add_home_links();
    for (const auto& translation : store_.translations) translation->store_default();
    keep_stored_records();
    // The index serves the load only. It would not follow later changes to the lists.
    store_.index_.reset();

    store_.initialized = true;
    log::debug("post_initialize completed");
    Core::get_instance().post_init_data_manager_customizes();
}

void BundleLoader::take_header() {
    const PelloraBundle& bundle = *parsed_.bundle;
    // Shares the header with the parsed bundle. `take_lists` empties most of its `data`
    // afterwards, so records are to be read from the store.
    PelloraBundle::active_bundle = parsed_.bundle;
    Core& core = Core::get_instance();
    core.app_id = bundle.app_id;
    core.user_id = bundle.user;
    core.project_id = bundle.project;
    core.project_hash = bundle.project_hash;
    core.mode = bundle.mode;
    core.init_api();
}

void BundleLoader::take_lists() {
    PelloraBundleData& data = *parsed_.bundle->data;
    // Done before the list is moved and indexed, so that the store and the index both see the
    // outcome.
    PelloraFile::remove_unsafe(data.files);
    // From here on the records belong to the store. `tasks` is the one list that is not taken
    // over.
    store_.project = std::move(data.project);
    store_.medias = std::move(data.medias);
    store_.hotspots = std::move(data.hotspots);
    store_.links = std::move(data.links);
    store_.actions = std::move(data.actions);
    store_.meshes = std::move(data.meshes);
    store_.inputs = std::move(data.inputs);
    store_.brandings = std::move(data.brandings);
    store_.folders = std::move(data.folders);
    store_.effects = std::move(data.effects);
    store_.questions = std::move(data.questions);
    store_.translations = std::move(data.translations);
    store_.global_brandings = std::move(data.global_brandings);
    store_.files = std::move(data.files);
    // Holds the scenes dropped from the last project until now.
    store_.dropped_medias_.clear();
    // Built from the lists in their new place. Whoever changes one of these lists during the load
    // has to renew its index, as `validate_scenes` does.
    store_.index_.reset(new RecordIndex{IdIndex(store_.medias), IdIndex(store_.hotspots), IdIndex(store_.inputs),
                                        IdIndex(store_.effects), IdIndex(store_.files)});
}

// This order is also that of a hotspot's `children` and an input's `relative_inputs`.
void BundleLoader::fill_records() {
    const PelloraBundleDataReader& readers = *parsed_.reader->data;
    fill_list("medias", store_.medias, readers.medias);
    fill_list("questions", store_.questions, readers.questions);
    fill_list("effects", store_.effects, readers.effects);
    fill_list("links", store_.links, readers.links);
    fill_list("hotspots", store_.hotspots, readers.hotspots);
    fill_list("actions", store_.actions, readers.actions);
    fill_list("meshes", store_.meshes, readers.meshes);
    fill_list("inputs", store_.inputs, readers.inputs);
    fill_list("brandings", store_.brandings, readers.brandings);
    fill_list("folders", store_.folders, readers.folders);
    fill_list("translations", store_.translations, readers.translations);
    fill_list("global_brandings", store_.global_brandings, readers.global_brandings);
}

void BundleLoader::hold_odd_values() {
    hold_marker_sizes(store_.hotspots);
    hold_marker_sizes(store_.links);
    hold_marker_sizes(store_.actions);
    hold_marker_sizes(store_.meshes);
    hold_marker_sizes(store_.inputs);
    for (const auto& question : store_.questions) hold_choice_count(*question);
}

void BundleLoader::keep_stored_records() {
    if (!parsed_.document) return;
    // `at` finds its key because `ParsedBundle::parse` refuses a text without a "data" object.
    const Json& data = parsed_.document->at("data");
    keep_stored(data, "medias", store_.medias);
    keep_stored(data, "hotspots", store_.hotspots);
    keep_stored(data, "links", store_.links);
    keep_stored(data, "actions", store_.actions);
    keep_stored(data, "meshes", store_.meshes);
}

void BundleLoader::validate_scenes() {
    const bool skip_nwd = PelloraBranding::get_bool(branding_id::skip_nwd_scenes, false);
    log::debug("media validate and re-order. skip: ", skip_nwd);
    // Scenes of equal `order` stay as the bundle lists them. The binary search in `next_after`
    // relies on this sorting.
    std::ranges::stable_sort(store_.medias, {}, &PelloraMedia::order);
    // The list is emptied and refilled in the same sequence, so the scenes that are kept stay
    // sorted. The others move to `dropped_medias_`, which keeps them alive for references that
    // still name them.
    for (auto& scene : std::exchange(store_.medias, {})) {
        const bool skipped = skip_nwd && scene->file && scene->file->extension == ".nwd";
        if (skipped) log::debug("nwd file is removed");
        (scene->file && !skipped ? store_.medias : store_.dropped_medias_).push_back(std::move(scene));
    }
    // From now on a lookup by id finds only scenes that were kept, which is how `resolve` clears
    // references to the rest.
    store_.index_->medias = IdIndex(store_.medias);
}

void BundleLoader::collect_renditions() {
    std::unordered_map<std::string, std::vector<PelloraFile*>> by_parent;
    for (const auto& file : store_.files) {
        // Grouping the files once spares a walk through all files for each scene. The pointers are
        // good as long as `store_.files` holds the files.
        if (file->parent && file->rendition_id) by_parent[*file->parent].push_back(file.get());
    }
    for (const auto& scene : store_.medias) {
        if (scene->panoramic.empty()) continue;
        // A file without renditions gets an empty group here, and the loop does nothing.
        for (PelloraFile* rendition : by_parent[scene->file->_id]) {
            if (!contains(*rendition->rendition_id, scene->panoramic)) continue;
            // A rendition is streamed or downloaded as the scene's main file is, whatever its own
            // record says.
            rendition->streaming = scene->file->streaming;
            rendition->download = scene->file->download;
            scene->renditions.push_back(rendition);
        }
    }
}

// Other references, such as a hotspot's destination, may go on naming a scene that was dropped.
void BundleLoader::resolve_scene_references() {
    for (const auto& scene : store_.medias) {
        resolve(scene->destination);
        resolve(scene->question_destination);
        resolve(scene->question_destination_optional);
    }
    // Takes lists of different record types, as long as each record has a `media`. Links and
    // inputs go separately below because their destination needs care too.
    const auto resolve_scenes = [this](const auto&... lists) {
        (std::ranges::for_each(lists, [this](const auto& record) { resolve(record->media); }), ...);
    };
    resolve_scenes(store_.hotspots, store_.actions, store_.meshes, store_.translations, store_.questions);
    for (const auto& link : store_.links) resolve_with_destination(*link);
    for (const auto& input : store_.inputs) resolve_with_destination(*input);
}

void BundleLoader::add_home_links() {
    if (!PelloraBranding::get_bool(branding_id::enable_home_button, true)) return;
    for (const auto& scene : store_.medias) store_.links.push_back(PelloraLink::add_home(*scene));
}

void BundleLoader::resolve(Handle<PelloraMedia>& scene) const {
    // The old handle is used for its id only. An empty one stays empty.
    if (scene) scene = store_.find_media(scene->_id);
}

void BundleLoader::resolve_with_destination(PelloraBase& marker) const {
    // Without a scene of its own, a marker has no place in the sequence from which a next scene
    // could follow.
    if (!marker.media) return;
    resolve(marker.media);
    // Only a marker that names no destination gets the next scene. One that names a dropped scene
    // ends up with none and is not sent elsewhere.
    if (marker.destination) {
        resolve(marker.destination);
    } else if (marker.media) {
        marker.destination = next_after(*marker.media);
    }
}

// As `PelloraMedia::get_next`, but without a walk through all scenes for each marker.
PelloraMedia* BundleLoader::next_after(const PelloraMedia& scene) const {
    // Finds the first scene with a greater `order`. With the orders 1, 2, 2 and 5, both scenes of
    // order 2 lead to 5, and 5 leads round to 1. The list cannot be empty here, as the marker's
    // own scene was found in it.
    const auto later = std::ranges::upper_bound(store_.medias, scene.order, {}, &PelloraMedia::order);
    return (later == store_.medias.end() ? store_.medias.front() : *later).get();
}

}  // namespace pellora
