/*
 * Requests a video's thumbnail from the intent plugin and shows it on the target's raw image,
 * renderer or both.
 */
#include "player/video/video_thumbnail_raw_image.h"

#include "device/intent_plugin.h"
#include "engine/host/host.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace pellora {

std::string VideoThumbnailRawImage::get_save_path(const std::string& path) {
    // Only the file name goes into the result; the video's folder has no influence on it.
    return host::paths().data / PelloraUtils::get_icon_path(std::filesystem::path(path).filename());
}

void VideoThumbnailRawImage::apply(SceneObject& target, const std::shared_ptr<Texture>& texture) {
    if (auto* image = target.get<RawImage>()) image->texture = texture;
    if (auto* renderer = target.get<Renderer>()) renderer->material().main_texture = texture;
}

void VideoThumbnailRawImage::load_thumbnail(const std::string& video_path, SceneObject& target, Action action) {
    save_path = get_save_path(video_path);
    // The texture is applied first, so `action` finds it already in place.
    const auto show = [action = std::move(action)](SceneObject& object, const std::shared_ptr<Texture>& texture) {
        apply(object, texture);
        if (action) action(texture);
    };
    // The answer may come late, so it is tied to the life of this component.
    IntentPlugin::get_instance().create_and_save_thumbnail(video_path, save_path, false, true, &target,
                                                           while_alive(this, show));
}

}  // namespace pellora
