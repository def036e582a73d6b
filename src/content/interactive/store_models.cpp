// The models of a store layout. Each is one centimetre across, and is scaled to its record's size.

#include "content/kit/theme.h"
#include "engine/assets/painter.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"

namespace pellora {
namespace {

constexpr float centimetre = 0.01f;

/// `origin` is where the object's origin lies in the unit-sized `shape`.
MeshData shrunk(const Mesh& shape, Vec3 origin, Quat rotation = {}) {
    MeshData data;
    data.append(shape.data(), trs(-origin * centimetre, rotation, Vec3(centimetre)));
    return data;
}

/// Seen from inside, standing on its origin: a darker floor under pale walls.
std::shared_ptr<Mesh> room() {
    MeshData data = shrunk(*Mesh::cube(), {0, -0.5f, 0});
    std::ranges::reverse(data.triangles);
    data.colors.clear();
    for (Vec3& normal : data.normals) {
        normal = -normal;
        data.colors.push_back(normal.y > 0.5f ? Color::hex(0x8d949c) : Color::hex(0xfaf5ea));
    }
    return Mesh::create(std::move(data));
}

std::shared_ptr<Texture> carton_print() {
    Bitmap print({64, 128}, theme::accent);
    Painter(print)
        .rect({0, 14, 64, 30}, Color::white)
        .circle({32, 84}, 22, theme::warning)
        .rect({10, 25, 44, 8}, theme::raised, 4);
    return Texture::create(std::move(print));
}

// As resources, all copies of a model share them.
DEFINE_RESOURCE(Texture, "Models/Brovik/carton_print", carton_print);
DEFINE_RESOURCE(Mesh, "Models/Brovik/box_mesh", [] { return Mesh::create(shrunk(*Mesh::cube(), Vec3(-0.5f))); });

Material& add_box(SceneObject& root, Color color) {
    auto& renderer = root.add<Renderer>(resources::load<Mesh>("Models/Brovik/box_mesh"), lighting::lit_material(color));
    renderer.material().cull = Material::Cull::Back;
    return renderer.material();
}

DEFINE_TEMPLATE("Models/Brovik/cube-reverse",
                [](SceneObject& root) { root.add<Renderer>(room(), lighting::lit_material()); });
DEFINE_TEMPLATE("Models/Brovik/plane", [](SceneObject& root) {
    root.add<Renderer>(Mesh::create(shrunk(*Mesh::quad(), {-0.5f, 0, -0.5f}, euler(90, 0, 0))),
                       lighting::lit_material(Color::hex(0xd9c3a0)));
});
DEFINE_TEMPLATE("Models/Brovik/shelf", [](SceneObject& root) { add_box(root, Color::hex(0xb8bec6)); });
DEFINE_TEMPLATE("Models/Brovik/register", [](SceneObject& root) { add_box(root, theme::raised); });
DEFINE_TEMPLATE("Models/Brovik/cube", [](SceneObject& root) {
    add_box(root, Color::white).main_texture = resources::load<Texture>("Models/Brovik/carton_print");
});

}  // namespace
}  // namespace pellora
