#pragma once

#include <map>

#include "core/prelude.h"

namespace pellora {

/// Chooses the objects that the hand controllers point with, by platform and by what is connected.
class PelloraPointerControllerBehaviour final : public Component {
public:
    Handle<SceneObject> oculus_pointer_right_object, oculus_pointer_left__object, google_pointer_object;
    /// The ones in use.
    Handle<SceneObject> pointer_object_left, pointer_object_right;
    /// The models of the hands; their materials take the uniform "_RimColor", a `Vec4`.
    Handle<SceneObject> pointer_hand_left, pointer_hand_right;
    Handle<SceneObject> editor_osx_pointer_object;

    /// The objects that rays are cast towards, by the name of the ray's source.
    std::map<std::string, SceneObject*> targets() const;

protected:
    void update() override { update_pointer_object(); }

private:
    void update_pointer_object();
};

/// Says where the viewer gazes on a standalone headset. Elsewhere it destroys its object.
class PelloraPointerGazeBehaviour final : public Component {
public:
    Handle<SceneObject> oculus_pointer_object;
    Handle<SceneObject> pointer_object;

    SceneObject* target() const { return pointer_object; }

protected:
    void start() override;
};

/// Stretches a controller's laser to the nearest thing ahead and puts a reticle there.
class PelloraPointerCollider final : public Component {
public:
    /// The laser is one unit long.
    Handle<SceneObject> laser_object, reticle_object;
    bool visibility = true;
    /// Whether it belongs to the right hand.
    bool right = true;
    bool hit = false;

protected:
    void update() override;

private:
    void solve_collision();
};

/// Shows its object, a hand, only while a touch controller is connected; a model may carry it on what only such hands
/// can use, such as a hint on how they hold things.
class PelloraHandEnabler final : public Cloneable<PelloraHandEnabler> {
public:
    static bool is_enabled();
    /// Hides the renderers rather than the object, which has to keep watching.
    void apply();

protected:
    void start() override { apply(); }
    void update() override { apply(); }
};

}  // namespace pellora
