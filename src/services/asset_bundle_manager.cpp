#include "services/asset_bundle_manager.h"

#include "engine/models/asset_bundle.h"
#include "model/data_manager.h"
#include "model/files/file.h"

namespace pellora {
namespace {

/// Goes on from `index`, so that a file that cannot be copied is not tried forever.
void unpack_from(std::size_t index, std::function<void()> final_callback) {
    const auto& files = DataManager::get_instance().files;
    for (; index < files.size(); ++index) {
        const PelloraFile& file = *files[index];
        if (file.element != "assetbundle" && file.element != "assetbundle_scenes") continue;
        if (file.is_copied_path_available()) continue;
        log::debug("unpack: ", file.get_short_name());
        return file.copy_from_apk([=] { unpack_from(index + 1, final_callback); });
    }
    if (final_callback) final_callback();
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundleManager::load_from_file(const std::string& path) {
    log::debug("load_from_file: ", path);
    asset_bundles.erase(path);
    const auto bundle = AssetBundle::load(path);
    if (!bundle) log::error("Cannot load the 3D package ", path, ": ", bundle.error());
    return asset_bundles[path] = bundle ? *bundle : nullptr;
}

void AssetBundleManager::unpack(std::function<void()> final_callback) {
    unpack_from(0, std::move(final_callback));
}

}  // namespace pellora
