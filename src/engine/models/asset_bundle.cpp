/*
 * Opens a file as a set of named entries, picks out the models among them and builds scene objects
 * on request. `load` fixes the list of model names once; `instantiate` looks a name up in that
 * list, imports the model at its first use and keeps it in `models_`, so later requests only
 * build. Pictures and raw files go through the same BundleFiles that the import reads from.
 */
#include "engine/models/asset_bundle.h"

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/host/host.h"
#include "engine/models/bundle_files.h"
#include "engine/models/model.h"

namespace engine {
namespace {

bool is_model(const files::Path& path) {
    const std::string extension = to_lower(path.extension().string());
    // A leading dot rules a file out whatever its extension, as with the "._tree.glb" companions
    // that macOS puts into archives.
    const bool is_hidden = path.filename().string().starts_with('.');
    return !is_hidden && (extension == ".gltf" || extension == ".glb" || extension == ".obj" || extension == ".fbx");
}

/// Files are stored under any extension, or none, so their beginning has to tell.
std::optional<std::string> extension_by_content(std::string_view bytes) {
    constexpr std::size_t head_size = 4096;
    const std::string head = trim(bytes.substr(0, head_size));
    if (head.starts_with("glTF")) return ".glb";
    if (head.starts_with('{')) return ".gltf";
    // Binary FBX opens with the first text, while the written-out form has the second one
    // somewhere near its start.
    if (head.starts_with("Kaydara FBX") || contains(head, "FBXHeaderExtension")) return ".fbx";
    if (head.starts_with("v ") || contains(head, "\nv ")) return ".obj";
    return {};
}

Result<BundleFiles> open(const files::Path& file) {
    auto bytes = files::read(file);
    if (!bytes) return Error{bytes.error()};
    if (zip::is_archive(*bytes)) {
        auto entries = zip::read(*bytes);
        if (!entries) return Error{entries.error()};
        return BundleFiles(std::move(*entries));
    }
    files::Path name = file.filename();
    // A file "ab12.bin" that starts with "glTF" is entered as "ab12.glb". Unknown content leaves a
    // name without extension, which `load` then does not count as a model.
    if (!is_model(name)) name.replace_extension(extension_by_content(*bytes).value_or(""));
    zip::Entries entries;
    entries[name] = std::move(*bytes);
    return BundleFiles(std::move(entries), files::is_inside(file, host::paths().package) ? file.parent_path() : "");
}

}  // namespace

Result<std::shared_ptr<AssetBundle>> AssetBundle::load(const std::filesystem::path& file) {
    auto opened = open(file);
    if (!opened) return Error{opened.error()};
    auto bundle = std::make_shared<AssetBundle>();
    bundle->files_ = std::make_shared<BundleFiles>(std::move(*opened));
    // The names are taken before any import, so files that are later read from the folder do not
    // join the list.
    std::ranges::copy_if(bundle->files_->paths(), std::back_inserter(bundle->asset_names_), is_model);
    if (bundle->asset_names_.empty()) return Error{"it holds no glTF, OBJ or FBX model"};
    return bundle;
}

Result<SceneObject*> AssetBundle::instantiate(std::string_view name, SceneObject* parent) {
    const auto path = BundleFiles::match(name, asset_names_);
    if (!path) return Error{concat("there is no model \"", name, "\"")};
    // A failed import leaves this slot null, and the next request for the model tries again.
    std::shared_ptr<Model>& model = models_[*path];
    if (!model) {
        auto imported = Model::import(*files_, *path);
        if (!imported) return Error{concat("cannot read the model ", *path, ": ", imported.error())};
        model = std::make_shared<Model>(std::move(*imported));
    }
    return &model->build(parent);
}

std::shared_ptr<Texture> AssetBundle::load_texture(std::string_view name) const {
    auto bitmap = Bitmap::decode(read(name).value_or(""));
    return bitmap ? Texture::create(std::move(*bitmap)) : nullptr;
}

std::optional<std::string> AssetBundle::read(std::string_view name) const {
    const std::string* bytes = files_->find(name);
    // The caller gets a copy, which does not depend on the bundle's lifetime.
    return bytes ? std::optional(*bytes) : std::nullopt;
}

}  // namespace engine
