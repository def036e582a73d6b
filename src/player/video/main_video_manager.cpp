/*
 * Puts a main back-end player on a scene object together with an applier that carries its picture
 * to the renderer. Options and listener are set before the player opens, so that they hold from
 * its first event. A handle to each player is kept, which lets all of them be closed at once. The
 * sizing helper relies on the same events and therefore needs the player to be there first.
 */
#include "player/video/main_video_manager.h"

#include "core/core.h"
#include "engine/net/url.h"
#include "engine/render/renderer.h"
#include "engine/scene/rect_transform.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {
namespace {

// Reached only when the player was started with `loop`. A set `on_loop` replaces the restart, so
// it has to rewind and play by itself if the video is to go on.
void on_finished(MainVideoPlayer& player) {
    // A copy, as the callback may clear the slot.
    if (const auto on_loop = player.on_loop) return on_loop(player);
    player.rewind();
    player.play();
}

}  // namespace

SceneObject& MainVideoManager::load_and_play(const std::string& path, SceneObject& target,
                                             const VideoOptions& options) {
    log::debug("MediaPlayer: ", url::without_query(path));
    // An old applier left in place would go on writing its own picture to the same material.
    VideoManager::remove_players(target);
    auto& player = target.add<MainVideoPlayer>();
    // Handles of destroyed players compare equal to null; dropping them here keeps the list from
    // growing with each video.
    std::erase(players_, nullptr);
    players_.push_back(&player);

    auto& applier = target.add<VideoMeshApplier>();
    applier.player = &player;
    // Has to be read now, as the applier's first update overwrites this texture.
    if (Renderer* renderer = target.get<Renderer>()) applier.default_texture = renderer->material().main_texture;

    player.video_path = VideoManager::locate(path);
    player.muted = options.muted;
    player.volume = options.volume;
    player.positional = options.use_spatial;
    player.hardware_decoding = options.use_hardware_decoding && !options.prefer_software_decoder;
    player.listen([&player, loop = options.loop](VideoEvent event) {
        if (event == VideoEvent::FinishedPlaying && loop) on_finished(player);
        if (event == VideoEvent::Error)
            Core::get_instance().cache_file_manager->delete_cannot_load_file(player.video_path);
    });
    player.open(player.video_path, options.autoplay);
    return target;
}

void MainVideoManager::clear() {
    log::debug("[Pellora Video] Close All");
    for (MainVideoPlayer* player : players_) {
        if (player) player->close();
    }
}

float MainVideoExtension::aspect_ratio(const VideoPlayer& player) {
    const Vec2 size = player.size();
    return size.x > 0 && size.y > 0 ? size.x / size.y : 1.5f;
}

// Call it after `load_and_play`, since without a player it returns at once. A 1600x800 video with
// a gain of 2 becomes 4 wide and 2 high.
void MainVideoExtension::adjust_ratio(SceneObject& object, float gain) {
    auto* player = object.get<MainVideoPlayer>();
    if (!player) return;
    player->listen([&object, player, gain](VideoEvent event) {
        if (event != VideoEvent::FirstFrameReady) return;
        const Vec2 size{gain * aspect_ratio(*player), gain};
        object.set_local_scale({size, gain});
        for (const SceneObject* child : object.children()) {
            if (child->rect()) child->rect()->set_size(size);
        }
    });
}

}  // namespace pellora
