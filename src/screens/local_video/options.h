#pragma once

#include "core/screen/pellora_base.h"

namespace pellora {

/// The view options for a local video. They hold at once, and are saved when the viewer goes on to play.
class pellora_options final : public pellora_base {
public:
    Handle<Text> fov_text;

    void on_awake() override;
    void on_start() override;

private:
    void init_events();
    void update_fov_text();
};

}  // namespace pellora
