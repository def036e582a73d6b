#include "services/loaders/url_loaders.h"

#include "core/core.h"
#include "core/utils/oberlake_utils.h"
#include "core/utils/time_utils.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/url.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "screens/widgets/ugui_extension.h"
#include "services/cache/cache_file_manager.h"
#include "services/loaders/extensions.h"

namespace pellora {
namespace {

constexpr float fade_in_seconds = 0.5f;

/// Like `while_alive`, but also silent in the frame in which the loader is taken away.
auto while_wanted(Component* loader, auto callback) {
    return while_alive(loader, [=](auto result) {
        if (!loader->is_removed() && !loader->object().is_destroyed()) callback(std::move(result));
    });
}

}  // namespace

void UrlLoader::start() {
    transfer_ =
        http::send({.url = url}, while_wanted(this, [this](http::Response reply) { fetched(std::move(reply)); }));
}

std::string UrlLoader::described() const {
    return url.empty() ? name : url::without_query(url);
}

void ActionFromUrl::run(std::string url, Action action) {
    ActionFromUrlExtension::action_from_url(SceneObject::create("ActionFromUrl"), std::move(url), std::move(action));
}

void ActionFromUrl::update() {
    if (TimeUtils::elapsed_in_milliseconds(start_time) > timeout) finish(nullptr);
}

void ActionFromUrl::fetched(http::Response response) {
    if (!response.ok()) log::warning(response.error);
    finish(&response);
}

void ActionFromUrl::finish(const http::Response* response) {
    object().destroy();
    if (action) action(response);
}

void AudioClipLoadFromUrl::fetched(http::Response response) {
    if (!response.ok()) return decoded(Error{response.error});
    AudioClip::decode_async(std::move(response.body), while_wanted(this, [this](auto clip) { decoded(clip); }));
}

void AudioClipLoadFromUrl::decoded(Result<std::shared_ptr<AudioClip>> clip) {
    remove();
    if (!clip) return log::warning("Cannot load the sound ", described(), ": ", clip.error());
    log::debug("loaded_clip.length: ", (*clip)->length());
    if (action) action();
    if (auto* source = object().get<AudioSource>(); source && action_audiosource) action_audiosource(*source, *clip);
}

void StringLoadFromUrl::fetched(http::Response response) {
    remove();
    if (action) action(response.body);
}

void PictureLoader::start() {
    if (url.empty()) return fail("the file is missing: it is in neither the package nor the cache, and has no address");
    const auto file = url::file_path(url);
    if (!file) return UrlLoader::start();
    Texture::load_async(*file, while_wanted(this, [this](auto texture) { decoded(std::move(texture)); }));
}

void PictureLoader::fetched(http::Response response) {
    if (!response.ok()) return fail(response.error);
    if (!OberlakeUtils::is_supported_image_file(response.body)) return fail("it is no picture");
    Texture::decode_async(std::move(response.body),
                          while_wanted(this, [this](auto texture) { decoded(std::move(texture)); }));
}

void PictureLoader::decoded(Result<std::shared_ptr<Texture>> texture) {
    if (!texture) return fail(texture.error());
    remove();
    show(std::move(*texture));
}

void PictureLoader::fail(const std::string& error) {
    failed_ = true;
    log::warning("Cannot load the picture ", described(), ": ", error);
    if (const auto path = url::file_path(url)) Core::get_instance().cache_file_manager->delete_cannot_load_file(*path);
}

void TextureLoadFromUrl::start() {
    if (auto* renderer = object().get<Renderer>()) renderer->material().color = Color::black;
    PictureLoader::start();
}

void TextureLoadFromUrl::show(std::shared_ptr<Texture> texture) {
    if (auto* renderer = object().get<Renderer>()) {
        renderer->material().color = Color::white;
        renderer->material().main_texture = std::move(texture);
    }
    if (action) action();
    if (action_loader) action_loader(*this);
    if (action_gameobject) action_gameobject(object());
}

void RawImageLoadFromUrl::start() {
    if (auto* image = object().get<RawImage>()) image->color.a = 0;
    PictureLoader::start();
}

void RawImageLoadFromUrl::show(std::shared_ptr<Texture> texture) {
    auto* image = object().get<RawImage>();
    if (!image) return log::debug("rawimage is null");
    image->texture = std::move(texture);
    uGUIExtension::FadeIn(*image, fade_in_seconds);
    if (action) action();
    if (action_rawimage) action_rawimage(*image);
}

}  // namespace pellora
