#include "model/console/project.h"

#include <algorithm>

#include "core/config_manager.h"
#include "core/core.h"
#include "core/files/file_io_local.h"
#include "engine/assets/resources.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/graphic.h"
#include "model/bundle/parsed_bundle.h"
#include "model/files/file.h"
#include "player/scene/media.h"
#include "screens/grid/grid_cell.h"
#include "services/cache/cache_file_manager.h"
#include "services/loaders/extensions.h"
#include "services/network/api_manager.h"

namespace pellora {

REFLECT(PelloraProject, PelloraBase, FIELD(user), FIELD(app_product_name), FIELD(app_icon), FIELD(app_icon_thumbnail),
        FIELD(language), FIELD(dirty), FIELD(updatedAt), FIELD(order));

namespace {

/// An uploaded icon's name is a prefix and its hash, each of this many letters or digits, then "_" and anything.
constexpr std::size_t icon_hash_length = 10;

std::string file_name_of(const std::string& url) {
    return url.substr(url.rfind('/') + 1);
}

}  // namespace

PelloraProject::IconUrl::IconUrl(std::string icon_url) : url(std::move(icon_url)) {
    const std::string name = file_name_of(url);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) extension = name.substr(dot);
    const auto stem_end = std::ranges::find_if_not(name, [](unsigned char c) { return std::isalnum(c); });
    if (stem_end - name.begin() == 2 * icon_hash_length && stem_end != name.end() && *stem_end == '_') {
        file_hash = name.substr(icon_hash_length, icon_hash_length);
    }
}

bool PelloraProject::IconUrl::is_default() const {
    return url.empty() || file_name_of(url) == "app_icon.png";
}

std::string PelloraProject::IconUrl::local_path() const {
    PelloraFile cached;
    cached.hash = file_hash;
    cached.extension = extension;
    return cached.is_sdcard_path_available() || cached.is_copied_path_available() ? cached.get_available_path() : "";
}

void PelloraProject::init_cell(int index, SceneObject* grid_parent) {
    if (!grid_cell && grid_parent) grid_cell = std::make_shared<PelloraProjectCell>(index, *this, *grid_parent);
}

void PelloraProject::assign_image(RawImage& target, std::function<void(RawImage&)> callback) const {
    auto done = while_alive(&target, [&target, callback] {
        if (callback) callback(target);
    });
    if (const IconUrl locator(app_icon); !locator.is_default()) {
        if (const std::string path = locator.local_path(); !path.empty()) {
            return RawImageExtension::load_from_url(target, "file://" + path, done);
        }
        if (!ConfigManager::get_instance().offline()) {
            return RawImageExtension::load_from_url(target, Core::get_instance().to_cdn(app_icon), done);
        }
    }
    target.texture = resources::load<Texture>("Textures/nofilter/app_icon");
    done();
}

void PelloraProject::update_bundle(std::function<void()> on_success, bool open_after_ensure) {
    if (ConfigManager::get_instance().offline()) {
        // A project that was listed online has its stored bundle, if any, under the usual name.
        const std::string path = external_bundle_path.empty() ? stored_bundle_name() : external_bundle_path;
        auto text = file_io_local::get_instance().ReadText(path);
        if (!text) return log::warning("The project \"", app_product_name, "\" is not stored on this device");
        return PelloraBundle::hand_over(std::move(*text));
    }
    updating = Core::get_instance().has_api_auth();
    if (!updating) return;
    const auto on_reply = [this, on_success, open_after_ensure](const std::optional<std::string>& reply) {
        updating = reply && store_bundle(*reply);
        if (updating) ensure_files_and_open(*reply, on_success, open_after_ensure);
    };
    ApiManager::get_instance().post("api/bundle/get_latest", {{"project_id", _id}, {"project_user_id", user}},
                                    while_alive(this, on_reply));
}

std::string PelloraProject::stored_bundle_name() const {
    const std::string name = "bundle_" + hash + ".txt";
    return files::is_plain_name(name) ? name : "";
}

bool PelloraProject::store_bundle(const std::string& bundle_text) {
    if (stored_bundle_name().empty()) {
        log::error("The project ", _id, " is refused for its hash \"", hash, "\"");
        return false;
    }
    const auto parsed = ParsedBundle::parse(bundle_text);
    if (!parsed) {
        log::error("The console's bundle is not valid: ", parsed.error());
        return false;
    }
    // Opened, it would leave the author waiting for a first scene that never comes.
    if (std::ranges::none_of(parsed->bundle->data->medias, [](const auto& scene) { return scene && scene->active; })) {
        log::error("The console's bundle holds no scene to open");
        return false;
    }
    bundle_string = bundle_text;
    const auto written = file_io_local::get_instance().WriteText(stored_bundle_name(), bundle_text);
    if (!written) log::warning("Cannot store the bundle: ", written.error());
    return true;
}

bool PelloraProject::take_files(const std::string& bundle_text) {
    auto listed = ParsedBundle::parse_files(bundle_text);
    if (!listed) {
        log::error("The bundle is not valid: ", listed.error());
        return false;
    }
    files = std::move(*listed);
    PelloraFile::remove_unsafe(files);
    return true;
}

void PelloraProject::ensure_files_and_open(std::string bundle_text, std::function<void()> on_success,
                                           bool open_after_ensure) {
    log::debug("ensure_files_and_open ");
    updating = take_files(bundle_text);
    if (!updating) return;
    const auto finish = [this, text = std::move(bundle_text), on_success, open_after_ensure](bool complete) {
        updating = false;
        latest_download_progress.reset();
        const auto kept = share(this);
        if (complete && on_success) on_success();
        if (open_after_ensure && (complete || !Core::get_instance().enable_editor_mode)) open(text);
    };
    ensure_files([finish](const std::string&) { finish(true); }, [finish] { finish(false); });
}

void PelloraProject::open(const std::string& bundle_text) const {
    ConfigManager::get_instance().init([bundle_text] { PelloraBundle::hand_over(bundle_text); }, hash);
}

void PelloraProject::ensure_files(std::function<void(const std::string&)> on_completed,
                                  std::function<void()> on_failed) {
    const auto failed = while_alive(this, [on_failed](const auto&...) {
        if (on_failed) on_failed();
    });
    PelloraFile::sign(
        files, while_alive(this, [this, on_completed, failed] {
            const CacheFileRequest request = ensure_files_request();
            if (!request.required) return on_completed("request is not required");
            Core::get_instance().cache_file_manager->start(
                this, request,
                {.on_completed = while_alive(this, on_completed), .on_failed = failed, .on_canceled = failed});
        }));
}

CacheFileRequest PelloraProject::ensure_files_request() const {
    return PelloraFile::request_missing(files);
}

bool PelloraProject::ensure_offline_play() {
    const auto text = file_io_local::get_instance().ReadText(external_bundle_path);
    if (!text || !take_files(*text)) return true;
    for (const auto& missing : ensure_files_request().url_maps)
        log::debug("+--- ", missing.file->name, " is not ready");
    return true;
}

}  // namespace pellora
