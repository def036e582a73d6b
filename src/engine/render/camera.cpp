/*
 * Turns a camera's view of the scene into frame commands, and converts points between world,
 * viewport and screen. `render_all` takes the cameras by order; `render` sets the target, has
 * `draw_view` sort meshes and world canvases into one list, then puts the earlier target back.
 * Meshes are recorded in `Frame` rather than drawn on the spot. Drawing and the conversions share
 * `projection` and `pixel_rect`, so a change there moves both.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/host/host.h"
#include "engine/render/frame.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_batch.h"

namespace engine {
namespace {

/// One thing that a camera draws: a sub-mesh, or a whole world canvas.
struct Visible {
    int queue, order;
    float distance;
    std::variant<DrawCommand, Canvas*> what;

    // Distance counts only from the transparent queue on, negated so that nearer things blend over
    // farther ones: 10 and 3 units away give -10 and -3, and -10 draws first.
    auto sort_key() const { return std::tuple(queue, order, queue >= Material::transparent_queue ? -distance : 0); }
};

// Takes the view's four side planes from the matrix rows, in the box's own space. The box is
// outside when even its corner furthest along a plane's normal lies behind that plane. Near and
// far are not tested.
bool is_outside_view(const Bounds& box, const Mat4& to_clip) {
    const Mat4 rows = glm::transpose(to_clip);
    return std::ranges::any_of(
        std::array{rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1]}, [&](Vec4 plane) {
            return glm::dot(plane, Vec4(box.centre(), 1)) + glm::dot(glm::abs(Vec3(plane)), box.size() * 0.5f) < 0;
        });
}

void gather_meshes(Camera& camera, const Viewpoint& viewpoint, std::vector<Visible>& visible) {
    for (Renderer* renderer : scenes::find_all<Renderer>()) {
        if (!renderer->enabled() || !is_layer_in(camera.culling_mask, renderer->object().layer)) continue;
        World::get().will_render(renderer->object(), camera);
        // Checked after `will_render`, so a mesh or material set during that call counts in this
        // view.
        if (!renderer->mesh || renderer->materials.empty()) continue;

        const Mat4 model = renderer->object().world_matrix();
        const Bounds& box = renderer->mesh->bounds();
        if (is_outside_view(box, viewpoint.view_projection * model)) continue;
        const float distance = glm::distance(transform_point(model, box.centre()), viewpoint.position);
        for (int submesh = 0; submesh < renderer->mesh->submesh_count(); ++submesh) {
            // Sub-meshes beyond the last material share it: with two materials, sub-mesh 2 takes
            // index 1.
            const auto& material = renderer->materials[std::min<std::size_t>(submesh, renderer->materials.size() - 1)];
            if (!material) continue;
            visible.push_back(
                {material->queue, 0, distance, DrawCommand{*material, model, viewpoint, renderer->mesh, submesh}});
        }
    }
}

void draw_view(Camera& camera) {
    using Clear = CameraSettings::Clear;
    const bool clears_color = camera.clear == Clear::Skybox || camera.clear == Clear::Color;
    Frame::get().clear(clears_color ? std::optional(camera.background) : std::nullopt, camera.clear != Clear::Nothing);

    const Viewpoint viewpoint{camera.projection() * camera.view(), camera.object().position()};
    std::vector<Visible> visible;
    gather_meshes(camera, viewpoint, visible);
    for (Canvas* canvas : Canvas::roots(Canvas::Mode::World)) {
        const float distance = glm::distance(canvas->object().position(), viewpoint.position);
        visible.push_back({Material::transparent_queue, canvas->sorting_order, distance, canvas});
    }
    std::ranges::stable_sort(visible, {}, &Visible::sort_key);
    for (Visible& item : visible) {
        if (auto* command = std::get_if<DrawCommand>(&item.what)) {
            Frame::get().draw(std::move(*command));
        } else {
            draw_canvas(*std::get<Canvas*>(item.what), viewpoint, camera.culling_mask);
        }
    }
}

}  // namespace

Camera* Camera::main() {
    const auto cameras = scenes::find_all<Camera>();
    const auto found = std::ranges::find_if(cameras, &Camera::is_main);
    return found == cameras.end() ? nullptr : *found;
}

void Camera::render_all() {
    auto cameras = scenes::find_all<Camera>();
    std::ranges::stable_sort(cameras, {}, [](const Camera* camera) { return camera->order; });
    for (Camera* camera : cameras) {
        if (camera->is_live()) World::get().pre_cull(camera->object());
        // Asked again, so that a camera which stops being live during `pre_cull` is not drawn.
        if (camera->is_live()) camera->render();
    }
}

void Camera::render() {
    Frame& frame = Frame::get();
    // A copy, because `target()` returns a reference to what `set_target` overwrites.
    const TargetCommand previous = frame.target();
    const Rect pixels = pixel_rect();
    if (post_effect) {
        DrawCommand effect{*post_effect, trs({}, {}, Vec3(2)), {}, Mesh::quad()};
        effect.material.main_texture = frame.borrow_target(glm::max(Size(glm::round(pixels.size())), 1));
        // The command holds its own copy of the material, so these changes leave the shared
        // `post_effect` as it was.
        effect.material.depth_test = effect.material.depth_write = false;
        frame.set_target(effect.material.main_texture);
        draw_view(*this);
        frame.set_target(target, pixels);
        frame.draw(std::move(effect));
    } else {
        frame.set_target(target, pixels);
        draw_view(*this);
    }
    frame.set_target(previous.texture, previous.viewport);
}

Rect Camera::pixel_rect() const {
    const Vec2 whole = target ? target->size() : screen::size();
    return Rect::between(viewport.min() * whole, viewport.max() * whole);
}

float Camera::aspect() const {
    const Rect pixels = pixel_rect();
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Mat4 Camera::projection() const {
    return custom_projection ? *custom_projection : perspective(field_of_view, aspect(), near_clip, far_clip);
}

// The object looks along +z but OpenGL's view space along -z, hence the flip: a point 5 units
// ahead gets z = -5. The object's scale is left out.
Mat4 Camera::view() const {
    return glm::inverse(trs(object().position(), object().rotation(), {1, 1, -1}));
}

Ray Camera::viewport_ray(Vec2 point) const {
    // Maps 0..1 to clip space's -1..1 and undoes the projection for a point on the near plane.
    // Dividing by w makes it a real position, and negating z undoes the flip in `view`.
    const Vec4 near = glm::inverse(projection()) * Vec4(point * 2.0f - 1.0f, -1, 1);
    return {object().position(), object().rotation() * glm::normalize(Vec3(near.x, near.y, -near.z) / near.w)};
}

Ray Camera::screen_ray(Vec2 pixel) const {
    const Rect pixels = pixel_rect();
    return viewport_ray((pixel - pixels.min()) / pixels.size());
}

Vec3 Camera::world_to_viewport(Vec3 point) const {
    const Vec4 clip = projection() * (view() * Vec4(point, 1));
    // A point with w = 0 has no projection, so it gets the viewport's centre instead of a division
    // by zero. Behind the camera z is negative, which callers must check before using x and y.
    return {clip.w == 0 ? Vec2(0.5f) : Vec2(clip) / clip.w * 0.5f + 0.5f, clip.w};
}

Vec3 Camera::world_to_screen(Vec3 point) const {
    const Vec3 at = world_to_viewport(point);
    const Rect pixels = pixel_rect();
    return {pixels.min() + Vec2(at) * pixels.size(), at.z};
}

}  // namespace engine
