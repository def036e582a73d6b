/*
 * Each late update shows the player's current texture, or the default one while it has none.
 */
#include "player/video/main_video_player.h"

#include "engine/render/renderer.h"

namespace pellora {

void VideoMeshApplier::late_update() {
    Renderer* renderer = object().get<Renderer>();
    if (renderer && player) renderer->material().main_texture = player->texture() ? player->texture() : default_texture;
}

}  // namespace pellora
