#include "editor/authoring_manager.h"

#include "engine/scene/scenes.h"

namespace pellora {

void AuthoringManager::player_init() {
    player = scenes::find("LocalAvatarWithGrab");
}

void AuthoringManager::player_teleport(Vec3 position) {
    constexpr float same_place = 1e-5f;
    if (player && glm::length(position) >= same_place) player->set_position(position);
}

}  // namespace pellora
