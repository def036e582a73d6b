#pragma once

#include "core/prelude.h"

namespace pellora {

/// The panel that a canvas screen shows in place of its content while the file cache downloads.
class modal_download_root final : public Component {
public:
    Handle<Text> download_queue_text, download_text;
    Handle<Slider> download_slider;
    /// How many files were waiting when the panel first showed.
    int total_count = 0;

protected:
    void start() override;
    void update() override;

private:
    void reset();
    void show_progress();
};

/// Offers a kiosk the newer build, and installs it unasked after a while.
class modal_update_root final : public Component {
public:
    Handle<Text> text_main;
    /// The two buttons.
    Handle<SceneObject> on_download, on_skip;
    /// The update has been started.
    bool is_timeout = false;
    /// In milliseconds.
    int timeout = 10000;
    int start_time = -1;

protected:
    void start() override;
    void update() override;

private:
    void start_update();
};

}  // namespace pellora
