/*
 * Opens a clip as soon as it is constructed and then lives on the engine's events, which put the
 * picture on the renderer, restart a looping clip and carry out a delayed resize. The reported
 * state is not stored but worked out from the engine's flags on each call.
 */
#include "player/video/movie_texture_player.h"

#include "engine/render/renderer.h"
#include "player/video/main_video_manager.h"

namespace pellora {

MovieTexturePlayer::MovieTexturePlayer(std::string path, bool looping, bool autoplay)
    : VideoPlayer(VideoBackend::GStreamer), file_name(std::move(path)), loop(looping) {
    hardware_decoding = true;
    listen([this](VideoEvent event) { handle(event); });
    open(VideoManager::locate(file_name), autoplay);
}

// The order of the tests decides: an error outranks everything, and the paused test comes last.
// `has_started_` is never reset, so a clip that has played once reports PAUSED and no longer
// READY.
MovieTexturePlayer::State MovieTexturePlayer::state() const {
    if (error() != VideoError::None) return State::ERROR;
    if (!is_ready()) return State::NOT_READY;
    if (is_playing()) return State::PLAYING;
    if (is_finished()) return State::END;
    if (!is_paused()) return State::STOPPED;
    return has_started_ ? State::PAUSED : State::READY;
}

std::string MovieTexturePlayer::state_name() const {
    // Indexed by the enum's value, so the names must stay in the order of `State`.
    constexpr const char* names[] = {"NOT_READY", "READY", "END", "PLAYING", "PAUSED", "STOPPED", "ERROR"};
    return names[static_cast<int>(state())];
}

// Before the size is known, this only notes the wish, and the Ready event calls it again. A width
// of 4 with a 1600x800 video gives a height of 2.
void MovieTexturePlayer::resize() {
    resize_wanted_ = !is_ready();
    if (resize_wanted_) return;
    const Vec3 scale = object().local_scale();
    object().set_local_scale({scale.x, scale.x / MainVideoExtension::aspect_ratio(*this), scale.z});
}

// The callbacks are called through copies, as each may clear its own slot.
void MovieTexturePlayer::handle(VideoEvent event) {
    switch (event) {
        case VideoEvent::Ready:
            // Comes before the callback, so that `on_ready` already finds the final scale.
            if (resize_wanted_) resize();
            if (const auto callback = on_ready) callback();
            break;
        case VideoEvent::Started: has_started_ = true; break;
        case VideoEvent::FirstFrameReady:
            if (Renderer* renderer = object().get<Renderer>()) {
                renderer->material().main_texture = texture();
                renderer->material().color = Color::white;
            }
            break;
        case VideoEvent::FinishedPlaying:
            // `loop` is read at each end, so changing it during playback takes effect at the next
            // one.
            if (!loop) break;
            play();
            if (const auto callback = on_loop) callback(*this);
            break;
        default: break;
    }
}

}  // namespace pellora
