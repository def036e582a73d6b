/*
 * Plays a burst of particles without moving any of them on the processor. Starting it builds one
 * mesh that holds the start, velocity and birth of each particle, and gives it to a renderer on
 * the same object. After that each late update only passes on the time since the start, and
 * removes the renderer when the duration is over.
 */
#include "engine/render/particle_system.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Evenly within `spread` degrees of +z.
Vec3 random_direction(float spread) {
    // Equal steps in z cut equal areas from a sphere, so an even z spreads the directions evenly;
    // an even angle would crowd them around the axis.
    const float z = random::range(std::cos(glm::radians(spread)), 1.0f),
                turn = glm::radians(random::range(0.0f, 360.0f));
    return {std::sqrt(1 - z * z) * Vec2(std::cos(turn), std::sin(turn)), z};
}

/// Each particle's whole flight is in its four corners, and "Particles.glsl" plays it.
MeshData particle_mesh(const ParticleSystem& system) {
    MeshData mesh;
    const auto add_corner = [&](Vec3 start, Vec3 velocity, Vec2 corner_and_birth, Color color) {
        mesh.positions.push_back(start);
        mesh.normals.push_back(velocity);
        mesh.uvs.push_back(corner_and_birth);
        mesh.colors.push_back(color);
    };
    const auto scatter = [] { return random::range(-0.5f, 0.5f); };
    // Without colours no particle is made, which also keeps the remainder below from dividing by
    // zero.
    for (int i = 0; i < system.max_particles && !system.colors.empty(); ++i) {
        const Vec3 start = system.start_area * Vec3{scatter(), scatter(), scatter()};
        const Vec3 velocity = random_direction(system.spread) * system.speed * random::range(0.5f, 1.0f);
        // With a duration of 5, a lifetime of 2 and 50 particles, births run from 0 to 2.94, so
        // the last flight ends in time. If the lifetime is the longer, all start at 0.
        const float birth = std::max(system.duration - system.lifetime, 0.0f) * i / system.max_particles;
        for (const int corner : {0, 1, 2, 2, 1, 3}) mesh.triangles.push_back(4 * i + corner);
        for (int corner = 0; corner < 4; ++corner) {
            // The four corners share one start, so the quad has no extent until the shader spreads
            // it by the corner's number.
            add_corner(start, velocity, {corner, birth}, system.colors[i % system.colors.size()]);
        }
    }
    // Two corners of no triangle make the bounds hold the flights, so that a camera does not pass them over.
    const float time = system.lifetime, reach = system.speed * time + std::abs(system.gravity) * time * time / 2;
    for (const float side : {-1, 1}) add_corner((system.start_area + reach) * side, {}, {}, Color::clear);
    return mesh;
}

}  // namespace

void ParticleSystem::play() {
    // Playing again during a run keeps the renderer but replaces its mesh and material and
    // restarts the clock.
    if (!renderer_) renderer_ = &object().add<Renderer>();
    renderer_->mesh = Mesh::create(particle_mesh(*this));
    renderer_->set_material(Material::transparent("Particles"));
    renderer_->material().uniforms = {
        {"u_shape", static_cast<int>(shape)}, {"u_flight", Vec3(lifetime, gravity, size)}, {"u_time", 0.0f}};
    started_at_ = time::now();
}

void ParticleSystem::late_update() {
    if (!renderer_) return;
    const auto seconds = static_cast<float>(time::now() - started_at_);
    renderer_->material().uniforms["u_time"] = seconds;
    // The handle is cleared before the removal, so the system no longer counts as playing.
    if (seconds > duration) std::exchange(renderer_, nullptr)->remove();
}

}  // namespace engine
