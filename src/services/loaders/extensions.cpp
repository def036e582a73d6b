#include "services/loaders/extensions.h"

#include "core/utils/time_utils.h"
#include "engine/audio/audio_source.h"
#include "engine/net/url.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "player/video/video_manager.h"

namespace pellora {
namespace {

template <class Loader>
Loader& attach(SceneObject& object, std::string url) {
    Loader& loader = object.add<Loader>();
    loader.url = std::move(url);
    return loader;
}

TextureLoadFromUrl& attach_list_loader(SceneObject& object, const std::vector<std::string>& urls, int index) {
    auto& loader = attach<TextureLoadFromUrl>(object, urls[index]);
    loader.index = index;
    loader.urls = urls;
    loader.action_loader = TextureExtension::action_loader;
    return loader;
}

}  // namespace

void ActionFromUrlExtension::action_from_url(SceneObject& object, std::string url, ActionFromUrl::Action action) {
    auto& loader = attach<ActionFromUrl>(object, std::move(url));
    loader.action = std::move(action);
    loader.start_time = TimeUtils::now_in_milliseconds();
}

void AudioSourceExtension::load_from_url(AudioSource& source, std::string url, std::function<void()> action) {
    attach<AudioClipLoadFromUrl>(source.object(), std::move(url)).action = std::move(action);
}

void AudioSourceExtension::load_from_url(AudioSource& source, std::string url, AudioClipLoadFromUrl::Action action) {
    attach<AudioClipLoadFromUrl>(source.object(), std::move(url)).action_audiosource = std::move(action);
}

void StringExtension::load_string_from_url(SceneObject& object, std::string url,
                                           std::function<void(const std::string&)> action) {
    attach<StringLoadFromUrl>(object, std::move(url)).action = std::move(action);
}

void TextureExtension::load_from_url(SceneObject& object, std::string url, std::function<void()> action) {
    attach<TextureLoadFromUrl>(object, std::move(url)).action = std::move(action);
}

void TextureExtension::load_from_url(SceneObject& object, std::string url, std::string icon_url,
                                     std::function<void()> action) {
    load_from_url(object, std::move(icon_url), [&object, url, action] {
        if (action) action();
        load_from_url(object, url, action);
    });
}

void TextureExtension::load_from_urls(SceneObject& object, std::vector<std::string> urls,
                                      std::function<void()> action) {
    if (!urls.empty()) attach_list_loader(object, urls, 0).action = std::move(action);
}

void TextureExtension::action_loader(TextureLoadFromUrl& loader) {
    const int next = loader.index + 1;
    log::debug("action_loader: ", next, ' ', loader.urls.size());
    if (next >= std::ssize(loader.urls)) return;
    attach_list_loader(loader.object(), loader.urls, next);
    log::debug(loader.urls.size(), " -> ", next, ": ", url::without_query(loader.urls[next]));
}

void TextureWithCacheExtension::load_from_urls_with_cache(SceneObject& object, const std::string& element,
                                                          std::string url, std::function<void(SceneObject&)> action) {
    if (element == "image" && !object.get<TextureLoadFromUrl>()) {
        attach<TextureLoadFromUrl>(object, std::move(url)).action_gameobject = std::move(action);
    } else if (element == "video") {
        log::debug("local_url: ", url::without_query(url));
        VideoManager::get_instance().load_and_play(url, object);
        if (action) action(object);
    }
}

void TextureWithCacheExtension::load_from_urls_with_cache(RawImage& image, std::string url,
                                                          std::function<void(RawImage&)> action) {
    if (image.object().get<RawImageLoadFromUrl>()) return;
    attach<RawImageLoadFromUrl>(image.object(), std::move(url)).action_rawimage = std::move(action);
}

void TextureWithCacheExtension::load_from_urls_with_cache(AudioSource& source, std::string url,
                                                          AudioClipLoadFromUrl::Action action) {
    if (source.object().get<AudioClipLoadFromUrl>()) return;
    AudioSourceExtension::load_from_url(source, std::move(url), std::move(action));
}

void RawImageExtension::load_from_url(RawImage& image, std::string url, std::function<void()> action) {
    attach<RawImageLoadFromUrl>(image.object(), std::move(url)).action = std::move(action);
}

void RawImageExtension::adjust_ratio(RawImage& image, float gain) {
    const Vec2 size = image.texture ? glm::max(Vec2(image.texture->size()), 1.0f) : Vec2(1);
    image.rect().set_size(gain * size / std::max(size.x, size.y));
}

}  // namespace pellora
