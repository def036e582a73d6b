/*
 * Writes a tree of parts as one binary glTF file. The writer walks the tree depth first, appends
 * vertex, index, image and animation bytes to a single buffer, and records JSON entries that refer
 * to one another by index. Only when the tree is done are the buffer's length and the two chunks
 * written. On the way, the engine's left-handed space is mirrored along z, which touches
 * positions, normals, rotations, routes and the winding of triangles alike.
 */
#include "samples/shop/model_part.h"

namespace pellora::samples {
namespace {

constexpr int float_type = 5126, unsigned_int_type = 5125;

template <class T>
std::string_view bytes_of(const std::vector<T>& values) {
    // A view into the vector, good only as long as the vector lives and is not resized.
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

std::string little_endian(std::size_t number) {
    // Copies the number's bytes as they lie in memory, so it counts on a little-endian machine.
    // The temporary vector lives until the copy is made.
    return std::string(bytes_of(std::vector{static_cast<std::uint32_t>(number)}));
}

std::string chunk(std::string_view type, std::string content, char padding) {
    // Chunks must fill whole groups of four bytes: 5 grow to 8, and 8 stay 8. The length written
    // is the padded one.
    content.resize((content.size() + 3) / 4 * 4, padding);
    return concat(little_endian(content.size()), type, content);
}

/// glTF is right-handed.
std::vector<Vec3> mirrored(std::vector<Vec3> vectors) {
    for (Vec3& vector : vectors) vector.z = -vector.z;
    return vectors;
}

class GlbWriter {
public:
    std::string write(const ModelPart& root) {
        // Has to come first, since it fills both the buffer and the lists that the lines below
        // measure and write.
        const std::size_t top = add_node(root);
        document_["scenes"] = {{{"nodes", {top}}}};
        document_["buffers"] = {{{"byteLength", buffer_.size()}}};
        // The length of 4 takes in the literal's closing null, which is the fourth byte of the
        // chunk's type.
        const std::string chunks = chunk("JSON", document_.dump(), ' ') + chunk({"BIN", 4}, buffer_, '\0');
        return concat("glTF", little_endian(2), little_endian(12 + chunks.size()), chunks);
    }

private:
    // A list comes into being with its first entry, so unused ones stay out of the file.
    std::size_t add(const char* list, Json entry) {
        document_[list].push_back(std::move(entry));
        return document_[list].size() - 1;
    }

    std::size_t add_view(std::string_view bytes) {
        // Starts each view on a multiple of four, as floats and indices need: after 10 bytes of
        // PNG the next view begins at 12.
        const std::size_t offset = (buffer_.size() + 3) / 4 * 4;
        buffer_.resize(offset);
        buffer_ += bytes;
        return add("bufferViews", {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size()}});
    }

    template <class T>
    std::size_t add_accessor(const std::vector<T>& values, Json range = Json::object()) {
        // `range` brings the min and max where glTF demands them, and is empty otherwise. The
        // vector's type comes from its size, so 12 bytes make a VEC3; this needs tightly packed
        // floats.
        range.update({{"bufferView", add_view(bytes_of(values))},
                      {"componentType", std::is_integral_v<T> ? unsigned_int_type : float_type},
                      {"count", values.size()},
                      {"type", std::is_scalar_v<T> ? "SCALAR" : concat("VEC", sizeof(T) / sizeof(float))}});
        return add("accessors", std::move(range));
    }

    std::size_t add_material(const Surface& surface) {
        // The first surface of a name wins: a later one with another colour or picture gets the
        // first one's material.
        if (const auto known = materials_.find(surface.name); known != materials_.end()) return known->second;
        const Color& color = surface.color;
        Json finish{
            {"baseColorFactor", {color.r, color.g, color.b, color.a}}, {"metallicFactor", 0}, {"roughnessFactor", 0.7}};
        if (!surface.picture.empty()) {
            const auto image = add("images", {{"name", surface.name},
                                              {"mimeType", "image/png"},
                                              {"bufferView", add_view(surface.picture.encode_png())}});
            finish["baseColorTexture"] = {{"index", add("textures", {{"source", image}})}};
        }
        return materials_[surface.name] = add("materials", {{"name", surface.name}, {"pbrMetallicRoughness", finish}});
    }

    std::size_t add_mesh(MeshData mesh, const Surface& surface) {
        mesh.positions = mirrored(mesh.positions);
        for (Vec2& uv : mesh.uvs) uv.y = 1 - uv.y;
        // Mirroring turns triangles inside out, and reading the whole index list backwards
        // restores their winding: 0 1 2 becomes 2 1 0.
        std::ranges::reverse(mesh.triangles);
        // Measured after the mirroring, because a mesh from 0 to 0.5 in z now runs from -0.5 to 0.
        const auto [min, max] = Mesh(mesh).bounds();
        const Json attributes{{"POSITION", add_accessor(mesh.positions, {{"min", {min.x, min.y, min.z}},
                                                                         {"max", {max.x, max.y, max.z}}})},
                              {"NORMAL", add_accessor(mirrored(mesh.normals))},
                              {"TEXCOORD_0", add_accessor(mesh.uvs)}};
        const Json primitive{
            {"attributes", attributes}, {"indices", add_accessor(mesh.triangles)}, {"material", add_material(surface)}};
        return add("meshes", {{"primitives", {primitive}}});
    }

    void add_route(const ModelPart& part, std::size_t node) {
        // Three places at 16 seconds a leg give the times 0, 16 and 32. The route must not be
        // empty, as the last time is read below; add_node() sees to that.
        std::vector<float> times;
        while (times.size() < part.route.size()) times.push_back(times.size() * part.seconds_per_leg);
        const Json sampler{{"input", add_accessor(times, {{"min", {0}}, {"max", {times.back()}}})},
                           {"output", add_accessor(mirrored(part.route))}};
        const Json channel{{"sampler", 0}, {"target", {{"node", node}, {"path", "translation"}}}};
        add("animations", {{"samplers", {sampler}}, {"channels", {channel}}});
    }

    std::size_t add_node(const ModelPart& part) {
        // Mirroring along z negates a rotation's x and y and leaves z and w.
        const Quat& turn = part.rotation;
        Json node{{"name", part.name},
                  {"translation", {part.position.x, part.position.y, -part.position.z}},
                  {"rotation", {-turn.x, -turn.y, turn.z, turn.w}},
                  {"scale", {part.scale.x, part.scale.y, part.scale.z}}};
        if (!part.mesh.positions.empty()) node["mesh"] = add_mesh(part.mesh, part.surface);
        if (!part.components.is_null()) node["extras"] = {{"components", part.components}};
        // Children are written before their parent, so the root gets the highest index, and
        // write() uses the returned one.
        for (const ModelPart& child : part.children) node["children"].push_back(add_node(child));
        const std::size_t index = add("nodes", std::move(node));
        if (!part.route.empty()) add_route(part, index);
        return index;
    }

    Json document_{{"asset", {{"version", "2.0"}}}, {"scene", 0}};
    std::string buffer_;
    std::map<std::string, std::size_t> materials_;
};

}  // namespace

std::string ModelPart::to_glb() const {
    // A fresh writer for each call, since its document and buffer only grow.
    return GlbWriter().write(*this);
}

MeshData stretched(const Mesh& shape, Vec3 size, Vec3 centre) {
    MeshData mesh;
    // Copies the shape into a new mesh, so the shared one stays as it was. The centre is applied
    // after the scale and is not stretched.
    mesh.append(shape.data(), trs(centre, {}, size));
    return mesh;
}

}  // namespace pellora::samples
