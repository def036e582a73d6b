// The 3D content that a record places in the scene.

#include "core/binding/instance_holder.h"
#include "engine/audio/audio_source.h"
#include "engine/models/asset_bundle.h"
#include "engine/reflect/type.h"
#include "engine/render/light.h"
#include "engine/scene/scenes.h"
#include "interactive/behaviours.h"
#include "interactive/game/interactive_configulator.h"
#include "model/files/file.h"
#include "model/records/mesh.h"

namespace pellora {

SceneObject* PelloraBase::load_geometry(Vec3 position, SceneObject* parent) {
    if (!file) return nullptr;
    file->load_asset_bundles();
    if (file->asset_bundle_scenes) return load_added_scene(), nullptr;

    if (file->asset_bundle) {
        load_asset(parent);
    } else if (file->element == "google-poly") {
        create_mesh_offset(parent);
        file->assign_google_poly(while_alive(mesh_offset, while_alive(this, [this](SceneObject& model) {
                                                 model.set_parent(mesh_offset, Keep::Local);
                                                 model.set_local_position({});
                                                 apply_collider(model);
                                                 if (auto* marker = dynamic_cast<PelloraBase3d*>(this))
                                                     marker->make_pickable(model);
                                             })));
    }
    update_view();
    return mesh_offset;
}

void PelloraBase::create_mesh_offset(SceneObject* parent) {
    mesh_offset = parent ? &parent->add_child(file->name) : &SceneObject::create(file->name);
    mesh_offset->set_local_rotation(euler(rotation_x, rotation_y, rotation_z));
}

void PelloraBase::load_asset(SceneObject* parent) {
    log::debug("file_item:", file_item);
    create_mesh_offset(parent);
    if (file_item.empty()) file_item = file->default_asset_name();
    mesh = file->instantiate_asset(*file->asset_bundle, file_item, mesh_offset);
    if (!mesh) return;

    if (contains(gamification, "layout")) {
        apply_gamification(*mesh);
    } else {
        apply_collider(*mesh);
        disable_audio_and_light(*mesh);
    }
    if (!file_item_cubemap.empty()) apply_cubemap();
}

void PelloraBase::load_added_scene() {
    log::debug("load from scenes");
    AssetBundle& bundle = *file->asset_bundle_scenes;
    original_scene = &scenes::active();
    if (file_item.empty()) file_item = std::filesystem::path(bundle.asset_names().front()).stem();
    OnGameLoaded(scenes::add(file_item, [&] { file->instantiate_asset(bundle, file_item, nullptr); }));
}

void PelloraBase::OnGameLoaded(Scene& scene) {
    log::debug("scene.isLoaded:", true);
    added_scene = &scene;
    scenes::set_active(scene);
    for (SceneObject* root : scene.roots()) {
        apply_collider(*root);
        disable_audio_and_light(*root);
    }
    SceneObject::create("Environment").add<Environment>().ambient = use_scene_lighting ? Color::black : Color::white;
    scenes::set_active(*original_scene);
}

void PelloraBase::apply_collider(SceneObject& target) {
    if (ColliderApply::apply(target)) InstanceHolderExtension::SetInstanceProperty(target, this, type().name(), "");
    for (SceneObject* child : target.children()) apply_collider(*child);
}

void PelloraBase::apply_gamification(SceneObject& target) {
    // The model may carry one with settings of its own.
    target.get_or_add<InteractiveConfigulator>();
}

void PelloraBase::disable_audio_and_light(SceneObject& go) {
    for (auto* listener : go.get_all_in_children<AudioListener>(Include::Inactive)) listener->set_enabled(false);
    if (use_scene_lighting) return;
    for (auto* light : go.get_all_in_children<Light>(Include::Inactive)) light->set_enabled(false);
}

void PelloraBase::apply_cubemap() {
    if (!mesh_offset || !file || !file->asset_bundle) return;
    mesh_offset->get_or_add<Environment>().reflection = file->asset_bundle->load_texture(file_item_cubemap);
}

void PelloraMesh::create(SceneObject* parent) {
    reset_on_create();
    load_geometry({}, parent);
}

}  // namespace pellora
