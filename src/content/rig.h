#pragma once

#include "core/prelude.h"
#include "engine/render/camera.h"

namespace pellora {

class OberlakeHead;
class pellora_base;

struct RigOptions {
    /// The crosshair with its gaze ring.
    bool crosshair = true;
    /// Whether wheel and pinch change the field of view.
    bool zoom = true;
    Color background = Color::black;
    /// For a page that is held in the hand: one fixed camera, whatever the view options say.
    bool flat = false;
};

struct Rig {
    /// Sits between the eyes of whichever head is in use: the parent for all that stays in view.
    SceneObject& view;
    /// Of the phone rig.
    OberlakeHead& head;
};

/// Gives the scene that is being built all that it is seen, heard and pointed at through: a head at the origin for
/// each kind of platform, with cameras, trackers, audio listener and crosshair, and the focus data manager with its
/// pointers. They are wired into `screen`, which chooses among the heads when it starts.
Rig add_rig(pellora_base& screen, const RigOptions& options = {});

}  // namespace pellora
