#include "model/data_manager.h"

#include "core/core.h"
#include "engine/assets/resources.h"
#include "interactive/store/store_layout.h"
#include "model/bundle/bundle_loader.h"
#include "model/bundle/record_index.h"
#include "model/record_kinds.h"
#include "model/records/find.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {
namespace {

template <class T>
T* find_by_id(const Records<T>& list, const IdIndex<T>* index, const std::string& id) {
    if (id.empty()) return nullptr;
    return index ? index->find(id) : find_first(list, &T::_id, id);
}

}  // namespace

DataManager::DataManager() : location(std::make_shared<PelloraBrovikLocation>()) {}

DataManager::~DataManager() {
    PelloraBundle::active_bundle.reset();
}

void DataManager::init_customizes() {
    log::debug("init_customizes");
    if (auto text = resources::load_text("Levels/bundle")) init_customizes_with_bundle(std::move(text));
}

bool DataManager::init_customizes_with_bundle(std::optional<std::string> json_string) {
    log::debug("init_customizes_with_bundle ");
    if (json_string) last_bundle_json_string = std::move(*json_string);
    PelloraBundle::raw_result = last_bundle_json_string;
    auto parsed = ParsedBundle::parse(last_bundle_json_string);
    if (!parsed) {
        log::error("The bundle is not valid: ", parsed.error());
        return false;
    }
    BundleLoader(*this, std::move(*parsed)).load();
    return true;
}

PelloraMedia* DataManager::find_media(const std::string& id) const {
    return find_by_id(medias, index_ ? &index_->medias : nullptr, id);
}

PelloraHotspot* DataManager::find_hotspot(const std::string& id) const {
    return find_by_id(hotspots, index_ ? &index_->hotspots : nullptr, id);
}

PelloraInput* DataManager::find_input(const std::string& id) const {
    return find_by_id(inputs, index_ ? &index_->inputs : nullptr, id);
}

PelloraEffect* DataManager::find_effect(const std::string& id) const {
    return find_by_id(effects, index_ ? &index_->effects : nullptr, id);
}

PelloraFile* DataManager::find_file(const std::string& id) const {
    return find_by_id(files, index_ ? &index_->files : nullptr, id);
}

void DataManager::apply_transations() {
    // What the author changed in the language shown stays.
    PelloraTranslation::take_edits(nullptr);
    apply_default_transations();
    for (const auto& translation : translations) {
        if (translation->language == Core::get_instance().language) translation->apply();
    }
}

void DataManager::apply_default_transations() {
    for (const auto& translation : translations) translation->apply_default();
}

void DataManager::change_all_media_delivery(bool streaming, bool download) {
    const auto deliver = [&](PelloraFile& file) {
        file.streaming = streaming;
        file.download = download;
    };
    for (const auto& scene : medias) {
        if (scene->file) deliver(*scene->file);
    }
    for (const auto& hotspot : hotspots) {
        if (hotspot->image && hotspot->image->element == "video") deliver(*hotspot->image);
    }
}

void DataManager::post_preload_files() {
    if (!medias.empty() && medias.front()->file) medias.front()->file->preload();
}

void DataManager::ensure_files(PelloraProject& target, std::function<void(const std::string&)> on_completed,
                               std::function<void(const DownloadProgress&)> on_progress) {
    Core& core = Core::get_instance();
    if (!core.enable_editor_mode) return;
    const CacheFileRequest request = PelloraFile::request_missing(files);
    if (!request.required) return on_completed("done");
    core.cache_file_manager->start(&target, request, {std::move(on_completed), std::move(on_progress)});
}

}  // namespace pellora
