#pragma once

#include "core/prelude.h"

namespace pellora {

/// The parts of a marker's button that its record fills in. The right eye's copies show only in stereo scenes.
class HotspotHolder final : public Component {
public:
    Handle<Text> label, label_shadow;
    Handle<RawImage> icon, circle;
    Handle<SceneObject> canvas;
    Handle<Text> right_label, right_label_shadow;
    Handle<RawImage> right_icon, right_circle;
    Handle<SceneObject> right_canvas;
};

}  // namespace pellora
