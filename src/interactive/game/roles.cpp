/*
 * Fits the nodes below a tagged child to their part in the game, by rewriting materials and by
 * adding colliders or customers. That work is done once, at start, and reaches inactive renderers
 * too. Displays and timed effects carry on after it: ApplyUI has the manager fill in its text each
 * frame, and EffectDestroyAfterDuration watches the clock until its object may go.
 */
#include "interactive/game/roles.h"

#include "core/utils/time_utils.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "interactive/game/companions.h"
#include "interactive/game/face_scoring_manager.h"

namespace pellora {
namespace {

constexpr int products_per_customer = 6;

/// Gives a material the shader and the blending of `look`.
void take_look(Material& material, const Material& look) {
    // Only these four are copied, so the material keeps its own name and uniforms.
    material.shader = look.shader;
    material.blend = look.blend;
    material.queue = look.queue;
    material.depth_write = look.depth_write;
}

void make_unlit(Material& material) {
    take_look(material, *Material::create());
}

void make_unlit_transparent(Material& material) {
    take_look(material, *Material::transparent());
}

void set_finish(Material& material, std::string_view tag, float shine) {
    if (contains(material.name, tag)) material.uniforms["_Metallic"] = material.uniforms["_Glossiness"] = shine;
}

void for_each_material(SceneObject& root, void (*treat)(Material&)) {
    for (auto* renderer : root.get_all_in_children<Renderer>(Include::Inactive)) treat(renderer->material());
}

}  // namespace

void ApplyBackground::apply_logo(SceneObject& root) {
    for_each_material(root, make_unlit);
}

void ApplyLogo::apply_logo(SceneObject& root) {
    for_each_material(root, make_unlit_transparent);
}

void ApplyCharacter::apply_character(SceneObject& root) {
    for_each_material(root, make_unlit_transparent);
    root.walk([&](SceneObject& object) {
        auto& customer = object.add<FaceConsume>();
        customer.goal_count = products_per_customer;
        // Copied at this moment, so the configurator has to set dynamic_root before this component
        // starts; a later change does not reach the customers.
        customer.dynamic_root = dynamic_root;
    });
}

void ApplyColliderDynamic::apply_collider(SceneObject& root) {
    for_each_material(root, [](Material& material) { set_finish(material, "phong", 0.5f); });
}

void ApplyColliderStatic::apply(SceneObject& root) {
    for (auto* renderer : root.get_all_in_children<Renderer>(Include::Inactive)) {
        SceneObject& object = renderer->object();
        // A part named shelf_collider_convex gets a convex collider here and is hidden by the next
        // line; one with renderonly in its name gets no collider.
        if (!contains(object.name, "renderonly")) object.add<MeshCollider>().convex = contains(object.name, "convex");
        if (contains(object.name, "collider")) renderer->set_enabled(false);
        Material& material = renderer->material();
        set_finish(material, "phong", 0.5f);
        // Comes after phong, so a material with both tags ends at 1, not 0.5.
        set_finish(material, "mirror", 1);
        if (contains(material.name, "unlit")) make_unlit_transparent(material);
    }
}

void ApplyUI::start() {
    if (auto* renderer = object().get<Renderer>()) make_unlit_transparent(renderer->material());
    balloon = instantiate("Prefabs/balloon");
    // Without the prefab, text stays null and late_update() does nothing.
    if (!balloon) return;
    balloon->set_parent(&object());
    balloon->set_local_position({});
    balloon->set_local_rotation({});
    text = balloon->get_in_children<Text>();
    image = balloon->get_in_children<Image>();
    if (image) image->set_enabled(false);
}

void ApplyUI::late_update() {
    if (face_scoring_manager && text) face_scoring_manager->apply_display_text(object().name, *text);
}

void EffectDestroyAfterDuration::start() {
    // The particles' own length replaces the preset one. With no particle system and the default
    // of -1, the first update already finds the time exceeded.
    if (const auto* particles = object().get<ParticleSystem>()) duration_in_seconds = particles->duration;
    start_at_in_milliseconds = TimeUtils::now_in_milliseconds();
}

void EffectDestroyAfterDuration::update() {
    const float seconds = TimeUtils::elapsed_in_milliseconds(start_at_in_milliseconds) / 1000.0f;
    // The flag is set only once the time is up, and it keeps destroy() from being called twice if
    // another update comes before the object is gone.
    if (seconds > duration_in_seconds && !std::exchange(start_destroying, true)) object().destroy();
}

}  // namespace pellora
