#pragma once

#include "model/records/downloadable.h"

namespace engine {
class AssetBundle;
}

namespace pellora {

struct CacheFileRequest;
struct VideoOptions;

/// One file of a project. Its content is taken from the first place that has it: the SD card, the copy in the data
/// folder, the package, the CDN.
class PelloraFile : public PelloraDownloadable {
public:
    using ImageCallback = std::function<void(RawImage&)>;
    using ObjectCallback = std::function<void(SceneObject&)>;
    using Stored = std::function<void(std::shared_ptr<PelloraFile>)>;
    using Uploaded = std::function<void(Result<std::shared_ptr<PelloraFile>>)>;

    std::string _id;
    bool active = true;
    /// The stem of every local name.
    std::string hash;
    std::string name, safe_name;
    /// Storage URLs.
    std::string contents_path, thumbnail_path, preview_path;
    /// "image", "video", "assetbundle", "assetbundle_scenes", "google-poly", ...
    std::string element;
    /// With its dot; the console may send "undefined".
    std::string extension;
    /// In bytes.
    int size = -1;
    std::string file_type;
    int last_modified = -1;
    /// Not packaged: it comes from the CDN, and with `download` may be kept for offline use.
    bool streaming = false, download = true;
    /// The id of the video or 3D package that it is a rendition of, and which one it is.
    std::optional<std::string> parent, rendition_id;
    int width = 0, height = 0, bitrate = 0;
    float duration = 0;
    std::optional<std::string> format, video_format, video_profile;
    std::string resolution_video = "best";
    std::string external_download_url, external_streaming_url;
    /// Object-storage keys, given by the console.
    std::string contents_key, thumbnail_key, preview_key;
    std::string parent_media;

    /// Of a 3D package, after `load_asset_bundles`.
    std::shared_ptr<AssetBundle> asset_bundle, asset_bundle_scenes;

    // Names and paths. A file without `has_safe_name` has no local paths: they are empty.

    /// Whether hash and extension name an entry of a folder, and not a stored bundle.
    bool has_safe_name() const;
    /// Drops, and logs, the files whose names would lead elsewhere.
    static void remove_unsafe(Records<PelloraFile>& files);
    std::string get_short_name() const;
    std::string get_short_name_without_extension() const { return hash; }
    std::string get_safe_name() const;
    std::string get_safe_basename() const;
    std::string resource_path() const;
    /// Also empty without an SD card.
    std::string get_sdcard_path() const;
    std::string get_copied_path() const;
    /// Among the packaged assets.
    std::string get_streaming_path() const;
    std::string asset_bundle_path() const;
    /// A file URL below the project's media root on external storage.
    std::string get_external_storage_path() const;
    static std::string get_apk_path();
    static std::string asset_bundel_platform() { return "android"; }

    /// The URL of a video rendition.
    std::string get_streaming_path(std::string_view rendition, const std::string& external_path) const;
    /// What the video player is to open: on the SD card, below the external media root of a project that has one,
    /// in the data folder, on the CDN or in the package.
    std::string get_video_path(std::string_view rendition) const;
    static std::string to_cdn(const std::string& path);
    static std::string replace_cdn_domain(const std::string& path);

    // Availability

    /// With `check_file_size`, a video must also pass `chesk_file_size`.
    bool is_sdcard_path_available(bool check_file_size = false) const;
    bool is_copied_path_available(bool check_file_size = false) const;
    std::string get_available_path() const;
    bool is_asset_bundle_available() const;
    /// Too large to be played from within the package.
    bool is_should_be_extract() const;
    bool is_external_hosted() const { return !external_download_url.empty() && resolution_video == "external"; }
    /// Makes the file `streaming` when the package lacks it.
    void ensure_existence();
    /// Deletes a local copy that is empty or too short, and then returns false.
    bool chesk_file_size(const std::string& local_path) const;
    /// Removes the copy in the data folder; false when there was none.
    bool delete_copy() const;
    void copy_from_apk(std::function<void()> callback) const;

    // Content. A callback runs when the content is there, at once or in a later frame, unless its target is gone.

    void assign_image(RawImage& target, ImageCallback callback = {}) const;
    /// Onto the object's material. Without a callback the material's colour becomes white.
    void assign_image(SceneObject& target, ObjectCallback callback = {}, const std::string& channel = {}) const;
    /// `channel` names a uniform; empty for the main texture.
    static void assign_image_to_texture(SceneObject& target, std::shared_ptr<Texture> texture,
                                        const std::string& channel = {});
    /// `rendition` is "best", "safe", "original" or "external".
    void assign_video(SceneObject& target, ObjectCallback callback, std::string_view rendition,
                      const VideoOptions& options) const;
    void assign_audio(AudioSource& source) const;
    /// Plays `clip` unless the source has it already; null stops the source.
    static void assign_audio_callback(AudioSource& source, std::shared_ptr<AudioClip> clip);
    void assign_text(std::function<void(const std::string&)> callback) const;
    /// Plays a packaged sound once.
    void play_audio() const;

    /// Null when the package lacks the file.
    std::shared_ptr<Texture> resource_load_as_texture_2d(bool use_caching = false) const;
    std::shared_ptr<AudioClip> resource_load_as_audio_clip() const;
    /// Both fill the cache of packaged pictures. `callback` gets `index` + 1.
    void preload() const;
    void preload_async(std::function<void(int)> callback, int index) const;

    // 3D content

    void load_asset_bundles();
    std::shared_ptr<AssetBundle> load_asset_bundle() const;
    /// Of the loaded `asset_bundle`: its first OBJ model, else its first FBX model, else its first.
    std::string default_asset_name() const;
    /// Builds a model with the components it carries; null, and logged, when that fails.
    SceneObject* instantiate_asset(AssetBundle& bundle, const std::string& asset_name, SceneObject* target) const;
    SceneObject* instantiate_gameobject() const;
    void assign_gameobject(SceneObject& target, ObjectCallback callback = {}) const;
    /// An empty `asset_name` takes the first model of the bundle.
    void assign_assetbundle(SceneObject& target, std::string asset_name = {});
    void assign_google_poly(ObjectCallback callback);
    void assign_google_poly_faild_callback() {}

    // Transfer

    bool download_require_for_editor() const;
    /// This file, or for a 3D package those of its asset bundles among `raw_files` that are missing.
    Records<PelloraFile> get_files_to_download(const Records<PelloraFile>& raw_files);
    CacheFileRequest get_request();
    /// Has the URLs of `files` signed, then calls `done`.
    static void sign(const Records<PelloraFile>& files, std::function<void()> done);
    /// One request for those of `files` that must be downloaded.
    static CacheFileRequest request_missing(const Records<PelloraFile>& files);
    /// No callback runs when the files are all there already, or when a download fails.
    void download_files_is_missing(const Records<PelloraFile>& raw_files, std::function<void()> on_nomissing,
                                   std::function<void()> on_completed,
                                   std::function<void(const DownloadProgress&)> on_progress = {});

    /// Creates the record on the console (from `file`, when given), uploads the content and records where it lies.
    /// `after_callback` runs exactly once, with the stored record or the failure.
    static void add_and_upload(const std::string& file_name, const std::string& local_path, Uploaded after_callback,
                               std::shared_ptr<PelloraFile> file = nullptr, const std::string& thumbnail_path = {},
                               bool use_publisher_credential = false);
    /// As `ObjectDataManager::sync`.
    bool sync(Stored after_callback, bool use_publisher_credential = false);

private:
    std::string path_in(const std::string& folder) const;
    bool is_available_at(const std::string& path, bool check_file_size) const;
    /// The URL of the SD-card copy or else of the one in the data folder; empty when there is neither.
    std::string local_url() const;
};

}  // namespace pellora
