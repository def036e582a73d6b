#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// Throws flakes from its object, which fall along the world's down and fade. Set the fields, then `play`.
class ParticleSystem final : public Component {
public:
    enum class Shape { Drop, Star, Paper };

    /// In seconds, from `play` until the last one is gone. They start spread over what their `lifetime` leaves of it.
    float duration = 2, lifetime = 2;
    int max_particles = 50;
    Shape shape = Shape::Drop;
    /// Each gets one of them.
    std::vector<Color> colors{Color::white};
    /// In the world's units.
    float size = 0.02f;
    /// They start within this box around the object, and fly along its +z at up to `spread` degrees to it.
    Vec3 start_area;
    float speed = 1, spread = 30;
    /// In units per second squared.
    float gravity = 0;

    void play();
    bool is_playing() const { return renderer_; }

protected:
    void late_update() override;

private:
    Handle<Renderer> renderer_;
    double started_at_ = 0;
};

}  // namespace engine
