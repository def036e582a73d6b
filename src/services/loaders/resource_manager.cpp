#include "services/loaders/resource_manager.h"

#include "engine/assets/resources.h"
#include "engine/render/texture.h"

namespace pellora {

std::shared_ptr<Texture> PelloraResourceManager::load_texture(const std::string& path) {
    if (const auto kept = textures.find(path); kept != textures.end()) return kept->second;
    auto texture = resources::load<Texture>(path);
    if (texture) textures[path] = texture;
    return texture;
}

void PelloraResourceManager::cache_texture_async(const std::string& path, std::function<void()> done) {
    if (textures.contains(path)) {
        if (done) done();
        return;
    }
    auto& loader = SceneObject::create("load_texture_async").add<PelloraResourceLoader>();
    loader.path = path;
    loader.action = [this, path, done = std::move(done)](std::shared_ptr<Texture> texture) {
        if (texture) textures[path] = std::move(texture);
        if (done) done();
    };
}

void PelloraResourceLoader::start() {
    log::debug(" start: ", path);
    const auto file = resources::find_file(path);
    if (!file) return finish(resources::load<Texture>(path));
    Texture::load_async(*file, while_alive(this, [this](const Result<std::shared_ptr<Texture>>& texture) {
        finish(texture ? *texture : nullptr);
    }));
}

void PelloraResourceLoader::finish(std::shared_ptr<Texture> texture) {
    object().destroy();
    if (action) action(std::move(texture));
}

}  // namespace pellora
