#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraFile;

/// Files to fetch into the cache.
struct CacheFileRequest {
    struct Entry {
        Handle<PelloraFile> file;
        std::string url;
    };

    /// Adds the file, or gives it a new URL in its old place.
    void set_url(PelloraFile& file, std::string url);
    void merge(const CacheFileRequest& other);
    void on_next() const;
    void on_cancel() const;
    std::string debug_print() const;

    /// In the order of download.
    std::vector<Entry> url_maps;
    /// The files' sizes, in bytes.
    std::int64_t total = 0;
    /// Whether any file needs downloading.
    bool required = false;
    /// What the download dialog's two choices run.
    std::function<void()> next_callback, cancel_callback;

    /// The one that the download dialogs show; may be null.
    static inline std::shared_ptr<CacheFileRequest> active_request;
};

/// One file of a batch.
struct CacheFile {
    std::string local_url() const { return "file://" + temp_local_path; }
    bool is_exist() const;
    bool require_download() const { return !is_exist() || !is_ready_to_use; }

    std::string url, temp_local_path;
    Handle<PelloraFile> file;
    bool is_ready_to_use = false;
};

}  // namespace pellora
