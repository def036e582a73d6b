// Downloading files into the cache, and uploading new ones.

#include "core/core.h"
#include "model/console/object_data_manager.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "services/cache/cache_file_manager.h"
#include "services/network/aws_utils.h"
#include "services/network/cdn_signer.h"

namespace pellora {
namespace {

bool is_asset_bundle(const PelloraFile& file) {
    return contains(file.element, "assetbundle");
}

bool is_for_this_player(const PelloraFile& asset_bundle) {
    return asset_bundle.rendition_id == PelloraFile::asset_bundel_platform() || asset_bundle.rendition_id == "scripts";
}

/// The steps of one `add_and_upload`. It lives for as long as one of them is under way.
struct Upload : std::enable_shared_from_this<Upload> {
    void start() { store(&Upload::send_contents); }

    void send_contents() {
        if (file->contents_key.empty()) return done(Error{"The console gave the file no place in storage"});
        send(local_path, file->contents_key, &PelloraFile::contents_path, &Upload::send_thumbnail);
    }

    void send_thumbnail() {
        if (thumbnail_path.empty()) return activate();
        send(thumbnail_path, file->thumbnail_key, &PelloraFile::thumbnail_path, &Upload::activate);
    }

    void activate() {
        file->active = true;
        store(&Upload::finish);
    }

    void finish() { done(file); }

    void store(void (Upload::*next)()) {
        const auto on_stored = [self = shared_from_this(), next](std::shared_ptr<PelloraFile> stored) {
            if (stored == self->file) return self->done(Error{"The console did not store the file"});
            self->file = std::move(stored);
            (*self.*next)();
        };
        if (!file->sync(on_stored, use_publisher_credential)) done(Error{"There are no credentials for the console"});
    }

    void send(const std::string& path, const std::string& key, std::string PelloraFile::*url, void (Upload::*next)()) {
        const std::string bucket = Core::get_instance().get_s3_bucket();
        const auto on_sent = [self = shared_from_this(), bucket, key, url, next] {
            *self->file.*url = concat(Settings::get_instance().storage_url, "/", bucket, "/", key);
            (*self.*next)();
        };
        const auto on_failed = [self = shared_from_this()](const std::string& error) { self->done(Error{error}); };
        AWSUtils::get_instance().upload(path, key, bucket, on_sent, on_failed);
    }

    std::shared_ptr<PelloraFile> file;
    std::string local_path, thumbnail_path;
    bool use_publisher_credential = false;
    PelloraFile::Uploaded done;
};

}  // namespace

bool PelloraFile::download_require_for_editor() const {
    if (element == "google-poly" || (streaming && !download) || !has_safe_name() || !local_url().empty()) return false;
    if (!Core::get_instance().enable_editor_mode) return streaming;
    if (extension == ".zip") return false;
    if (is_asset_bundle(*this)) return is_for_this_player(*this);
    const bool is_video_rendition = element == "video" && !parent.value_or("").empty();
    return !is_video_rendition;
}

Records<PelloraFile> PelloraFile::get_files_to_download(const Records<PelloraFile>& raw_files) {
    if (extension != ".zip") return {share(this)};
    Records<PelloraFile> wanted;
    DataManager& store = DataManager::get_instance();
    // A copy, since `raw_files` may be the list that grows.
    for (const auto& part : Records<PelloraFile>(raw_files)) {
        if (part->parent != _id || !is_asset_bundle(*part) || !is_for_this_player(*part)) continue;
        if (part->download_require_for_editor()) {
            wanted.push_back(part);
        } else if (!store.find_file(part->_id)) {
            store.files.push_back(part);
        }
    }
    return wanted;
}

CacheFileRequest PelloraFile::get_request() {
    CacheFileRequest request{.total = std::max(size, 0), .required = download_require_for_editor()};
    request.set_url(*this, to_cdn(contents_path));
    return request;
}

CacheFileRequest PelloraFile::request_missing(const Records<PelloraFile>& files) {
    CacheFileRequest request;
    for (const auto& file : files) {
        if (!file->download_require_for_editor()) continue;
        // An upload that was cut short leaves a record with nowhere to fetch it from.
        if (file->contents_path.empty()) {
            log::warning("The file ", file->_id, " has no address to be fetched from");
            continue;
        }
        log::debug(file->_id, " : ", file->name);
        request.merge(file->get_request());
    }
    return request;
}

void PelloraFile::sign(const Records<PelloraFile>& files, std::function<void()> done) {
    std::vector<PelloraFile*> records;
    for (const auto& file : files) records.push_back(file.get());
    CdnSigner::get_instance().update_cdn_certificates(records, std::move(done));
}

void PelloraFile::download_files_is_missing(const Records<PelloraFile>& raw_files, std::function<void()> on_nomissing,
                                            std::function<void()> on_completed,
                                            std::function<void(const DownloadProgress&)> on_progress) {
    const auto wanted = get_files_to_download(raw_files);
    if (wanted.empty()) {
        if (on_nomissing) on_nomissing();
        return;
    }
    sign(wanted, while_alive(this, [this, wanted, on_completed, on_progress] {
             const CacheFileRequest request = request_missing(wanted);
             if (!request.required) return;
             const auto completed = [on_completed](const std::string&) {
                 if (on_completed) on_completed();
             };
             Core::get_instance().cache_file_manager->start(this, request, {completed, on_progress});
         }));
}

void PelloraFile::add_and_upload(const std::string& file_name, const std::string& local_path, Uploaded after_callback,
                                 std::shared_ptr<PelloraFile> file, const std::string& thumbnail_path,
                                 bool use_publisher_credential) {
    const auto upload = std::make_shared<Upload>();
    upload->done = [file_name, after_callback](Result<std::shared_ptr<PelloraFile>> result) {
        if (!result) log::warning("Cannot upload ", file_name, ": ", result.error());
        if (after_callback) after_callback(std::move(result));
    };
    std::error_code error;
    const auto length = std::filesystem::file_size(local_path, error);
    if (error) return upload->done(Error{error.message()});

    upload->file = file ? std::move(file) : std::make_shared<PelloraFile>();
    upload->file->name = file_name;
    upload->file->size = static_cast<int>(std::min<std::uintmax_t>(length, std::numeric_limits<int>::max()));
    upload->local_path = local_path;
    upload->thumbnail_path = thumbnail_path;
    upload->use_publisher_credential = use_publisher_credential;
    upload->start();
}

bool PelloraFile::sync(Stored after_callback, bool use_publisher_credential) {
    return ObjectDataManager::get_instance().sync(share(this), std::move(after_callback), false,
                                                  use_publisher_credential);
}

}  // namespace pellora
