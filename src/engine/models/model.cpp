/*
 * Imports a model file with Assimp and turns it into a tree of Model values, from which scene
 * objects can be built any number of times. `Model::import` checks a glTF file's outline, lets the
 * importer read through the bundle, and has a Converter walk the resulting nodes together with
 * that outline. The Converter shares meshes, materials and textures among nodes through its maps.
 * Nothing in the result points into the importer's scene, which is gone when `import` returns.
 * `Model::build` then copies the tree into the scene.
 */
#include "engine/models/model.h"

#include <assimp/GltfMaterial.h>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>

#include "engine/base/log.h"
#include "engine/models/asset_bundle.h"
#include "engine/models/bundle_files.h"
#include "engine/models/gltf_outline.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// The files are right-handed with counter-clockwise fronts, and FBX has units of its own.
constexpr unsigned import_steps = aiProcess_ValidateDataStructure | aiProcess_Triangulate | aiProcess_GenSmoothNormals |
                                  aiProcess_JoinIdenticalVertices | aiProcess_MakeLeftHanded |
                                  aiProcess_FlipWindingOrder | aiProcess_GlobalScale;
/// Where a file has no normals, edges sharper than this stay edges.
constexpr float crease_angle = 50;
constexpr int largest_texture = 4096;
/// Files give lights in physical units, which would burn the picture out.
constexpr float brightest_light = 1.5f;

/// Shows the importer the bundle in place of the disk.
class BundleSystem final : public Assimp::IOSystem {
public:
    explicit BundleSystem(BundleFiles& files) : files_(files) {}

    bool Exists(const char* path) const override { return files_.at(path); }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* path, const char* mode) override {
        const std::string* bytes = files_.at(path);
        if (!bytes) return nullptr;
        // The stream reads the bundle's bytes in place and does not own them, so the entry must
        // stay where it is until the importer has closed the stream.
        return new Assimp::MemoryIOStream(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }

private:
    BundleFiles& files_;
};

Vec3 convert(const aiVector3D& v) {
    const Vec3 vector(v.x, v.y, v.z);
    // One NaN or infinite component makes the sum non-finite, so a single test covers all three,
    // and the whole vector becomes zero.
    return std::isfinite(v.x + v.y + v.z) ? vector : Vec3();
}
Quat convert(const aiQuaternion& q) {
    return std::isfinite(q.w + q.x + q.y + q.z) ? glm::normalize(Quat(q.w, q.x, q.y, q.z)) : Quat();
}
Color convert(const aiColor4D& c) {
    return {c.r, c.g, c.b, c.a};
}

template <class T>
T property(const aiMaterial& material, const char* key, unsigned type, unsigned index, T fallback) {
    // `Get` leaves its target alone when the key is absent, so `fallback` is both the default and
    // the answer.
    material.Get(key, type, index, fallback);
    return fallback;
}

void append(const aiMesh& mesh, MeshData& data) {
    // Each part counts its vertices from 0. When 100 are already there, corner 0 of the next part
    // becomes index 100.
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        data.positions.push_back(convert(mesh.mVertices[i]));
        data.normals.push_back(mesh.HasNormals() ? convert(mesh.mNormals[i]) : axis::up);
        data.uvs.push_back(mesh.HasTextureCoords(0) ? Vec2(convert(mesh.mTextureCoords[0][i])) : Vec2());
        data.colors.push_back(mesh.HasVertexColors(0) ? convert(mesh.mColors[0][i]) : Color::white);
    }
    for (const aiFace& face : std::span(mesh.mFaces, mesh.mNumFaces)) {
        // Triangulation leaves points and lines as they are, with fewer than three corners, and a
        // mesh may mix them with triangles.
        if (face.mNumIndices != 3) continue;
        for (unsigned corner : std::span(face.mIndices, 3)) data.triangles.push_back(first + corner);
    }
}

template <class Key>
auto convert_keys(const Key* keys, unsigned count, double ticks_per_second) {
    // The `convert` call here only names the type of the result and is never run, so `keys` may be
    // null when `count` is 0.
    std::vector<AnimationTrack::Key<decltype(convert(keys->mValue))>> converted;
    for (const Key& key : std::span(keys, count)) {
        converted.push_back({float(key.mTime / ticks_per_second), convert(key.mValue)});
    }
    return converted;
}

/// Turns the importer's scene into a model; what several nodes use is made once.
class Converter {
public:
    Converter(const aiScene& scene, BundleFiles& files, std::filesystem::path folder)
        : scene_(scene), files_(files), folder_(std::move(folder)) {}

    // `outline` runs alongside the importer's nodes and may be null, in which case the model gets
    // no extras.
    Model convert_node(const aiNode& node, const GltfOutline* outline, int depth = 0) {
        Model model{.name = node.mName.C_Str(), .track = track_of(node), .extras = outline ? outline->extras : ""};
        aiVector3D scale, position;
        aiQuaternion rotation;
        node.mTransformation.Decompose(scale, rotation, position);
        model.position = convert(position), model.rotation = convert(rotation), model.scale = convert(scale);
        add_mesh(node, model);

        // The two trees are matched by position alone. If the numbers of children differ, the
        // pairing cannot be relied on, and everything below this node goes without extras.
        const bool outline_fits = outline && outline->children.size() == node.mNumChildren;
        // Nodes below the depth limit are left out, which bounds the recursion for formats that
        // have no outline to check as well.
        for (unsigned i = 0; i < node.mNumChildren && depth < GltfOutline::max_depth; ++i) {
            const GltfOutline* below = outline_fits ? &outline->children[i] : nullptr;
            model.children.push_back(convert_node(*node.mChildren[i], below, depth + 1));
        }
        for (const aiLight* light : std::span(scene_.mLights, scene_.mNumLights)) {
            // The importer ties a light to its node only by name. This runs after the children are
            // converted, so an extra node for a light comes behind them and does not shift their
            // pairing with the outline.
            if (light->mName == node.mName) add_light(*light, model);
        }
        return model;
    }

private:
    void add_mesh(const aiNode& node, Model& model) {
        std::vector<unsigned> parts;
        for (unsigned index : std::span(node.mMeshes, node.mNumMeshes)) {
            const aiMesh& part = *scene_.mMeshes[index];
            if (!(part.mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
            parts.push_back(index);
            // Materials are added in step with `parts`, so the material at a position belongs to
            // the submesh at the same position. Skipped parts must appear in neither.
            model.materials.push_back(material(part.mMaterialIndex));
        }
        if (parts.empty()) return;

        // The key is the ordered list of parts, so nodes that use the same list share one mesh.
        // Their materials are still listed for each model.
        std::shared_ptr<Mesh>& mesh = meshes_[parts];
        if (!mesh) {
            MeshData data;
            for (unsigned index : parts) {
                // Only the second and later parts record a start: after a first part of 12
                // triangles, the next one starts at 36.
                if (!data.positions.empty()) data.submesh_starts.push_back(data.triangles.size());
                append(*scene_.mMeshes[index], data);
            }
            mesh = Mesh::create(std::move(data));
        }
        model.mesh = mesh;
    }

    std::shared_ptr<const Material> material(unsigned index) {
        // This refers to the slot in the map itself, so filling `made` also stores the material
        // for the next node that asks.
        std::shared_ptr<Material>& made = materials_[index];
        if (made) return made;

        const aiMaterial& source = *scene_.mMaterials[index];
        constexpr float full_shininess = 200;
        // Older formats give shininess in place of roughness. A shininess of 50 is 0.25 of the
        // full value, its root is 0.5, and the roughness becomes 0.5, unless the file states a
        // roughness itself.
        const float glossiness = std::sqrt(clamp01(property(source, AI_MATKEY_SHININESS, 10.0f) / full_shininess));
        const auto diffuse = property(source, AI_MATKEY_COLOR_DIFFUSE, aiColor4D(1));
        // The base colour wins over the diffuse one, and white is used when the file has neither.
        made = lighting::lit_material(convert(property(source, AI_MATKEY_BASE_COLOR, diffuse)),
                                      property(source, AI_MATKEY_METALLIC_FACTOR, 0.0f),
                                      1 - property(source, AI_MATKEY_ROUGHNESS_FACTOR, 1 - glossiness));
        made->name = source.GetName().C_Str();
        made->main_texture = main_texture(source);
        made->cull = property(source, AI_MATKEY_TWOSIDED, 0) ? Material::Cull::None : Material::Cull::Back;
        if (property(source, AI_MATKEY_SHADING_MODEL, 0) == aiShadingMode_Unlit) made->shader = Shader::find("Unlit");
        if (aiUVTransform placement; source.Get(AI_MATKEY_UVTRANSFORM_DIFFUSE(0), placement) == AI_SUCCESS) {
            made->texture_offset = {placement.mTranslation.x, placement.mTranslation.y};
            made->texture_scale = {placement.mScaling.x, placement.mScaling.y};
        }
        // This must follow the loading of the texture, since the colour outside glTF depends on
        // whether there is one.
        apply_opacity(source, *made);
        return made;
    }

    static void apply_opacity(const aiMaterial& source, Material& material) {
        const std::string mode = property(source, AI_MATKEY_GLTF_ALPHAMODE, aiString()).C_Str();
        if (mode.empty()) {
            // Outside glTF a texture replaces the colour instead of being tinted by it.
            if (material.main_texture) material.color = Color::white;
            // The opacity replaces the alpha that came with the colour, so the test below sees
            // only the file's opacity, or 1 without one.
            material.color.a = property(source, AI_MATKEY_OPACITY, 1.0f);
        }
        // MASK is blended just like BLEND. A glTF material with any other mode stays opaque even
        // if its alpha is below 1, while an OBJ material with opacity 0.4 is blended.
        if (mode == "BLEND" || mode == "MASK" || (mode.empty() && material.color.a < 1)) {
            material.blend = Material::Blend::Alpha;
            material.queue = Material::transparent_queue;
            material.depth_write = false;
        }
    }

    std::shared_ptr<Texture> main_texture(const aiMaterial& source) {
        aiString path;
        // Zeroed modes mean wrapping, so a texture repeats when the file says nothing about it.
        std::array<aiTextureMapMode, 3> modes{};
        // The first kind that names a texture decides, even if that picture then cannot be loaded;
        // the diffuse one is not tried after it.
        for (const aiTextureType type : {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE}) {
            if (source.GetTexture(type, 0, &path, nullptr, nullptr, nullptr, nullptr, modes.data()) != AI_SUCCESS) {
                continue;
            }
            // A failed load stays in the map as null, so a missing picture is looked for, and
            // warned about, only once.
            const auto [entry, is_new] = textures_.try_emplace(path.C_Str());
            if (is_new) entry->second = load_texture(entry->first);
            if (entry->second)
                entry->second->repeat = {modes[0] != aiTextureMapMode_Clamp, modes[1] != aiTextureMapMode_Clamp};
            return entry->second;
        }
        return nullptr;
    }

    std::shared_ptr<Texture> load_texture(const std::string& path) {
        // This stays empty when neither the scene nor the bundle has the picture, and the warning
        // below uses that to tell missing from unreadable.
        std::string_view bytes;
        std::string name = path;
        // An embedded picture without a height is a picture file, as long as its width says.
        if (const aiTexture* embedded = scene_.GetEmbeddedTexture(path.c_str()); embedded && !embedded->mHeight) {
            bytes = {reinterpret_cast<const char*>(embedded->pcData), embedded->mWidth};
            if (embedded->mFilename.length) name = embedded->mFilename.C_Str();
        } else if (const std::string* file = files_.find((folder_ / replace_all(path, "%20", " ")).string())) {
            bytes = *file;
        }
        auto bitmap = Bitmap::decode(bytes, largest_texture);
        if (!bitmap) {
            log::warning("Model: the texture ", path, bytes.empty() ? " is not in its package" : " is unreadable");
            return nullptr;
        }
        auto texture = Texture::create(std::move(*bitmap));
        // Backslashes are turned first so that the folder is recognised on every platform:
        // "maps\oak.png" gives the name "oak".
        texture->name = std::filesystem::path(replace_all(name, "\\", "/")).stem();
        return texture;
    }

    /// Of the first animation that moves the node.
    std::shared_ptr<const AnimationTrack> track_of(const aiNode& node) const {
        constexpr double usual_rate = 25;
        for (const aiAnimation* animation : std::span(scene_.mAnimations, scene_.mNumAnimations)) {
            // Times in the file are in ticks. A key at tick 50 lies at 2 seconds with the usual
            // rate, which also replaces a rate of zero or less.
            const double rate = animation->mTicksPerSecond > 0 ? animation->mTicksPerSecond : usual_rate;
            for (const aiNodeAnim* channel : std::span(animation->mChannels, animation->mNumChannels)) {
                if (channel->mNodeName != node.mName) continue;
                return std::make_shared<AnimationTrack>(
                    AnimationTrack{float(animation->mDuration / rate),
                                   convert_keys(channel->mPositionKeys, channel->mNumPositionKeys, rate),
                                   convert_keys(channel->mScalingKeys, channel->mNumScalingKeys, rate),
                                   convert_keys(channel->mRotationKeys, channel->mNumRotationKeys, rate)});
            }
        }
        return nullptr;
    }

    static void add_light(const aiLight& source, Model& model) {
        const aiColor3D& power = source.mColorDiffuse;
        const float peak = std::max({power.r, power.g, power.b});
        // Written this way round, the test also drops a peak that is NaN, and the division by
        // `peak` below never meets zero.
        if (!(peak > 0) || source.mType == aiLightSource_AMBIENT) return;

        // The importer leaves a light's direction right-handed. One that is not its node's +z needs a node to itself.
        const Vec3 direction = normalized(convert(source.mDirection) * Vec3(1, 1, -1));
        // A light without a direction, such as a point light, stays on its node.
        const bool is_turned = direction != Vec3() && direction != axis::forward;
        if (is_turned) model.children.push_back({.name = "Light", .rotation = look_rotation(direction)});
        // The reference may point into `children`, so nothing may be added there while `light` is
        // in use.
        Light& light = (is_turned ? model.children.back() : model).light.emplace();
        light.kind = source.mType == aiLightSource_DIRECTIONAL ? Light::Kind::Directional
                     : source.mType == aiLightSource_SPOT      ? Light::Kind::Spot
                                                               : Light::Kind::Point;
        // A power of (8, 4, 2) becomes the colour (1, 0.5, 0.25) with an intensity of 8, which the
        // next line lowers to 1.5.
        light.color = {power.r / peak, power.g / peak, power.b / peak};
        light.intensity = std::min(peak, brightest_light);
        // The file's angle runs from the axis to the edge, in radians: 0.5 becomes a full cone of
        // about 57.3 degrees. The cap keeps the cone narrower than a half-space.
        light.spot_angle = std::min(2 * glm::degrees(source.mAngleOuterCone), 179.0f);
    }

    const aiScene& scene_;
    BundleFiles& files_;
    std::filesystem::path folder_;
    std::map<std::vector<unsigned>, std::shared_ptr<Mesh>> meshes_;
    std::map<unsigned, std::shared_ptr<Material>> materials_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace

Result<Model> Model::import(BundleFiles& files, const std::string& path) {
    const std::string* bytes = files.at(path);
    if (!bytes || bytes->empty()) return Error{"it is empty"};
    const bool is_gltf = to_lower(path).ends_with(".gltf") || to_lower(path).ends_with(".glb");
    // This comes before the importer runs, so a glTF file that is nested too deep never reaches
    // it. Other formats get an empty outline, which adds no extras.
    const Result<GltfOutline> outline = is_gltf ? GltfOutline::read(*bytes) : GltfOutline();
    if (!outline) return Error{outline.error()};

    Assimp::Importer importer;
    // The importer takes ownership of the handler and deletes it.
    importer.SetIOHandler(new BundleSystem(files));
    // Otherwise the importer splits FBX pivots into helper nodes of their own, which would show up
    // as extra objects.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    importer.SetPropertyFloat(AI_CONFIG_PP_GSN_MAX_SMOOTHING_ANGLE, crease_angle);
    const aiScene* scene = importer.ReadFile(path, import_steps);
    if (!scene) return Error{importer.GetErrorString()};
    if (!scene->mRootNode) return Error{"it has no nodes"};
    // The scene belongs to `importer`, so all that the model needs has to be copied out before
    // this function ends.
    return Converter(*scene, files, std::filesystem::path(path).parent_path())
        .convert_node(*scene->mRootNode, &*outline);
}

SceneObject& Model::build(SceneObject* parent) const {
    // Without a parent the object is created on its own; each child below is always built under
    // the object of its model.
    SceneObject& object = parent ? parent->add_child(name) : SceneObject::create(name);
    object.set_local_position(position);
    object.set_local_rotation(rotation);
    object.set_local_scale(scale);
    if (mesh) {
        Renderer& renderer = object.add<Renderer>();
        renderer.mesh = mesh;
        // Every renderer gets its own copies, so recolouring one object leaves its siblings and
        // later instances alone. The mesh, the textures and the animation track stay shared.
        for (const auto& material : materials) renderer.materials.push_back(std::make_shared<Material>(*material));
    }
    if (light) object.add<Light>(*light);
    if (track) object.add<NodeAnimation>().track = track;
    if (!extras.empty()) object.add<ModelExtras>().json = extras;
    for (const Model& child : children) child.build(&object);
    return object;
}

}  // namespace engine
