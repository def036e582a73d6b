/*
 * Finds the project's video for one setting, assigns it to the scene's "screen" object and moves
 * on when it ends or fails. The assignment reports back to a static callback that works from the
 * surface alone, sizing it and hooking the end, first-frame and error events.
 */
#include "screens/steps/splash.h"

#include "core/core.h"
#include "core/events/router.h"
#include "engine/host/host.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "model/branding/branding.h"
#include "model/files/file.h"
#include "player/video/main_video_player.h"
#include "player/video/movie_texture_player.h"
#include "player/video/video_manager.h"
#include "screens/events.h"

namespace pellora {
namespace {

constexpr float video_aspect = 16.0f / 9, headset_scale = 0.3f;

void move_on() {
    Router::get_instance().nagivate("pellora_begin");
}

// Used as the loop callback, so the first time the video comes round ends the splash instead of
// replaying it.
void end_video(VideoPlayer& player) {
    move_on();
    player.stop();
}

/// For a view that is one unit high.
Vec3 fitting_scale() {
    const Vec2 window(screen::size());
    // Shrinks only when the window is narrower than the video. A 4:3 window gives 0.75, so the
    // surface is about 1.33 by 0.75; a wider window than 16:9 gives 1.
    const float shrink = std::min(window.x / window.y / video_aspect, 1.0f);
    return Vec3(video_aspect, 1, 1) * shrink * (Core::get_instance().skip_home_enabled() ? headset_scale : 1);
}

}  // namespace

pellora_splash_movie::pellora_splash_movie() : SplashScreen(branding_id::splash_movie) {}

pellora_splash_screen::pellora_splash_screen() : SplashScreen(branding_id::splash_screen) {}

void SplashScreen::on_start() {
    pellora_base::on_start();
    // Registered before the checks below, so the event can still leave a splash that has no video.
    on_event(*this, "on_next", move_on);
    const auto* setting = PelloraBranding::get_in_project(branding_level_id_);
    SceneObject* surface = scenes::find("screen");
    if (!surface || !setting || !setting->file || setting->file->element != "video") return;
    VideoOptions options;
    options.white = true;
    setting->file->assign_video(*surface, on_video_assigned, "safe", options);
}

void SplashScreen::on_video_assigned(SceneObject& surface) {
    auto* player = surface.get<VideoPlayer>();
    if (!player || player->error() != VideoError::None) return move_on();
    surface.set_local_scale(fitting_scale());
    if (auto* alternative = surface.get<MovieTexturePlayer>()) {
        alternative->resize();
        alternative->on_loop = end_video;
    }
    if (auto* main = surface.get<MainVideoPlayer>()) main->on_loop = end_video;
    player->listen([&surface](VideoEvent event) {
        // The renderer is enabled at the first frame, when there is a picture to show.
        if (event == VideoEvent::FirstFrameReady) surface.get_or_add<Renderer>().set_enabled(true);
        if (event == VideoEvent::Error) move_on();
    });
}

}  // namespace pellora
