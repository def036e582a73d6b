/*
 * Gathers the enabled lights and the environment into shader globals. Making a lit material sets a
 * flag in a shared singleton; until then publishing returns at once and the scenes are not
 * searched.
 */
#include "engine/render/light.h"

#include "engine/base/singleton.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

/// From above, over the left shoulder of one who looks along +z.
const Vec3 towards_key_light = glm::normalize(Vec3(-0.35f, 0.75f, -0.55f));

struct LightingState {
    bool in_use = false;
};

/// Three vectors a light; "Lit.glsl" says what they mean.
void describe(const Light& light, std::vector<Vec4>& lights) {
    const SceneObject& object = light.object();
    // No cosine falls below -1, so -2 lies under that of any angle. A spot of 90 degrees gives cos
    // 45, about 0.71.
    const float cone = light.kind == Light::Kind::Spot ? std::cos(glm::radians(light.spot_angle / 2)) : -2;
    // The last component tells the two apart: 0 goes with a direction towards the light, 1 with a
    // position.
    lights.push_back(light.kind == Light::Kind::Directional ? Vec4(-object.forward(), 0) : Vec4(object.position(), 1));
    // The floor keeps a range of zero from dividing by zero.
    lights.emplace_back(Vec3(light.color.vec4()) * light.intensity, 1 / std::max(light.range, 1e-3f));
    lights.emplace_back(object.forward(), cone);
}

}  // namespace

std::shared_ptr<Material> lighting::lit_material(Color color, float metallic, float glossiness) {
    singleton<LightingState>().in_use = true;
    auto material = Material::create("Lit");
    material->color = color;
    material->uniforms = {{"_Metallic", metallic}, {"_Glossiness", glossiness}};
    return material;
}

void lighting::publish() {
    if (!singleton<LightingState>().in_use) return;
    const Environment* environment = nullptr;
    for (const Environment* candidate : scenes::find_all<Environment>()) {
        // There is no break, so the last enabled one in the search order holds.
        if (candidate->enabled()) environment = candidate;
    }
    const Vec3 ambient = (environment ? environment->ambient : Environment::default_ambient).vec4();
    const auto reflection = environment ? environment->reflection : nullptr;

    std::vector<Vec4> lights;
    for (const Light* light : scenes::find_all<Light>()) {
        // The size counts vectors, not lights: at 12 of them four lights are in, and a fifth is
        // passed over.
        if (light->enabled() && lights.size() < 3 * Light::max_count) describe(*light, lights);
    }
    if (lights.empty()) lights = {{towards_key_light, 0}, {1.15f - ambient, 0}, {0, 0, 0, -2}};

    set_shader_global("u_ambient", Vec4(ambient, reflection ? 1 : 0));
    set_shader_global("u_reflection", reflection);
    set_shader_global("u_light_count", static_cast<int>(lights.size() / 3));
    set_shader_global("u_lights", std::move(lights));
    set_shader_global("_RimColor", Vec4());
}

}  // namespace engine
