#pragma once

#include "model/levels/level_tables.h"

namespace pellora {

class PelloraBrovikFace;
class PelloraBrovikFloor;
class PelloraBrovikLayoutable;
class PelloraBrovikLocation;
class PelloraBrovikPickable;
class PelloraBrovikProduct;
class PelloraBrovikStage;
struct DownloadProgress;
struct RecordIndex;

/// Owns the loaded project and the level tables. A load replaces the lists whole, between two frames.
class DataManager : public LevelTables {
public:
    static DataManager& get_instance() { return singleton<DataManager>(); }

    DataManager();
    ~DataManager();

    /// Set by every load.
    bool initialized = false;
    bool ready_to_initialize = false, initialize_started = false;
    std::string last_bundle_json_string;

    /// Null when the bundle names none.
    std::shared_ptr<PelloraProject> project;
    /// The scenes that have a file, by ascending `order`. The other lists are in bundle order.
    Records<PelloraMedia> medias;
    Records<PelloraHotspot> hotspots;
    Records<PelloraLink> links;
    Records<PelloraAction> actions;
    Records<PelloraMesh> meshes;
    Records<PelloraInput> inputs;
    Records<PelloraBranding> brandings, global_brandings;
    Records<PelloraFolder> folders;
    Records<PelloraFile> files;
    Records<PelloraEffect> effects;
    Records<PelloraQuestion> questions;
    Records<PelloraTranslation> translations;
    /// The steps before the viewer.
    Records<PelloraBranding> before_template_brandings;

    // The store layout; loads leave it alone.
    std::shared_ptr<PelloraBrovikLocation> location;
    Records<PelloraBrovikFloor> floors;
    Records<PelloraBrovikLayoutable> layoutables;
    Records<PelloraBrovikStage> stages;
    Records<PelloraBrovikFace> faces;
    Records<PelloraBrovikPickable> pickables;
    Records<PelloraBrovikProduct> products;
    void init_placeholder_data();

    void init() { init_levels(); }
    /// Loads the built-in project "Levels/bundle".
    void init_customizes();
    /// Makes a bundle text the project; no text stands for the last one. A text that is no bundle is logged and
    /// changes nothing: then the result is false.
    bool init_customizes_with_bundle(std::optional<std::string> json_string);

    /// The first record of its list with that id, or null.
    PelloraMedia* find_media(const std::string& id) const;
    PelloraHotspot* find_hotspot(const std::string& id) const;
    PelloraInput* find_input(const std::string& id) const;
    PelloraEffect* find_effect(const std::string& id) const;
    PelloraFile* find_file(const std::string& id) const;

    /// Gives all translated fields their values in `Core`'s language.
    void apply_transations();
    void apply_default_transations();
    /// For the files of all scenes and the videos of all hotspots.
    void change_all_media_delivery(bool streaming, bool download);
    void post_preload_files();
    /// Downloads the missing files; does nothing outside the editor.
    void ensure_files(PelloraProject& target, std::function<void(const std::string&)> on_completed,
                      std::function<void(const DownloadProgress&)> on_progress);

    /// Appends `step` to `steps` when its template has a form for this platform.
    void add_template_branding(const std::shared_ptr<PelloraBranding>& step, Records<PelloraBranding>& steps);

private:
    friend class BundleLoader;

    void post_initialize_brandings();
    void add_default_branding_if_missing(int branding_level_id);

    /// Speeds the `find_` calls up during a load. At other times anyone may change the lists, so there is none.
    std::unique_ptr<RecordIndex> index_;
    /// The scenes that validation left out; records may still refer to them.
    Records<PelloraMedia> dropped_medias_;
};

}  // namespace pellora
