#pragma once

#include "model/records/base.h"

namespace pellora {

struct CacheFileRequest;

/// A project of the console: an entry of the editor's list, and the "project" of a bundle.
class PelloraProject : public PelloraBase {
public:
    /// Where a project's icon may be cached.
    struct IconUrl {
        explicit IconUrl(std::string icon_url);

        bool is_default() const;
        /// Of the cached copy; empty when there is none.
        std::string local_path() const;

        std::string url, file_hash, extension;
    };

    /// The id of its owner.
    std::string user;
    std::string app_product_name;
    /// Storage URLs.
    std::string app_icon, app_icon_thumbnail;
    /// The stored bundle that it was read from. Never taken from JSON.
    std::string external_bundle_path;
    std::string language;
    /// The console's marks of change.
    bool dirty = false;
    std::string updatedAt;
    int order = 10000;

    /// From `update_bundle` until its files are there or something has failed.
    bool updating = false;
    std::string bundle_string;
    /// Of the bundle in hand.
    Records<PelloraFile> files;

    void init_cell(int index, SceneObject* grid_parent) override;
    void assign_image(RawImage& target, std::function<void(RawImage&)> callback = {}) const;

    /// Fetches and stores the latest bundle, then goes on as `ensure_files_and_open`. Offline, it opens the stored
    /// one instead, without `on_success`.
    void update_bundle(std::function<void()> on_success, bool open_after_ensure);
    /// Downloads what the bundle's files lack. When that fails `on_success` does not run, and only outside the editor
    /// is the project still opened.
    void ensure_files_and_open(std::string bundle_text, std::function<void()> on_success, bool open_after_ensure);
    /// Signs and downloads what `files` lack. `on_failed` also hears of a cancellation.
    void ensure_files(std::function<void(const std::string&)> on_completed, std::function<void()> on_failed = {});
    CacheFileRequest ensure_files_request() const;
    /// Logs the files that the stored bundle lacks. Always true: a project is listed, ready or not.
    bool ensure_offline_play();

private:
    bool take_files(const std::string& bundle_text);
    /// Empty when the hash would lead out of the folder.
    std::string stored_bundle_name() const;
    /// False for what must not be opened.
    bool store_bundle(const std::string& bundle_text);
    void open(const std::string& bundle_text) const;
};

}  // namespace pellora
