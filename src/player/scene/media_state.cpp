/*
 * Gives the states of a scene their defaults: hooks that do nothing, and a step that moves on as
 * soon as `next` is set.
 */
#include "player/scene/media_state.h"

namespace pellora {

MediaState::~MediaState() = default;

void MediaState::init() {}

MediaState& MediaState::execute(PelloraMedia&) {
    return next ? *next : *this;
}

void MediaState::notify(std::string_view) {}

}  // namespace pellora
