/*
 * Maps input to actions for viewing. A primary press fires the record under the ray; if there is
 * none, it may move the avatar to the point hit. The left and right events change the video's
 * speed or turn the avatar. Branding texts, read at each use, decide between these behaviours.
 */
#include "input/modes/processor_play.h"

#include "editor/sheet/property_manager.h"
#include "engine/scene/scenes.h"
#include "input/focus/focus_data_manager.h"
#include "input/input_state.h"
#include "model/branding/branding.h"
#include "model/branding_id.h"
#include "player/cinema/cinema.h"

namespace pellora {
namespace {

constexpr float turn_degrees = 45;

}  // namespace

void ProcessorPlay::init(FocusDataManager& manager) {
    ProcessorBase::init(manager);
    PropertyManager::get_instance().destroy();
}

void ProcessorPlay::fire(FocusDataManager& manager) {
    if (InputState::get_instance().primary_pressed) on_press(manager, FocusDataManager::primary);
}

void ProcessorPlay::on_press_none(FocusDataManager& manager, std::string_view variant) {
    const bool teleports =
        PelloraBranding::get_text(branding_id::controller_press_mode, "marker_only") != "marker_only";
    if (!teleports || manager.geometry_hits_primary.empty()) return ProcessorBase::on_press_none(manager, variant);

    SceneObject* avatar = scenes::find(avatar_name);
    const Vec3 point = manager.get_closest_hit_point(variant);
    // The zero vector means that no point is allowed, for example a wall while teleporting is
    // restricted to floors. The press is then used up without moving anyone.
    if (avatar && point != Vec3()) avatar->set_position(point);
}

void ProcessorPlay::on_event(std::string_view name, const Value& data) {
    if (name == "on_left") on_swipe(Side::Left);
    if (name == "on_right") on_swipe(Side::Right);
}

void ProcessorPlay::on_swipe(Side side) {
    const std::string swipe_mode = PelloraBranding::get_text(branding_id::controller_swipe_mode, "");
    log::debug("swipe: ", swipe_mode);

    // In this mode a swipe without an active cinema does nothing; it does not fall back to
    // turning.
    if (swipe_mode == "video_speed") {
        pellora_cinema* cinema = pellora_cinema::active;
        if (cinema) side == Side::Left ? cinema->video_speed_down() : cinema->video_speed_up();
    } else if (SceneObject* avatar = scenes::find(avatar_name)) {
        // The stick raises its event once per push, so each push turns by 45 degrees and eight
        // make a full circle.
        avatar->rotate(euler(0, side == Side::Left ? -turn_degrees : turn_degrees, 0));
    }
}

}  // namespace pellora
