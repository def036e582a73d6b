/*
 * Renders a scene of solids, sky, sea and lamps by tracing rays from the eye, as a full panorama
 * or a flat photograph. render() first sorts the solids into a tree of boxes, then shoots rays row
 * by row on several threads, which only read the place. trace() finds the nearest solid or the
 * sea, lights it and follows mirrored rays with one bounce fewer each time, so the recursion ends.
 * Adding a solid drops the tree, and the next render builds it again.
 */
#include "samples/scenery/place.h"

#include <algorithm>
#include <atomic>
#include <numbers>
#include <thread>

#include "samples/scenery/noise.h"

namespace pellora::scenery {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
/// Rays leave a surface this far above it.
constexpr float lift = 0.004f;

// Threads take the next free row from a shared counter, so slow rows do not hold up the rest. The
// threads are declared after the counter and join on leaving, so all rows are done on return.
// `work` runs for several rows at once and must not throw.
void for_each_row(int rows, const std::function<void(int)>& work) {
    std::atomic<int> next = 0;
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        threads.emplace_back([&] {
            for (int row = next++; row < rows; row = next++) work(row);
        });
    }
}

/// Linear light as a screen shows it, with highlights rolled off.
Vec3 developed(Vec3 light) {
    // Light 1 comes out at about 0.83, and brighter light approaches 1 without passing it.
    return glm::sqrt(1.0f - glm::exp(-1.15f * glm::max(light, 0.0f)));
}

// The middle, (0.5, 0.5), looks along +z, u = 0.75 along +x and v = 1 straight up, so row 0 is the
// bottom of the picture.
Vec3 panorama_direction(Vec2 uv) {
    const Vec2 angles = (uv - 0.5f) * Vec2(2 * pi, pi);
    return {std::sin(angles.x) * std::cos(angles.y), std::sin(angles.y), std::cos(angles.x) * std::cos(angles.y)};
}

float mirrored_share(float head_on, Vec3 direction, Vec3 normal) {
    const float grazing = 1 - std::abs(glm::dot(direction, normal)), squared = grazing * grazing;
    // Grows with the fifth power towards grazing rays: from `head_on` when the ray meets the
    // surface squarely to 1 when it skims it. Both vectors must have length 1.
    return head_on + (1 - head_on) * squared * squared * grazing;
}

}  // namespace

void Place::add(Solid solid, Finish finish) {
    solid.finish = std::move(finish);
    solids_.push_back(std::move(solid));
    // The nodes hold positions in solids_, which no longer cover the new solid.
    nodes_.clear();
}

Vec2 Place::percent_of(Vec3 point) const {
    const Vec3 direction = glm::normalize(point - eye);
    // The inverse of panorama_direction, but with y counted from the top: +z gives (50, 50), +x
    // gives (75, 50) and straight up has y = 0.
    return Vec2(0.5f + std::atan2(direction.x, direction.z) / (2 * pi), 0.5f - std::asin(direction.y) / pi) * 100.0f;
}

// Lays the tree out depth first: a node's first child follows it directly, and `next` is the
// position after its whole subtree. With four solids the root is 0, its halves are 1 and 4, and
// node 1 has next = 4. The range must not be empty.
void Place::sort_into_nodes(std::size_t first, std::size_t end) {
    Bounds bounds = solids_[first].bounds;
    for (std::size_t i = first; i < end; ++i)
        bounds.include(solids_[i].bounds.min), bounds.include(solids_[i].bounds.max);
    // An index and not a reference, because the recursive calls grow nodes_ and may move it.
    const std::size_t index = nodes_.size();
    nodes_.push_back({bounds, first, end});
    if (end - first > 1) {
        const int along = bounds.size().x > bounds.size().z ? 0 : 2;
        std::ranges::sort(std::span(solids_).subspan(first, end - first), {},
                          [along](const Solid& s) { return s.bounds.centre()[along]; });
        sort_into_nodes(first, (first + end) / 2);
        sort_into_nodes((first + end) / 2, end);
    }
    nodes_[index].next = nodes_.size();
}

template <class Touches, class Visit>
void Place::visit_solids(Touches touches, Visit visit) const {
    for (std::size_t i = 0; i < nodes_.size();) {
        const Node& node = nodes_[i];
        const bool touched = touches(node.bounds);
        if (touched && node.end - node.first == 1) visit(solids_[node.first]);
        // A touched node leads on to its first child, or past itself if it is a leaf. An untouched
        // one is skipped with all that lies in it, so no stack is needed.
        i = touched ? i + 1 : node.next;
    }
}

std::pair<const Solid*, Solid::Hit> Place::first_hit(const Ray& ray, float reach, bool shadows_only) const {
    // The distance starts at `reach` and shrinks with each hit, so `crosses` rejects boxes that
    // begin behind the nearest hit so far. If nothing is hit, the solid stays null.
    std::pair<const Solid*, Solid::Hit> nearest{nullptr, {reach, {}}};
    const Vec3 inverse = 1.0f / ray.direction;
    const auto crosses = [&](const Bounds& box) {
        const Vec3 a = (box.min - ray.origin) * inverse, b = (box.max - ray.origin) * inverse;
        const Vec3 in = glm::min(a, b), out = glm::max(a, b);
        return std::max(std::max(in.x, in.y), std::max(in.z, 0.0f)) <=
               std::min(std::min(out.x, out.y), std::min(out.z, nearest.second.distance));
    };
    visit_solids(crosses, [&](const Solid& solid) {
        // Glowing solids cast no shadow.
        const auto hit = shadows_only && solid.finish.glowing ? std::nullopt : solid.hit(ray);
        if (hit && hit->distance < nearest.second.distance) nearest = {&solid, *hit};
    });
    return nearest;
}

/// 1 in the open, less in corners.
float Place::openness(Vec3 point, Vec3 normal) const {
    constexpr float far = 0.7f, near = 0.18f;
    const Vec3 far_probe = point + normal * far, near_probe = point + normal * near;
    float far_room = far, near_room = near;
    const auto is_close = [&](const Bounds& box) {
        // This covers the near probe as well: it lies 0.52 from the far one, and 0.52 + 0.18 =
        // 0.7.
        return glm::distance(glm::clamp(far_probe, box.min, box.max), far_probe) < far;
    };
    visit_solids(is_close, [&](const Solid& solid) {
        far_room = std::min(far_room, solid.distance_to(far_probe));
        near_room = std::min(near_room, solid.distance_to(near_probe));
    });
    // With nothing near, both ramps are 1 and the sum is 1. A solid that just touches the far
    // probe leaves about 0.35 + 0.10 + 0.25 = 0.70, and the least is 0.35.
    return 0.35f + 0.4f * ramp(-far / 2, far, far_room) + 0.25f * ramp(-near / 2, near, near_room);
}

Vec3 Place::light_on(Vec3 point, Vec3 normal) const {
    // The lift grows with the distance from the eye, as rounding errors do; otherwise far surfaces
    // would shadow themselves. At 100 away it is 0.084.
    const Vec3 start = point + normal * lift * (1 + glm::distance(point, eye) * 0.2f);
    const Vec3 from_sky = glm::mix(sky.horizon * 0.16f + sky.sun * 0.04f, sky.zenith * 0.4f + sky.horizon * 0.36f,
                                   normal.y * 0.5f + 0.5f);
    Vec3 light = (from_sky + fill_light) * openness(point, normal);
    const float facing = glm::dot(normal, sky.sun_direction);
    if (facing > 0 && !first_hit({start, sky.sun_direction}, 1e4f, true).first) light += sky.sun * facing;
    for (const Lamp& lamp : lamps) {
        const Vec3 to_lamp = lamp.position - point;
        // Lamps fade with the square of the distance, and 0.4 keeps the light finite close by. No
        // ray is sent, so nothing shades a lamp.
        light += lamp.light * std::max(0.0f, glm::dot(normal, glm::normalize(to_lamp))) /
                 (0.4f + glm::dot(to_lamp, to_lamp));
    }
    return light;
}

Vec3 Place::sea(const Ray& ray, float distance, int bounces) const {
    const Vec3 point = ray.at(distance);
    const Vec2 at = Vec2(point.x, point.z) + 1.7f * noise(Vec2(point.x, point.z) * 0.35f);
    Vec2 slope;
    Vec2 heading(0.3f, 0.95f);
    float frequency = 0.7f;
    for (int wave = 0; wave < 8; ++wave, frequency *= 1.55f) {
        // Ripples too fine to see from here are left out.
        const float strength = 0.024f * ramp(260, 20, distance * std::sqrt(distance) * frequency * 0.1f);
        // The frequency only grows, so all later waves would be 0 too. From about 240 away even
        // the first is, and the sea is flat.
        if (strength == 0) break;
        // Each wave's phase is multiplied by a whole number, 1, 1, 2, 2 up to 4, so the sea at
        // wave_phase 1 equals that at 0 and can loop.
        slope += heading * strength *
                 std::cos(glm::dot(heading, at) * frequency + 2 * pi * wave_phase * static_cast<float>(wave / 2 + 1));
        heading = {-0.737f * heading.x - 0.676f * heading.y, 0.676f * heading.x - 0.737f * heading.y};
    }
    const Vec3 normal = glm::normalize(Vec3(slope.x, 1, slope.y));
    Vec3 bounced = glm::reflect(ray.direction, normal);
    // A steep ripple could send the ray down into the water. Turned upwards, it cannot meet the
    // sea again.
    bounced.y = std::abs(bounced.y);
    const Vec3 depths = Vec3(0.006f, 0.07f, 0.085f) * (sky.horizon * 0.6f + sky.sun * sky.sun_direction.y * 0.6f);
    return glm::mix(depths, trace({point + axis::up * lift, bounced}, bounces - 1),
                    0.85f * mirrored_share(0.1f, ray.direction, normal));
}

Vec3 Place::trace(const Ray& ray, int bounces) const {
    // From 2 above the sea, a ray with y = -0.1 reaches it after 20. Level and rising rays get
    // 1e9, which stands for no sea. The result also limits first_hit, so solids under water stay
    // hidden.
    const float to_sea = ray.direction.y < -1e-4f ? (sea_level - ray.origin.y) / ray.direction.y : 1e9f;
    const auto [solid, hit] = first_hit(ray, to_sea, false);
    if (!solid) return to_sea < 1e9f && bounces > 0 ? sea(ray, to_sea, bounces) : sky.light(ray.direction);

    const Vec3 point = ray.at(hit.distance);
    Vec3 color = solid->finish.albedo(point);
    if (solid->finish.glowing) return color;
    color *= light_on(point, hit.normal);
    if (solid->finish.gloss > 0 && bounces > 0) {
        const Vec3 mirrored = trace({point + hit.normal * lift, glm::reflect(ray.direction, hit.normal)}, bounces - 1);
        color = glm::mix(color, mirrored, 0.8f * mirrored_share(solid->finish.gloss, ray.direction, hit.normal));
    }
    // Haze: at a distance of 1600 about 37% of the surface's own colour is left.
    return glm::mix(sky.air(ray.direction), color, std::exp(-hit.distance / 1600));
}

Bitmap Place::render(Size size, bool smooth_edges, const std::function<Vec3(Vec2)>& direction_at) {
    // Must be done before the threads start, since it reorders solids_.
    if (nodes_.empty() && !solids_.empty()) sort_into_nodes(0, solids_.size());
    const auto sample = [&](Vec2 pixel) { return developed(trace({eye, direction_at(pixel / Vec2(size))}, 2)); };
    std::vector<Vec3> first_pass(static_cast<std::size_t>(size.x) * size.y);
    const auto first_at = [&](int x, int y) -> Vec3& {
        return first_pass[std::clamp(y, 0, size.y - 1) * size.x + std::clamp(x, 0, size.x - 1)];
    };
    for_each_row(size.y, [&](int y) {
        for (int x = 0; x < size.x; ++x) first_at(x, y) = sample(Vec2(x, y) + 0.5f);
    });

    // Only pixels that differ from their neighbours get more rays.
    Bitmap bitmap(size);
    for_each_row(size.y, [&](int y) {
        for (int x = 0; x < size.x; ++x) {
            Vec3 color = first_at(x, y);
            // Compares a pixel with the mean of its neighbours, so an even gradient counts as 0:
            // 0.4, 0.5, 0.6 gives nothing, while 0.5, 0.5, 0.9 gives 0.4. The first pass has to be
            // complete for this.
            const Vec3 contrast = glm::abs(first_at(x - 1, y) + first_at(x + 1, y) - 2.0f * color) +
                                  glm::abs(first_at(x, y - 1) + first_at(x, y + 1) - 2.0f * color);
            if (smooth_edges && contrast.r + contrast.g + contrast.b > 0.16f) {
                for (const Vec2& offset : {Vec2(0.3f, 0.1f), Vec2(0.9f, 0.3f), Vec2(0.7f, 0.9f), Vec2(0.1f, 0.7f)}) {
                    color += sample(Vec2(x, y) + offset);
                }
                color /= 5;
            }
            color += (hash(x, y) - 0.5f) / 255;  // against banding
            bitmap.set_pixel(x, y, {color.r, color.g, color.b});
        }
    });
    return bitmap;
}

Bitmap Place::panorama(int width) {
    return render({width, width / 2}, true, panorama_direction);
}

void Place::repaint_sea(Bitmap& panorama) {
    const Size half(panorama.width(), panorama.height() / 2);
    // Halving v keeps to the part below the horizon, rows 0 up to the middle. In a panorama 1000
    // high, row 100 gets 100.5 / 500 / 2 = 0.1005, the same direction as before. Solids in that
    // half are drawn again too, with one ray per pixel.
    const Bitmap sea = render(half, false, [](Vec2 uv) { return panorama_direction({uv.x, uv.y / 2}); });
    std::copy_n(sea.row(0), sea.row_bytes() * half.y, panorama.row(0));
}

Bitmap Place::photograph(Size size, Quat heading, float field_of_view) {
    // The size of the picture at distance 1. The angle is the vertical one: 90 degrees at 16:9
    // gives about 3.56 by 2.
    const Vec2 film = Vec2(size) / static_cast<float>(size.y) * 2.0f * std::tan(glm::radians(field_of_view / 2));
    return render(size, true, [&](Vec2 uv) { return heading * glm::normalize(Vec3((uv - 0.5f) * film, 1)); });
}

}  // namespace pellora::scenery
