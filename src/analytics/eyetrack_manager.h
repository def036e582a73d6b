#pragma once

#include "analytics/head_tracking_log.h"
#include "core/prelude.h"

namespace pellora {

class pellora_cinema;

/// Its `t` is the video's time.
struct PelloraEyetrackSample : Sample {};

struct PelloraEyetrack : Object {
    /// Seconds since 1970.
    std::int64_t created_at = 0;
    std::string date, media;
    std::vector<std::shared_ptr<PelloraEyetrackSample>> samples;
};

/// Records where the viewer looks in each frame of a video, and uploads the record with a heat map at its end.
class EyetrackManager {
public:
    static EyetrackManager& get_instance() { return singleton<EyetrackManager>(); }

    /// Begins a record of the active scene.
    void on_start(pellora_cinema& player);
    void on_update(pellora_cinema& player);
    /// `after` runs exactly once: when the upload has ended, whichever way, or at once when there are no samples.
    void complete(std::function<void()> after);
    /// The heat map of the record; empty without samples.
    Bitmap generate() const;

    /// Null while nothing is recorded.
    std::shared_ptr<PelloraEyetrack> logging;
    /// Draws the gaze's trail into the scene.
    bool debug_enabled = false;

private:
    void draw_debug_line();

    Handle<SceneObject> root_, head_, debug_object_;
};

}  // namespace pellora
