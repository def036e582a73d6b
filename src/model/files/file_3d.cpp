// The 3D content of a file.

#include "engine/models/asset_bundle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "interactive/carried_components.h"
#include "interactive/poly_manager.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "services/asset_bundle_manager.h"

namespace pellora {

void PelloraFile::load_asset_bundles() {
    log::debug("load_asset_bundles() _id:", _id);
    const auto load_once = [&](std::shared_ptr<AssetBundle>& bundle, std::string_view kind) {
        const auto& files = DataManager::get_instance().files;
        const auto found = std::ranges::find_if(files, [&](const auto& file) {
            return file->parent == _id && file->element == kind &&
                   contains(file->rendition_id.value_or(""), asset_bundel_platform());
        });
        if (!bundle && found != files.end()) bundle = (*found)->load_asset_bundle();
    };
    load_once(asset_bundle, "assetbundle");
    load_once(asset_bundle_scenes, "assetbundle_scenes");
}

std::shared_ptr<AssetBundle> PelloraFile::load_asset_bundle() const {
    const std::string path = get_available_path();
    log::debug("get_available_path() :", path);
    return AssetBundleManager::get_instance().load_from_file(path);
}

std::string PelloraFile::default_asset_name() const {
    const auto& names = asset_bundle->asset_names();
    for (const char* extension : {".obj", ".fbx"}) {
        const auto found = std::ranges::find_if(names, [&](auto& name) { return to_lower(name).ends_with(extension); });
        if (found != names.end()) return *found;
    }
    return names.front();
}

SceneObject* PelloraFile::instantiate_asset(AssetBundle& bundle, const std::string& asset_name,
                                            SceneObject* target) const {
    SceneObject* root = nullptr;
    scenes::build_then_awake([&] {
        const auto built = bundle.instantiate(asset_name, target);
        if (!built) return log::error("The 3D package ", name, ": ", built.error());
        root = *built;
        add_carried_components(*root, bundle);
    });
    return root;
}

SceneObject* PelloraFile::instantiate_gameobject() const {
    const auto recipe = resources::load<Template>(resource_path());
    return recipe ? &recipe->instantiate() : nullptr;
}

void PelloraFile::assign_gameobject(SceneObject& target, ObjectCallback callback) const {
    if (SceneObject* instance = instantiate_gameobject()) instance->set_parent(&target);
    if (callback) callback(target);
}

void PelloraFile::assign_assetbundle(SceneObject& target, std::string asset_name) {
    load_asset_bundles();
    if (!asset_bundle) return;
    if (asset_name.empty()) asset_name = default_asset_name();
    for (const std::string& listed : asset_bundle->asset_names()) log::debug("asset name: ", listed);
    log::debug("name:", name, ": ", asset_name);
    instantiate_asset(*asset_bundle, asset_name, &target);
}

void PelloraFile::assign_google_poly(ObjectCallback callback) {
    PolyManager::get_instance().add(*this, std::move(callback));
}

}  // namespace pellora
