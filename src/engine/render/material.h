#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace engine {

/// A GLSL ES 3 program: one file under "Shaders/" with an `#ifdef VERTEX` and an `#ifdef FRAGMENT` half. What every
/// shader is given is in "Shaders/common.glsl"; `#include "name"` reads another file of that folder.
class Shader {
public:
    /// The resource "Shaders/" + `name`, or null.
    static std::shared_ptr<Shader> find(std::string_view name);
    static std::shared_ptr<Shader> from_file(const std::filesystem::path& file);

    Shader(std::string name, std::string source);
    ~Shader();

    /// The renderer's side.
    struct Storage;
    Storage& storage() const { return *storage_; }

private:
    std::unique_ptr<Storage> storage_;
};

using Uniform = std::variant<int, float, Vec2, Vec3, Vec4, Mat4, std::vector<Vec4>, std::shared_ptr<Texture>>;
using Uniforms = std::map<std::string, Uniform, std::less<>>;

/// Sets a uniform for everything drawn from now on whose material does not set it.
void set_shader_global(const std::string& name, Uniform value);

/// How a surface is drawn.
struct Material {
    /// Each `resources::load` gives a material of its own.
    static constexpr bool is_per_user = true;

    /// Lower queues draw first. From `transparent_queue` on, far things draw before near ones.
    static constexpr int background_queue = 1000, opaque_queue = 2000, transparent_queue = 3000, overlay_queue = 4000;
    enum class Blend { None, Alpha, Additive };
    enum class Cull { None, Back, Front };

    /// Opaque, with the shader of that name; "Unlit" shows texture x colour x vertex colour.
    static std::shared_ptr<Material> create(std::string_view shader_name = "Unlit");
    /// Blended, in the transparent queue, not writing depth.
    static std::shared_ptr<Material> transparent(std::string_view shader_name = "Unlit");

    std::string name;
    std::shared_ptr<Shader> shader;
    Color color = Color::white;
    /// Null samples as white.
    std::shared_ptr<Texture> main_texture;
    Vec2 texture_offset{0}, texture_scale{1};
    Uniforms uniforms;

    int queue = opaque_queue;
    Blend blend = Blend::None;
    Cull cull = Cull::None;
    bool depth_test = true, depth_write = true;

    bool operator==(const Material&) const = default;
};

}  // namespace engine
