/*
 * Turns finger and mouse movement into rotation and zoom. `TouchDrag::follow` yields the pixels
 * moved in a frame, and each component that turns or counts keeps a drag of its own. In
 * `OberlakeTouchRoot` both the drag and the coasting after it go through `apply_rotation`, where
 * the derived class decides what turns. The pinch keeps no state and reads the two touches
 * directly.
 */
#include "vr/touch_look.h"

#include "core/core.h"
#include "core/utils/time_utils.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer.h"
#include "model/branding/branding.h"
#include "model/branding_id.h"

namespace pellora {
namespace {

/// A flick coasts for this long for each pixel of its last frame, up to the limit.
constexpr float coast_milliseconds_per_pixel = 20, longest_coast_milliseconds = 1000;
/// While authoring, the pixels below this belong to the timeline, but never more than half of the screen.
constexpr float timeline_height = 540;

constexpr float narrowest_view = 1, widest_view = 130;

/// The yaw and the pitch that a drag makes.
Vec2 to_degrees(Vec2 pixels, float amplify) {
    const float direction = Core::get_instance().enable_reverse_direction_by_default ? -1 : 1;
    // The result is in degrees; `radians` merely scales it. With `amplify` at 5, a drag of 100
    // pixels turns by 8.7 degrees.
    return Vec2(pixels.x, -pixels.y) * glm::radians(amplify) * direction;
}

bool is_touch_look_allowed() {
    return !Core::get_instance().is_gearvr() ||
           PelloraBranding::get_bool(branding_id::enable_touch_look_on_headset, false);
}

}  // namespace

REFLECT(OberlakeTouchLookRoot, Object, FIELD(use_for_3d_model));

Vec2 TouchDrag::position() {
    const auto touches = input::touches();
    return touches.empty() ? input::cursor_position() : touches.front().position;
}

std::optional<Vec2> TouchDrag::follow() {
    const auto touches = input::touches();
    // A second finger ends the drag, so a pinch doesn't turn the view as well. The mouse counts
    // only while nothing touches the screen.
    const bool active = touches.empty() ? input::held(MouseButton::Left) : touches.size() == 1;
    // A fresh press drops the old position, or the first movement would jump from there.
    if (!active || input::down(MouseButton::Left)) cancel();
    if (!active) return std::nullopt;

    if (!oldTouchPosition_) {
        if (!pointer::is_over_ui()) oldTouchPosition_ = position();
        return std::nullopt;
    }
    // The position is kept, so the drag still counts as in progress and coasting starts a frame
    // later, with the movement of the last frame before the finger rose.
    if (!touches.empty() && touches.front().phase == Touch::Phase::Ended) return std::nullopt;
    return position() - *std::exchange(oldTouchPosition_, position());
}

void OberlakeTouchRoot::reset() {
    drag_.cancel();
    diff_x = diff_y = 0;
    last_diff = {};
}

void OberlakeTouchRoot::lookat_by_touch() {
    if (const auto moved = drag_.follow()) {
        // Stored even when zero, so a finger that rests before it lifts leaves nothing to coast
        // on.
        last_diff = *moved;
        last_touched_time_ = TimeUtils::now_in_milliseconds();
        if (last_diff != Vec2()) apply_rotation(last_diff);
    } else if (!drag_.in_progress()) {
        apply_acceleration();
    }
}

void OberlakeTouchRoot::apply_acceleration() {
    // Also keeps the division below from meeting a zero duration.
    if (last_diff == Vec2()) return;

    const float duration = std::min(glm::length(last_diff) * coast_milliseconds_per_pixel, longest_coast_milliseconds);
    // After a last movement of 30 pixels the duration is 600 ms. At 300 ms, with `dump` at 0.95,
    // 0.475 is spent and the frame turns by 15.75 pixels' worth.
    const float spent = dump * static_cast<float>(TimeUtils::elapsed_in_milliseconds(last_touched_time_)) / duration;
    // Cleared before the call, since a share above 1 would turn the object backwards.
    if (spent >= 1) last_diff = {};
    apply_rotation(last_diff * (1 - spent));
}

void OberlakeTouchLookRoot::start() {
    if (!use_for_3d_model && !is_touch_look_allowed()) set_enabled(false);
}

void OberlakeTouchLookRoot::late_update() {
    // A screen 720 pixels high gives 360. Returning here holds back the coasting too, not just the
    // drag.
    const float timeline_top = std::min(timeline_height, static_cast<float>(screen::size().y) / 2);
    if (Core::get_instance().authoring_mode && TouchDrag::position().y < timeline_top) return;
    lookat_by_touch();
}

void OberlakeTouchLookRoot::apply_rotation(Vec2 pixels) {
    const Vec2 turn = to_degrees(pixels, amplify);
    diff_x += turn.x;
    diff_y += turn.y;
    // Rebuilt from the totals, with the yaw applied first, so the pitch stays about the level axis
    // and no roll creeps in. The viewer gets the inverse, which shows the same view of an unturned
    // scene.
    const Quat rotation = euler(diff_y, 0, 0) * euler(0, diff_x, 0);
    viewer ? viewer->set_rotation(glm::inverse(rotation)) : object().set_rotation(rotation);
}

void OberlakeTouchRotateRoot::apply_rotation(Vec2 pixels) {
    diff_x += to_degrees(pixels, amplify).x;
    object().set_local_rotation(euler(0, diff_x, 0));
}

void OberlakeTouchLook::late_update() {
    if (Core::get_instance().gyro) return;
    const auto moved = drag_.follow();
    if (!moved) return;

    const Vec2 turn = to_degrees(*moved, amplify);
    // Starts from the present rotation instead of a running total, so turns made elsewhere are
    // kept; roll is set to zero.
    const Vec3 angles = euler_angles(object().rotation());
    object().set_rotation(euler(angles.x + turn.y, angles.y + turn.x, 0));
}

void OberlakeTouchPinch::start() {
    if (!is_touch_look_allowed()) set_enabled(false);
}

void OberlakeTouchPinch::update() {
    const auto touches = input::touches();
    auto* camera = object().get<Camera>();
    if (!camera || touches.size() != 2 || pointer::is_over_ui()) return;

    const Touch &first = touches[0], &second = touches[1];
    // Subtracting the deltas gives the last frame's distance without storing it. Fingers that
    // spread from 200 to 240 pixels change the field by -40 * 0.25 = -10 degrees, which zooms in.
    const float before = glm::distance(first.position - first.delta, second.position - second.delta);
    const float now = glm::distance(first.position, second.position);
    camera->field_of_view =
        std::clamp(camera->field_of_view + (before - now) * perspectiveZoomSpeed, narrowest_view, widest_view);
    for (SceneObject* focus : {focus1.get(), focus2.get()}) {
        // The scale follows the clamped field: 0.8 at 60 degrees, 0.4 at 30.
        if (focus) focus->set_local_scale(focus_scale(camera->field_of_view));
    }
}

void OberlakeTouchDebug::start() {
    if (!Core::get_instance().is_gearvr()) return set_enabled(false);
    instance = this;
}

void OberlakeTouchDebug::late_update() {
    const auto moved = drag_.follow();
    if (!moved) return;
    last_diff = *moved;
    // Plain pixels times `amplify`, not degrees.
    diff_x += last_diff.x * amplify;
    diff_y += last_diff.y * amplify;
}

}  // namespace pellora
