// The names of a file, and the places where it may be.

#include "model/files/file.h"

#include "analytics/usage_signal.h"
#include "core/core.h"
#include "core/files/file_io_local.h"
#include "engine/assets/resources.h"
#include "engine/net/url.h"
#include "engine/reflect/reflect.h"
#include "model/branding/branding.h"
#include "services/asset_bundle_manager.h"

namespace pellora {

REFLECT(PelloraFile, Object, FIELD(_id), FIELD(active), FIELD(hash), FIELD(name), FIELD(safe_name),
        FIELD(contents_path), FIELD(thumbnail_path), FIELD(preview_path), FIELD(element), FIELD(extension), FIELD(size),
        FIELD(file_type), FIELD(last_modified), FIELD(streaming), FIELD(download), FIELD(parent), FIELD(rendition_id),
        FIELD(width), FIELD(height), FIELD(bitrate), FIELD(duration), FIELD(format), FIELD(video_format),
        FIELD(video_profile), FIELD(resolution_video), FIELD(external_download_url), FIELD(external_streaming_url),
        FIELD(contents_key), FIELD(thumbnail_key), FIELD(preview_key), FIELD(parent_media));

namespace {

constexpr int largest_playable_in_package = 1'000'000'000;

std::string without(const std::string& text, const std::string& part) {
    return part.empty() ? text : replace_all(text, part, "");
}

/// Beside "content/x/clip.mp4" the CDN keeps the renditions in "movie/x/clip/".
std::string rendition_folder(const std::string& contents_path) {
    std::string folder =
        PelloraFile::replace_cdn_domain(without(contents_path, files::Path(contents_path).extension()) + "/");
    const Settings& settings = Settings::get_instance();
    for (const std::string& host : {settings.cdn_url, settings.development_cdn_url}) {
        if (!host.empty()) folder = replace_all(folder, host + "/content/", host + "/movie/");
    }
    return folder;
}

}  // namespace

bool PelloraFile::has_safe_name() const {
    const std::string short_name = get_short_name();
    const bool names_bundle =
        short_name == "bundle.txt" || (short_name.starts_with("bundle_") && short_name.ends_with(".txt"));
    return files::is_plain_name(short_name) && !names_bundle;
}

void PelloraFile::remove_unsafe(Records<PelloraFile>& files) {
    std::erase_if(files, [](const auto& file) {
        if (file->has_safe_name() || file->get_short_name().empty()) return false;
        log::error("The file ", file->_id, " is refused for its name \"", file->get_short_name(), "\"");
        return true;
    });
}

std::string PelloraFile::get_short_name() const {
    return extension == "undefined" ? hash : hash + extension;
}

std::string PelloraFile::get_safe_name() const {
    return hash + "_" + (safe_name.empty() ? name : safe_name);
}

std::string PelloraFile::get_safe_basename() const {
    return without(get_safe_name(), extension);
}

std::string PelloraFile::resource_path() const {
    return has_safe_name() ? "files/nofilter/" + hash : "";
}

std::string PelloraFile::path_in(const std::string& folder) const {
    return folder.empty() || !has_safe_name() ? "" : (files::Path(folder) / get_short_name()).string();
}

std::string PelloraFile::get_sdcard_path() const {
    return path_in(Core::get_instance().sdcard_files_path);
}

std::string PelloraFile::get_copied_path() const {
    return path_in(Core::get_instance().persistent_data_path);
}

std::string PelloraFile::get_streaming_path() const {
    return path_in(Core::get_instance().streaming_assets_path);
}

std::string PelloraFile::asset_bundle_path() const {
    return to_lower(path_in("Assets/customize/Resources/files/nofilter"));
}

std::string PelloraFile::get_external_storage_path() const {
    if (!has_safe_name()) return "";
    const file_io_local& storage = file_io_local::get_instance();
    const std::string& app_id = Core::get_instance().app_id;
    const auto root = files::Path(storage.get_external_storage_path()) / (files::is_plain_name(app_id) ? app_id : "");

    std::string media_root = PelloraBranding::get_text(branding_id::external_media_root, false);
    if (media_root.empty()) media_root = root;
    if (const auto config = storage.ReadText(root / "config.txt")) {
        if (const std::string configured = join(split_lines(*config), ""); !configured.empty()) media_root = configured;
    }
    log::debug("Pellora final_media_root_path:", media_root);
    return "file://" + path_in(media_root);
}

std::string PelloraFile::get_apk_path() {
    return without(without(Core::get_instance().streaming_assets_path, "jar:file:"), "!/assets");
}

std::string PelloraFile::get_streaming_path(std::string_view rendition, const std::string& external_path) const {
    if (rendition == "original") return to_cdn(contents_path);
    if (rendition == "external") return to_cdn(external_path);
    return to_cdn(rendition_folder(contents_path) + (rendition == "safe" ? "hls_2M.m3u8" : "hls_12M_2048-1536.m3u8"));
}

std::string PelloraFile::get_video_path(std::string_view rendition) const {
    if (is_sdcard_path_available()) return get_sdcard_path();
    if (Core::get_instance().has_external_storage()) {
        const std::string external = get_external_storage_path();
        if (files::is_file(url::file_path(external).value_or(""))) return external;
    }
    if (is_should_be_extract() || is_copied_path_available()) return "file://" + get_copied_path();
    if (streaming) return get_streaming_path(rendition, external_streaming_url);
    return has_safe_name() ? get_short_name() : "";
}

std::string PelloraFile::to_cdn(const std::string& path) {
    return Core::get_instance().to_cdn(path);
}

std::string PelloraFile::replace_cdn_domain(const std::string& path) {
    return Core::get_instance().replace_cdn_domain(path);
}

bool PelloraFile::is_available_at(const std::string& path, bool check_file_size) const {
    return files::is_file(path) && (!check_file_size || element != "video" || chesk_file_size(path));
}

bool PelloraFile::is_sdcard_path_available(bool check_file_size) const {
    return is_available_at(get_sdcard_path(), check_file_size);
}

bool PelloraFile::is_copied_path_available(bool check_file_size) const {
    return is_available_at(get_copied_path(), check_file_size);
}

std::string PelloraFile::get_available_path() const {
    if (is_sdcard_path_available()) return get_sdcard_path();
    return is_copied_path_available() ? get_copied_path() : get_streaming_path();
}

std::string PelloraFile::local_url() const {
    return is_sdcard_path_available() || is_copied_path_available() ? "file://" + get_available_path() : "";
}

bool PelloraFile::is_asset_bundle_available() const {
    return AssetBundleManager::get_instance().is_available(asset_bundle_path());
}

bool PelloraFile::is_should_be_extract() const {
    return size > largest_playable_in_package;
}

void PelloraFile::ensure_existence() {
    if (!files::is_file(get_streaming_path()) && !resources::find_file(resource_path())) streaming = true;
}

bool PelloraFile::chesk_file_size(const std::string& local_path) const {
    std::error_code error;
    const auto length = static_cast<std::int64_t>(std::filesystem::file_size(local_path, error));
    if (error) return false;
    if (length > 0 && length >= size) return true;
    std::filesystem::remove(local_path, error);
    PelloraSignal::get_instance().on(
        length == 0 ? "previewer error: zero byte file found" : "previewer error: smaller file found", local_path);
    return false;
}

bool PelloraFile::delete_copy() const {
    log::debug("Delete file");
    std::error_code error;
    return is_copied_path_available() && std::filesystem::remove(get_copied_path(), error);
}

}  // namespace pellora
