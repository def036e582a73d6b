/*
 * Places a focus button for a local video on the active level's sphere, 500 from the centre.
 */
#include "player/scene/movie.h"

#include <filesystem>

#include "engine/reflect/reflect.h"
#include "input/focus/focus_button_util.h"
#include "player/scene/scene_level.h"

namespace pellora {

REFLECT(PelloraMovie, Object, FIELD(path), FIELD(url), FIELD(thumbnail_url), FIELD(duration), FIELD(focus_size),
        FIELD(font_size), FIELD(vr_type));

// Depends on the active level: without one, or when its width or height is not positive, the
// button gets a zero position instead of a point on the sphere.
SceneObject* PelloraMovie::create(SceneObject* parent, float x, float y) {
    constexpr float distance = 500;
    const Vec3 icon_scale{12, 7, 6};
    // The button receives both the file name and the full path, for example "b.mp4" and
    // "/videos/b.mp4".
    return FocusButtonUtil::create_generic_button(PelloraSceneLevel::get_spherical_position(x, y, distance), duration,
                                                  focus_size, "Textures/filtered/android_icons_white/ic_video_file",
                                                  icon_scale, "on_movie_button", std::filesystem::path(path).filename(),
                                                  font_size, parent, path, this);
}

}  // namespace pellora
