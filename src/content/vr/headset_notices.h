#pragma once

#include "core/prelude.h"

// What the desktop's headset shows of its own: a panel that stands in the world ahead of the viewer, over the scene
// and in the way of everything in it, until the object is destroyed.

namespace pellora::content {

SceneObject& show_unmounted_notice();
/// Its buttons quit, or destroy it.
SceneObject& show_quit_confirmation();

}  // namespace pellora::content
