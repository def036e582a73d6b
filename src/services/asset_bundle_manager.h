#pragma once

#include <map>

#include "core/prelude.h"

namespace engine {
class AssetBundle;
}

namespace pellora {

/// The packages of 3D content that file records have loaded, by file path.
class AssetBundleManager {
public:
    static AssetBundleManager& get_instance() { return singleton<AssetBundleManager>(); }

    /// Loads the file anew, in place of an earlier bundle from that path. Null, and logged, when it is no bundle.
    std::shared_ptr<AssetBundle> load_from_file(const std::string& path);
    /// Copies the project's asset bundles out of the application package, one after the other.
    void unpack(std::function<void()> final_callback);

    // Nothing is ever loaded ahead of its record, so there is nothing to prepare or to hand out.
    void init() {}
    bool is_available(const std::string& path) const { return false; }
    bool need_unpack() const { return false; }
    SceneObject* load_object(const std::string& path) const { return nullptr; }

    /// An entry is null when its file could not be loaded.
    std::map<std::string, std::shared_ptr<AssetBundle>> asset_bundles;
};

}  // namespace pellora
