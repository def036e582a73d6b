#pragma once

#include "core/screen/pellora_base.h"

namespace pellora {

/// Takes a note from the viewer. It is kept in `Core` and sent nowhere.
class pellora_feedback final : public pellora_base {
public:
    Handle<SceneObject> loading_icon, on_feedback_send_button;
    bool send_clicked = false;
    int send_clicked_time = 0;

    void on_start() override;
    void on_update() override;

private:
    void on_feedback_send();
};

/// Shows that note.
class pellora_feedback_completed final : public pellora_base {
public:
    void on_start() override;
};

}  // namespace pellora
