#pragma once

#include "core/screen/pellora_base.h"

namespace pellora {

/// Plays the video of one branding setting once on the object "screen", then goes on to "pellora_begin".
class SplashScreen : public pellora_base {
public:
    void on_start() override;

protected:
    explicit SplashScreen(int branding_level_id) : branding_level_id_(branding_level_id) {}

private:
    static void on_video_assigned(SceneObject& surface);

    int branding_level_id_;
};

/// Shown at start-up.
class pellora_splash_movie final : public SplashScreen {
public:
    pellora_splash_movie();
};

/// Shown where a template names it.
class pellora_splash_screen final : public SplashScreen {
public:
    pellora_splash_screen();
};

}  // namespace pellora
