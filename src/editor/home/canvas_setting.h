#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

/// The editor's settings dialog, and the label that tells authoring from viewing. Only the editor shows it.
class canvas_setting final : public canvas_base {
public:
    Handle<SceneObject> canvas_setting_dialog;
    Handle<Text> text_mode;

    void on_start() override;
    void on_update() override;
};

}  // namespace pellora
