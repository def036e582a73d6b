#pragma once

#include "core/prelude.h"
#include "vr/vr_types.h"

namespace pellora {

/// A local video, shown as a button on the active level's sphere.
class PelloraMovie final : public Object {
public:
    PelloraMovie() = default;
    explicit PelloraMovie(std::string video_path) : path(std::move(video_path)) {}

    std::string path, url, thumbnail_url;
    /// The seconds its button takes to fill.
    float duration = 3;
    float focus_size = 80;
    int font_size = 9;
    VRUtils::VRType vr_type = VRUtils::VRType::LeftRight;

    /// Its button, at that pixel of the level's picture. A press raises "on_movie_button".
    SceneObject* create(SceneObject* parent, float x, float y);
};

}  // namespace pellora
