// The screen templates of every layout, and their materials.

#include "content/projection/screen_meshes.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"

namespace pellora {
namespace {

using namespace screen_meshes;

/// A screen lies behind everything else, so it needs no depth.
std::shared_ptr<Material> screen_material(std::string_view shader) {
    auto material = Material::create(shader);
    // With both depth flags off, drawing order alone decides what covers what. The background
    // queue is what keeps a screen behind the objects drawn after it.
    material->queue = Material::background_queue;
    material->depth_test = material->depth_write = false;
    return material;
}

// Each call makes a mesh and a material for this one surface. `FlatScreen` and `CubeFace` read the
// texture from that material, so one shared between surfaces would tie their pictures together.
Renderer& add_surface(SceneObject& object, MeshData mesh) {
    return object.add<Renderer>(Mesh::create(std::move(mesh)), screen_material("Unlit"));
}

/// Gives a flat screen the proportions of what it shows.
class FlatScreen final : public Component {
public:
    // Also the aspect that `build_flat` gives the first mesh. The two must agree, because
    // `aspect_` starts from this value and a match means that no new mesh is made.
    static constexpr float usual_aspect = 16.0f / 9;

    explicit FlatScreen(Rect frame) : frame_(frame) {}

private:
    void late_update() override {
        auto& renderer = *object().get<Renderer>();
        const auto& texture = renderer.material().main_texture;
        // Until there is a texture at least two pixels high the last shape stays. This also keeps
        // a height of zero out of the division below.
        if (!texture || texture->height() < 2) return;
        const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        // The exchange stores the new aspect and hands back the old one, so a mesh is built only
        // on a change. A 1920x1080 texture equals the starting 16:9 and builds nothing; a
        // 1440x1080 one builds a 4:3 mesh once. The aspect is that of the whole texture, even if
        // `frame_` is half of it.
        if (std::exchange(aspect_, aspect) != aspect) renderer.mesh = Mesh::create(flat(frame_, aspect));
    }

    Rect frame_;
    float aspect_ = usual_aspect;
};

/// A cube's faces are separate pictures, or one video on the cube behind them. A face without a picture of its own
/// therefore keeps out of the way.
class CubeFace final : public Component {
    void late_update() override {
        auto& renderer = *object().get<Renderer>();
        const auto& texture = renderer.material().main_texture;
        // This compares pointers, not pixels: only the shared black resource counts as no picture.
        // Just the renderer is switched off, so this check goes on and shows the face once a
        // picture arrives.
        renderer.set_enabled(texture && texture != black_);
    }

    std::shared_ptr<Texture> black_ = resources::load<Texture>("Textures/black");
};

struct Screen {
    const char* name;
    Rect frame;
    // Only `build_round` calls this, so its entries must set it. The flat and cubic builders
    // choose their own mesh and leave it null.
    MeshData (*shape)(Rect) = nullptr;
};

constexpr Screen flat_screens[] = {
    {"screen_single", whole}, {"screen_left", left_half},     {"screen_right", right_half},
    {"screen_top", top_half}, {"screen_bottom", bottom_half},
};

constexpr Screen round_screens[] = {
    {"sphere", whole, sphere},
    {"sphere_top", top_half, sphere},
    {"sphere_bottom", bottom_half, sphere},
    {"half_sphere", whole, half_sphere},
    {"half_sphere_left", left_half, half_sphere},
    {"half_sphere_right", right_half, half_sphere},
    {"half_sphere_top", top_half, half_sphere},
    {"half_sphere_bottom", bottom_half, half_sphere},
    {"spherical_box", whole, cube},
    {"spherical_pyramid", whole, pyramid},
    {"fisheye_dual", whole, dual_fisheye},
    {"fisheye_dual_180_left", left_half, fisheye},
    {"fisheye_dual_180_right", right_half, fisheye},
};

// In a stacked picture the upper half is the left one and the lower half the right.
constexpr Screen cubic_screens[] = {
    {"cubic_3d_sbs_left", left_half},
    {"cubic_3d_sbs_right", right_half},
    {"cubic_3d_stack_left", top_half},
    {"cubic_3d_stack_right", bottom_half},
};

void build_flat(SceneObject& root, const Screen& screen) {
    add_surface(root, flat(screen.frame, FlatScreen::usual_aspect));
    root.add<FlatScreen>(screen.frame);
}

void build_round(SceneObject& root, const Screen& screen) {
    add_surface(root, screen.shape(screen.frame));
}

void build_cubic(SceneObject& root, const Screen& screen) {
    add_surface(root, cube(screen.frame));
    for (int face = 0; face < std::ssize(cube_faces); ++face) {
        // The name is the rendition id of the face's picture.
        SceneObject& object = root.add_child(concat(screen.name, "_", cube_faces[face]));
        // The face has a texture to itself, so it shows all of it, while the cube behind shows
        // only `screen.frame`.
        add_surface(object, cube_face(face, whole));
        object.add<CubeFace>();
    }
}

// The lambda keeps a reference to its entry and runs when the template is built, long after this
// returns. The span must therefore cover arrays of static lifetime, as the three tables are.
void define_screens(std::span<const Screen> screens, void (*build)(SceneObject&, const Screen&)) {
    for (const Screen& screen : screens) {
        Template::define(concat("Models/screens/", screen.name),
                         [&screen, build](SceneObject& root) { build(root, screen); });
    }
}

}  // namespace

AT_STARTUP(define_screens(flat_screens, build_flat));
AT_STARTUP(define_screens(round_screens, build_round));
AT_STARTUP(define_screens(cubic_screens, build_cubic));

DEFINE_RESOURCE(Texture, "Textures/black", [] { return Texture::solid(Color::black); });
DEFINE_RESOURCE(Material, "Materials/unlit", [] { return screen_material("Unlit"); });
DEFINE_RESOURCE(Material, "Materials/fisheye_dual", [] { return screen_material("Unlit"); });
DEFINE_RESOURCE(Material, "Materials/RightEyeUnlit", [] { return screen_material("Unlit"); });
DEFINE_RESOURCE(Material, "Materials/VideoDemoStereoShader", [] { return screen_material("StackedStereo"); });
DEFINE_RESOURCE(Material, "Materials/ViveStereoShader", [] { return screen_material("StackedStereo"); });

}  // namespace pellora
