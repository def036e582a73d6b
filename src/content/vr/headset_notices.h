#pragma once

#include "core/prelude.h"

// What the desktop's headset shows of its own: over the scene, once for each eye, until the object is destroyed.

namespace pellora::content {

SceneObject& show_unmounted_notice();
/// Its buttons quit, or destroy it.
SceneObject& show_quit_confirmation();

}  // namespace pellora::content
