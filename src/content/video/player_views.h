#pragma once

#include "core/prelude.h"

/// Pieces for the builder of the player scene.
namespace pellora::content {

/// Adds the subtitle line, the billboard and the object "narration". They follow the main camera's view, flat and in
/// stereo.
void add_timed_views();

/// Adds the inactive view that shows the camera's picture and scans it for QR codes while it is active.
SceneObject& add_qrcode_view();

}  // namespace pellora::content
