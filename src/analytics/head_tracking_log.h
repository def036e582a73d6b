#pragma once

#include "core/prelude.h"

namespace pellora {

class OberlakeHead;
class PelloraFile;
class PelloraMedia;

struct Sample : Object {
    /// Milliseconds since the log began.
    int t = 0;
    /// The point looked at, in the picture; v is 0 straight up.
    float head_u = 0, head_v = 0;
};

/// Where the head pointed in one scene, twice a second. It goes to object storage when the scene is left.
struct Log : Object {
    /// Sets what is sampled, and begins a log unless one is running. The head component's target, when there is one,
    /// stands for `head`.
    static void logging_start(SceneObject* root, SceneObject* head, OberlakeHead* head_component, PelloraMedia& scene);
    /// Late in each frame.
    static void logging_update();
    /// Ends the log, and uploads it if it has samples.
    static void logging_complete();
    /// The heat map of the running log; empty without samples.
    static Bitmap loggin_generate();

    std::vector<std::shared_ptr<Sample>> samples;
    std::string user, project, media;
    /// Seconds since 1970.
    std::int64_t created_at = 0;
    std::string date, uuid;
    std::shared_ptr<PelloraFile> file;
    bool streaming = false;
};

/// Drives the head-tracking log; the player's scene carries one.
class LogUpdateBehaviour final : public Component {
protected:
    void late_update() override { Log::logging_update(); }
};

}  // namespace pellora
