/*
 * Builds a shelf game on top of a plain model. start() first adds the game's manager to the root,
 * then apply_configuration() reads the name of each direct child and either adds a role component
 * or hands the child to the manager. The dynamic root is passed on to the character roles through
 * the manager in a second pass, since children may come in any order.
 */
#include "interactive/game/interactive_configulator.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "interactive/game/companions.h"
#include "interactive/game/face_scoring_manager.h"
#include "interactive/game/roles.h"
#include "interactive/standing_viewer.h"

namespace pellora {

REFLECT(InteractiveConfigulator, Object, FIELD(enable_debug), FIELD(enable_color_feedback),
        FIELD(enable_color_feedback_hand), FIELD(enable_field), FIELD(render_controller), FIELD(enable_clear_effect),
        FIELD(enable_per_dynamic_status), FIELD(enable_per_dynamic_hint), FIELD(controller_left),
        FIELD(controller_right), FIELD(interactive_system_name));

void InteractiveConfigulator::start() {
    object().add<StandingViewer>();
    // The manager must exist before the loop below, which stores roots in it and gives it to the
    // spawner and the displays.
    face_scoring_manager = &object().add<FaceScoringManager>(static_cast<const GameOptions&>(*this));
    face_scoring_manager->music = object().get<AudioSource>();

    for (SceneObject* child : object().children()) apply_configuration(*child);
    // Only now is it known, wherever among the children it comes.
    for (auto* character : object().get_all_in_children<ApplyCharacter>()) {
        character->dynamic_root = face_scoring_manager->dynamic_root;
    }

    for (SceneObject* controller : {controller_left, controller_right}) {
        if (controller && !render_controller) controller->set_active(false);
    }
}

// Tags are tried from top to bottom and the first hit wins: a child named with both
// pellora_dynamic and pellora_ui becomes the dynamic root and gets no displays.
void InteractiveConfigulator::apply_configuration(SceneObject& child) {
    const auto tagged = [&](std::string_view tag) { return contains(child.name, tag); };
    if (tagged("pellora_dynamic")) {
        child.add<ApplyColliderDynamic>();
        face_scoring_manager->dynamic_root = &child;
    } else if (tagged("pellora_static")) {
        child.add<ApplyColliderStatic>();
    } else if (tagged("pellora_stage")) {
        face_scoring_manager->stage_root = &child;
    } else if (tagged("pellora_character")) {
        child.add<ApplyCharacter>();
    } else if (tagged("pellora_logo")) {
        child.add<ApplyLogo>();
    } else if (tagged("pellora_background")) {
        child.add<ApplyBackground>();
    } else if (tagged("pellora_spawn")) {
        face_spawn_manager = &child.add<FaceSpawnManager>();
        face_spawn_manager->face_scoring_manager = face_scoring_manager;
    } else if (tagged("pellora_area")) {
        for (SceneObject* area : child.children()) {
            // Only the drawing is turned off. The renderer has to stay, because the training steps
            // read its bounds to tell whether a product is inside.
            if (auto* renderer = area->get<Renderer>()) renderer->set_enabled(false);
        }
    } else if (tagged("pellora_ui")) {
        for (SceneObject* display : child.children())
            display->add<ApplyUI>().face_scoring_manager = face_scoring_manager;
    }
}

}  // namespace pellora
