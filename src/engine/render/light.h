#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

/// Shines on lit materials from its object's place, along its +z. While no light is live, a soft key light from
/// above makes up for what the ambient light leaves dark.
class Light final : public Cloneable<Light> {
public:
    enum class Kind { Directional, Point, Spot };
    /// Lights beyond this many stay dark.
    static constexpr int max_count = 4;

    Kind kind = Kind::Directional;
    Color color = Color::white;
    float intensity = 1;
    /// Where a point or spot light has faded to nothing.
    float range = 10;
    /// The full width of a spot's cone.
    float spot_angle = 45;
};

/// The light from all around. Of several, the newest live one holds.
class Environment final : public Component {
public:
    static constexpr Color default_ambient{0.5f, 0.5f, 0.5f};

    Color ambient = default_ambient;
    /// What glossy surfaces mirror, as an equirectangular picture; null for a plain sky.
    std::shared_ptr<Texture> reflection;
};

namespace lighting {

/// An opaque material with the shader "Lit". The other two values are its uniforms "_Metallic" and "_Glossiness";
/// "_RimColor" tints its outline.
std::shared_ptr<Material> lit_material(Color color = Color::white, float metallic = 0, float glossiness = 0.25f);

/// For the frame loop: hands the lights to the shaders, once there has been a lit material.
void publish();

}  // namespace lighting
}  // namespace engine
