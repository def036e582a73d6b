#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

struct CameraSettings {
    enum class Clear { Skybox, Color, Depth, Nothing };

    /// Vertical, in degrees.
    float field_of_view = 60;
    float near_clip = 0.1f, far_clip = 20000;
    /// Replaces the projection that the three above and the viewport's aspect give.
    std::optional<Mat4> custom_projection;
    /// Bit n shows layer n.
    std::uint32_t culling_mask = ~0u;
    /// In fractions of the target.
    Rect viewport{0, 0, 1, 1};
    /// Null for the screen.
    std::shared_ptr<Texture> target;
    /// `Skybox` clears like `Color`; it tells a sky that it is wanted.
    Clear clear = Clear::Color;
    Color background = Color::black;
    /// Lower orders draw first.
    int order = 0;
};

/// Looks along its object's +z. While enabled it draws every frame.
class Camera final : public Component, public CameraSettings {
public:
    /// The first camera marked `is_main` on an active object, enabled or not; null when there is none.
    static Camera* main();
    bool is_main = false;

    /// When set, the camera's picture reaches the viewport through this material, as its main texture.
    std::shared_ptr<Material> post_effect;

    void copy_settings(const Camera& other) { static_cast<CameraSettings&>(*this) = other; }
    /// Draws now, also when disabled.
    void render();
    /// For the frame loop.
    static void render_all();

    Rect pixel_rect() const;
    float aspect() const;
    Mat4 projection() const;
    Mat4 view() const;

    /// Rays start at the camera. Viewport points run from (0, 0) to (1, 1); z is the distance in front.
    Ray viewport_ray(Vec2 point) const;
    Ray screen_ray(Vec2 pixel) const;
    Vec3 world_to_viewport(Vec3 point) const;
    Vec3 world_to_screen(Vec3 point) const;
};

}  // namespace engine
