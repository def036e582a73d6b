// Putting a file's content into the scene.

#include "core/core.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "model/files/file.h"
#include "player/video/video_manager.h"
#include "services/loaders/extensions.h"
#include "services/loaders/resource_manager.h"

namespace pellora {
namespace {

/// Up to this size a packaged icon or sound is decoded within the frame, and shared by all who use it.
constexpr std::uintmax_t small_file_bytes = 96 * 1024;

/// The URL of a packaged file that is better left to a loader, which decodes it off the main thread; else empty.
std::string packaged_url(const std::string& resource_path, std::uintmax_t decode_at_once_up_to) {
    if (PelloraResourceManager::get_instance().textures.contains(resource_path)) return "";
    const auto file = resources::find_file(resource_path);
    std::error_code error;
    return file && std::filesystem::file_size(*file, error) > decode_at_once_up_to ? "file://" + file->string() : "";
}

/// A file in neither the cache nor the package, without a CDN, leaves the loader no URL; its log then names the file.
template <class Loader>
void name_loader(SceneObject& object, std::string name) {
    if (auto* loader = object.get<Loader>(); loader && loader->url.empty()) loader->name = std::move(name);
}

}  // namespace

void PelloraFile::assign_image(RawImage& target, ImageCallback callback) const {
    const auto done = while_alive(&target, [&target, callback] {
        if (callback) callback(target);
    });
    std::string url = local_url();
    if (url.empty()) url = packaged_url(resource_path(), small_file_bytes);
    if (!url.empty()) return RawImageExtension::load_from_url(target, url, done);

    if (auto texture = resource_load_as_texture_2d()) {
        target.texture = std::move(texture);
        if (callback) callback(target);
        return;
    }
    TextureWithCacheExtension::load_from_urls_with_cache(target, to_cdn(contents_path), std::move(callback));
    name_loader<RawImageLoadFromUrl>(target.object(), get_short_name());
}

void PelloraFile::assign_image(SceneObject& target, ObjectCallback callback, const std::string& channel) const {
    auto done = while_alive(&target, [&target, callback] {
        if (callback) return callback(target);
        if (auto* renderer = target.get<Renderer>()) renderer->material().color = Color::white;
    });
    // However few its bytes, a panorama has too many pixels for one frame.
    std::string url = local_url();
    if (url.empty() && channel.empty()) url = packaged_url(resource_path(), 0);
    if (!url.empty()) return TextureExtension::load_from_url(target, url, done);

    if (auto texture = resource_load_as_texture_2d()) {
        assign_image_to_texture(target, std::move(texture), channel);
        return done();
    }
    TextureWithCacheExtension::load_from_urls_with_cache(target, "image", to_cdn(contents_path), std::move(callback));
    name_loader<TextureLoadFromUrl>(target, get_short_name());
}

void PelloraFile::assign_image_to_texture(SceneObject& target, std::shared_ptr<Texture> texture,
                                          const std::string& channel) {
    auto* renderer = target.get<Renderer>();
    if (!renderer) return;
    if (channel.empty()) {
        renderer->material().main_texture = std::move(texture);
    } else {
        renderer->material().uniforms[channel] = std::move(texture);
    }
}

void PelloraFile::assign_video(SceneObject& target, ObjectCallback callback, std::string_view rendition,
                               const VideoOptions& options) const {
    const std::string path = get_video_path(rendition);
    auto play = while_alive(&target, [&target, callback, options, path] {
        VideoManager::get_instance().load_and_play(path, target, options);
        if (callback) callback(target);
    });
    if (path == "file://" + get_copied_path() && !is_copied_path_available()) return copy_from_apk(play);
    play();
}

void PelloraFile::copy_from_apk(std::function<void()> callback) const {
    if (!has_safe_name()) return callback();
    VideoManager::get_instance().extract_zip(get_apk_path(), get_short_name(),
                                             Core::get_instance().persistent_data_path, std::move(callback));
}

void PelloraFile::assign_audio(AudioSource& source) const {
    std::string url = local_url();
    if (url.empty()) url = packaged_url(resource_path(), small_file_bytes);
    if (!url.empty())
        return AudioSourceExtension::load_from_url(source, url, AudioClipLoadFromUrl::Action(assign_audio_callback));

    if (auto clip = resource_load_as_audio_clip()) return assign_audio_callback(source, std::move(clip));
    TextureWithCacheExtension::load_from_urls_with_cache(source, to_cdn(contents_path), assign_audio_callback);
    name_loader<AudioClipLoadFromUrl>(source.object(), get_short_name());
}

void PelloraFile::assign_audio_callback(AudioSource& source, std::shared_ptr<AudioClip> clip) {
    if (!clip) return source.stop();
    if (clip == source.clip()) return;
    source.set_clip(std::move(clip));
    if (!source.is_playing()) source.play();
}

void PelloraFile::assign_text(std::function<void(const std::string&)> callback) const {
    if (!callback) return;
    std::string url = local_url();
    if (url.empty()) {
        if (const auto text = resources::load_text(resource_path())) return callback(*text);
        url = to_cdn(contents_path);
    }
    SceneObject& loader = SceneObject::create("assign_text");
    StringExtension::load_string_from_url(loader, url, [&loader, callback](const std::string& text) {
        loader.destroy();
        callback(text);
    });
}

void PelloraFile::play_audio() const {
    if (!streaming) audio::play_at_point(resource_load_as_audio_clip(), {});
}

std::shared_ptr<Texture> PelloraFile::resource_load_as_texture_2d(bool use_caching) const {
    auto& cache = PelloraResourceManager::get_instance();
    const std::string path = resource_path();
    return use_caching || cache.textures.contains(path) ? cache.load_texture(path) : resources::load<Texture>(path);
}

std::shared_ptr<AudioClip> PelloraFile::resource_load_as_audio_clip() const {
    return resources::load<AudioClip>(resource_path());
}

void PelloraFile::preload() const {
    resource_load_as_texture_2d(true);
}

void PelloraFile::preload_async(std::function<void(int)> callback, int index) const {
    if (streaming) return callback(index + 1);
    log::debug("add_caching : ", resource_path());
    PelloraResourceManager::get_instance().cache_texture_async(resource_path(),
                                                               [callback, index] { callback(index + 1); });
}

}  // namespace pellora
