#pragma once

#include "model/fwd.h"

namespace pellora {

class PelloraTask;

/// The records of a bundle, as read from its "data".
class PelloraBundleData : public Object {
public:
    std::shared_ptr<PelloraProject> project;
    Records<PelloraTask> tasks;
    Records<PelloraMedia> medias;
    Records<PelloraHotspot> hotspots;
    Records<PelloraLink> links;
    Records<PelloraAction> actions;
    Records<PelloraMesh> meshes;
    Records<PelloraInput> inputs;
    Records<PelloraBranding> brandings;
    Records<PelloraFile> files;
    Records<PelloraFolder> folders;
    Records<PelloraEffect> effects;
    Records<PelloraQuestion> questions;
    Records<PelloraTranslation> translations;
    Records<PelloraBranding> global_brandings;
};

/// A published project: one JSON text. The statics are where bundle texts come from and are handed over.
class PelloraBundle : public Object {
public:
    std::string _id, version_timestamp, version_viewer, version_app;
    /// A load moves the records on to `DataManager`.
    std::shared_ptr<PelloraBundleData> data;
    /// The ids of the owner, the project and the published app.
    std::string user, project, app_id;
    std::string package_hash, project_hash;
    std::string mode = "Production";

    /// The first ten characters of `project_hash`; empty when it is shorter.
    std::string get_user_hash() const;

    static inline const std::string bundle_cache_name = "bundle.txt";
    /// The text last handed over or applied.
    static inline std::string raw_result;
    static inline std::string bundle_hash;
    /// The header of the bundle last applied.
    static inline std::shared_ptr<PelloraBundle> active_bundle;
    /// A bundle waits for `on_update`, and must be applied before it is opened.
    static inline bool open_required = false, initialize_required = true;

    /// Loads the cached bundle. One that is rejected gives way to the packaged one; without any, the built-in one
    /// is loaded.
    static void update_offline();
    /// Applies `raw_result`.
    static bool update_with_dynamic();
    static void init_customizes();
    /// Leaves `text` for `on_update` to apply and open.
    static void hand_over(std::string text);
    /// The editor's poll, once a frame. False when a bundle was due and it could not be opened.
    static bool on_update();

    static bool cache_exist();
    static void load_from_cache();
    /// False when it cannot be written.
    static bool save_to_cache();
    /// Makes `text` the `raw_result` and saves it. A text that is no bundle is logged and changes nothing.
    static bool replace_cache(std::string text);

    /// Fetches that bundle from the CDN into the cache, for the next start.
    static void update_with_using_cache(std::string hash);
    static void update_online();
    static std::string to_url();
};

}  // namespace pellora
