#pragma once

#include "core/prelude.h"
#include "services/loaders/url_loaders.h"

// Each function attaches a loader of "url_loaders.h". Callbacks may be empty, and do not run once the object is gone.
namespace pellora {

namespace ActionFromUrlExtension {
void action_from_url(SceneObject& object, std::string url, ActionFromUrl::Action action);
}

namespace AudioSourceExtension {
void load_from_url(AudioSource& source, std::string url, std::function<void()> action);
void load_from_url(AudioSource& source, std::string url, AudioClipLoadFromUrl::Action action);
}  // namespace AudioSourceExtension

namespace StringExtension {
void load_string_from_url(SceneObject& object, std::string url, std::function<void(const std::string&)> action);
}

namespace TextureExtension {
void load_from_url(SceneObject& object, std::string url, std::function<void()> action = {});
/// The icon first, then the picture; `action` runs after each.
void load_from_url(SceneObject& object, std::string url, std::string icon_url, std::function<void()> action);
/// One after the other; `action` runs after the first.
void load_from_urls(SceneObject& object, std::vector<std::string> urls, std::function<void()> action = {});
/// Goes on to the picture that follows the loader's own in its list.
void action_loader(TextureLoadFromUrl& loader);
}  // namespace TextureExtension

/// These do nothing at all while the object carries a loader of that kind.
namespace TextureWithCacheExtension {
/// `element` is "image", or "video" for one that plays in a loop.
void load_from_urls_with_cache(SceneObject& object, const std::string& element, std::string url,
                               std::function<void(SceneObject&)> action = {});
void load_from_urls_with_cache(RawImage& image, std::string url, std::function<void(RawImage&)> action = {});
void load_from_urls_with_cache(AudioSource& source, std::string url, AudioClipLoadFromUrl::Action action);
}  // namespace TextureWithCacheExtension

namespace RawImageExtension {
void load_from_url(RawImage& image, std::string url, std::function<void()> action = {});
/// Gives the image its texture's aspect, with `gain` as the longer side.
void adjust_ratio(RawImage& image, float gain);
}  // namespace RawImageExtension

}  // namespace pellora
