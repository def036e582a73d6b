#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

/// The bar that pauses, resumes and seeks the scene's video on the main back-end. Its events stay registered when it
/// has gone.
class canvas_video_control final : public canvas_base {
public:
    /// The row of buttons along the time line.
    static constexpr int seek_count = 15;
    static constexpr float seek_spacing = 50;

    /// To a fraction of the video's duration.
    static void seek(float ratio);

    void on_start() override;
    void on_update() override;
    /// The player keeps its own.
    void on_target_frame_rate() override {}

private:
    static void init_events();
    void init_ui();
    void init_seeks();
    void update_ui();

    Handle<SceneObject> on_video_pause_object_, on_video_play_object_;
    Handle<Slider> video_slider_;
};

}  // namespace pellora
