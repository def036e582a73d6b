/*
 * Builds focus buttons in two layers. The lower one instantiates a template, checks that its root
 * carries the button behaviour and copies the arguments into that behaviour's fields. The upper
 * one calls it with a fixed template and a press action that raises a named event, then dresses
 * the result with parent, icon, label and bound instance. A null from the lower layer ends the
 * upper one before it touches anything.
 */
#include "input/focus/focus_button_util.h"

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/assets/resources.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "input/focus/focus_behaviour.h"
#include "player/scene/scene_level.h"
#include "player/video/video_thumbnail_raw_image.h"

namespace pellora {
namespace {

/// The radius at which a template has its own size.
constexpr float template_radius = 100;

// Points a button that depends on another focus behaviour at the one held by Core. If either is
// absent, the button stays as its template made it.
void apply_focus(SceneObject& button) {
    auto* dependent = button.get<FocusButtonDependOnOtherBehaviour>();
    const auto& other = Core::get_instance().focus_behaviour;
    if (dependent && other) dependent->focus_behaviour = other;
}

// Without an active level or its thumbnail manager the request is dropped silently, and the plane
// keeps the texture it has.
void load_thumbnail(const std::string& video_path, SceneObject& plane) {
    const auto* level = PelloraSceneLevel::get_active();
    if (level && level->video_thumbnail_manager) level->video_thumbnail_manager->load_thumbnail(video_path, plane);
}

}  // namespace

SceneObject* FocusButtonUtil::create_focus_button(Vec3 position, PressAction on_pressed_action, float speed,
                                                  float radius, std::string_view template_path, bool debug,
                                                  FocusAction on_active_action, FocusAction on_inactive_action,
                                                  FocusAction on_focus_action, FocusAction on_defocus_action,
                                                  bool refocus, bool continuous) {
    SceneObject* object = instantiate(template_path);
    if (!object) return nullptr;
    auto* button = object->get<FocusButtonBehaviour>();
    if (!button) {
        log::error("The template ", template_path, " is no focus button");
        // The template is already instantiated here, so it is destroyed before returning;
        // otherwise each failed call would leave a stray object in the scene.
        object->destroy();
        return nullptr;
    }

    object->set_position(position);
    object->set_rotation(Quat());
    // A radius of 50 gives a scale of 0.5, and 200 gives 2.
    object->set_local_scale(radius / template_radius);
    button->enable_debug = debug;
    // Despite its name this is a duration in seconds: a larger value makes the button fill more
    // slowly.
    button->speed = speed;
    button->radius = radius;
    button->on_pressed_action = std::move(on_pressed_action);
    button->on_active_action = std::move(on_active_action);
    button->on_inactive_action = std::move(on_inactive_action);
    button->on_focus_action = std::move(on_focus_action);
    button->on_defocus_action = std::move(on_defocus_action);
    button->refocus = refocus;
    button->continuous = continuous;
    return object;
}

// `duration` becomes the button's speed and `focus_size` its radius.
SceneObject* FocusButtonUtil::create_generic_button(Vec3 position, float duration, float focus_size,
                                                    std::string_view icon_path, Vec3 icon_scale, std::string eventname,
                                                    std::string label, int font_size, SceneObject* parent,
                                                    const std::string& local_thumbnail_path, const Value& instance) {
    // The name is captured by copy because the action outlives this call. The pressed object
    // travels along as the event's data.
    const auto raise = [eventname](SceneObject& pressed) { EventManager::get_instance().execute(eventname, &pressed); };
    SceneObject* button =
        create_focus_button(position, raise, duration, focus_size, "Prefabs/FocusButtonPelloraButton");
    if (!button) return nullptr;
    // Set on the finished behaviour, which spares passing the five defaulted arguments that come
    // before it. The button can then fire again after the gaze has left.
    button->get<FocusButtonBehaviour>()->refocus = true;
    button->set_parent(parent);

    // Plane and text are both optional: a template that lacks one still yields a working button
    // without that part.
    if (SceneObject* plane = button->find(icon_plane_path)) {
        plane->set_local_scale(icon_scale);
        // The icon is assigned before the thumbnail is requested, so the plane shows it when no
        // manager takes the request.
        plane->get_or_add<Renderer>().material().main_texture = resources::load<Texture>(icon_path);
        if (!local_thumbnail_path.empty()) load_thumbnail(local_thumbnail_path, *plane);
    }
    if (auto* text = button->get_in_children<Text>()) {
        text->text = std::move(label);
        text->font_size = static_cast<float>(font_size);
    }
    apply_focus(*button);
    if (!instance.is_none()) InstanceHolderExtension::SetInstance(*button, instance, true);
    return button;
}

}  // namespace pellora
