#pragma once

#include "core/prelude.h"

/// Pieces for the builder of the player scene.
namespace pellora::content {

/// Adds the subtitle line, the billboard and the object "narration" to the canvas that follows the view.
void add_timed_views(SceneObject& hud_canvas);

/// Adds the view that shows the camera's picture and scans it for QR codes. It is active with `qr_scanner`.
SceneObject& add_qrcode_view(SceneObject& hud_canvas);

}  // namespace pellora::content
