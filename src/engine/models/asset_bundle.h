#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "engine/scene/component.h"

namespace engine {

class BundleFiles;
class Texture;
struct Model;

/// The `extras` of the glTF node that an object was made from, as JSON text.
class ModelExtras final : public Cloneable<ModelExtras> {
public:
    std::string json;
};

/// A package of 3D content: a glTF, GLB, OBJ or FBX file, or a zip of such files and of what they refer to. A model
/// reads nothing from outside its zip. A lone file stands alone, except among the packaged assets, where it may use
/// the files in its folder. Main thread only.
class AssetBundle {
public:
    /// Fails when the file is none of those. Models are only read when they are first instantiated.
    static Result<std::shared_ptr<AssetBundle>> load(const std::filesystem::path& file);

    /// The paths of its models, sorted.
    const std::vector<std::string>& asset_names() const { return asset_names_; }

    /// Builds the model with that path, file name, or file name without extension, in either case. Objects, materials
    /// and textures keep their names. What is built outlives the bundle.
    Result<SceneObject*> instantiate(std::string_view name, SceneObject* parent);
    /// The picture named in the same way, or null.
    std::shared_ptr<Texture> load_texture(std::string_view name) const;
    /// The content of the file named in the same way.
    std::optional<std::string> read(std::string_view name) const;

private:
    std::shared_ptr<BundleFiles> files_;
    std::vector<std::string> asset_names_;
    std::map<std::string, std::shared_ptr<Model>> models_;
};

}  // namespace engine
