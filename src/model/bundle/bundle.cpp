/*
 * Moves the text of a bundle between the network, the cache file, the packaged copy and
 * `DataManager`. `raw_result` is the meeting point: loading the cache or handing a text over fills
 * it, and `update_with_dynamic` applies it. A fetch only replaces the cache and then sets
 * `ready_to_initialize`; applying is left to `init_customizes`. The editor goes through
 * `hand_over` and `on_update` instead, linked by the two flags.
 */
#include "model/bundle/bundle.h"

#include "core/config_manager.h"
#include "core/core.h"
#include "core/files/file_io_local.h"
#include "core/utils/date_utils.h"
#include "engine/net/network.h"
#include "model/bundle/parsed_bundle.h"
#include "model/data_manager.h"
#include "services/network/http_task.h"

namespace pellora {
namespace {

constexpr std::size_t user_hash_length = 10;

bool replace_cache_by_package() {
    const auto packaged = files::Path(Core::get_instance().streaming_assets_path) / PelloraBundle::bundle_cache_name;
    auto text = file_io_local::get_instance().ReadText(packaged);
    if (!text || !DataManager::get_instance().init_customizes_with_bundle(std::move(*text))) return false;
    // Writes `raw_result`, as `text` has been moved away; this counts on a successful load having
    // left the applied text there.
    PelloraBundle::save_to_cache();
    return true;
}

}  // namespace

std::string PelloraBundle::get_user_hash() const {
    return project_hash.size() < user_hash_length ? "" : project_hash.substr(0, user_hash_length);
}

void PelloraBundle::update_offline() {
    if (cache_exist()) {
        log::debug("cache_exist");
        load_from_cache();
        // The packaged bundle is read only when the cached one is rejected.
        if (update_with_dynamic() || replace_cache_by_package()) return;
    }
    log::debug("no cache and no streaming ");
    DataManager::get_instance().init_customizes();
    open_required = true;
    // The built-in project is already in `DataManager`, so `on_update` must only open it. Applying
    // `raw_result` here would bring back a text that was just refused.
    initialize_required = false;
}

bool PelloraBundle::update_with_dynamic() {
    return DataManager::get_instance().init_customizes_with_bundle(raw_result);
}

void PelloraBundle::init_customizes() {
    if (ConfigManager::get_instance().offline()) {
        update_offline();
    } else {
        update_with_dynamic();
    }
}

// A second call before the next `on_update` replaces the first text.
void PelloraBundle::hand_over(std::string text) {
    raw_result = std::move(text);
    open_required = initialize_required = true;
}

bool PelloraBundle::on_update() {
    // Cleared before the attempt, so that a bundle that fails is reported once and not tried again
    // in each frame.
    if (!std::exchange(open_required, false)) return true;
    if (initialize_required && !update_with_dynamic()) return false;
    // A bundle can be valid and still end up here, since the load drops scenes without a file.
    if (DataManager::get_instance().medias.empty()) {
        log::error("The project has no scene that can be shown");
        return false;
    }
    Core::get_instance().to_home(false);
    return true;
}

bool PelloraBundle::cache_exist() {
    return file_io_local::get_instance().Exists(bundle_cache_name);
}

void PelloraBundle::load_from_cache() {
    auto text = file_io_local::get_instance().ReadText(bundle_cache_name);
    if (!text) log::warning("Cannot read the cached bundle: ", text.error());
    // A failed read empties `raw_result`, so that an older text is not applied in place of the
    // cached one.
    raw_result = text ? std::move(*text) : "";
}

bool PelloraBundle::replace_cache(std::string text) {
    // Parsed only as a check, before the old text and the old cache are given up.
    if (const auto parsed = ParsedBundle::parse(text); !parsed) {
        log::error("The bundle is not valid: ", parsed.error());
        return false;
    }
    raw_result = std::move(text);
    return save_to_cache();
}

bool PelloraBundle::save_to_cache() {
    const auto written = file_io_local::get_instance().WriteText(bundle_cache_name, raw_result);
    if (!written) log::warning("Cannot cache the bundle: ", written.error());
    return static_cast<bool>(written);
}

void PelloraBundle::update_with_using_cache(std::string hash) {
    bundle_hash = std::move(hash);
    if (network::reachability() != network::Reachability::None) {
        update_online();
    } else {
        update_offline();
    }
}

void PelloraBundle::update_online() {
    HttpTask::get_async(to_url(), [](Result<std::string> reply) {
        if (reply) {
            log::debug("save_to_cache: dynamic ");
            replace_cache(std::move(*reply));
        } else {
            log::warning("Cannot fetch the bundle: ", reply.error());
        }
        // Set after a failure too, or a start without a reply would wait forever.
        DataManager::get_instance().ready_to_initialize = true;
    });
}

std::string PelloraBundle::to_url() {
    // The query only defeats caches.
    return concat(Core::get_instance().get_cdn_url(), "/bundles/", bundle_hash, "?",
                  DateUtils::to_safe_string(DateUtils::utc_now()));
}

}  // namespace pellora
