#pragma once

#include <map>

#include "core/prelude.h"

namespace pellora {

/// Keeps packaged pictures, so that they can be loaded ahead and then shown without delay.
class PelloraResourceManager {
public:
    static PelloraResourceManager& get_instance() { return singleton<PelloraResourceManager>(); }

    /// Null when the resource is missing or no picture. One that is not kept yet is decoded at once, which holds up
    /// the frame: load a large one with `cache_texture_async` first.
    std::shared_ptr<Texture> load_texture(const std::string& path);
    /// Loads over several frames. `done` also runs for a missing resource, and within the call for one that is kept.
    void cache_texture_async(const std::string& path, std::function<void()> done);
    void clear_texture() { textures.clear(); }

    std::map<std::string, std::shared_ptr<Texture>> textures;
};

/// Loads one packaged picture over several frames, then destroys its object.
class PelloraResourceLoader final : public Component {
public:
    std::string path;
    /// Takes null for a resource that is missing or no picture.
    std::function<void(std::shared_ptr<Texture>)> action;

protected:
    void start() override;

private:
    void finish(std::shared_ptr<Texture> texture);
};

}  // namespace pellora
