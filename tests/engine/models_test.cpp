/*
 * Loads model files from bytes, puts them into a scene and checks the pixels that a camera sees,
 * or the error that comes back. The fixture writes the bytes to a temporary folder, loads them as
 * an asset bundle and instantiates the first asset. Besides the hand-made models, a sweep packs
 * every folder of the test models into a zip and tries each model in it. The last tests cover
 * lights that a model brings and particles.
 */
#include "engine/base/files.h"
#include "engine/models/asset_bundle.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "support/test_engine.h"
#include "support/test_models.h"

namespace pellora {
namespace {

class Models : public testing::Test {
protected:
    // The main camera that seen_at() relies on. It stands 3 units before the origin and looks
    // along +z, so models built around the origin are in view.
    Models() {
        SceneObject& eye = SceneObject::create("Camera");
        eye.add<Camera>().is_main = true;
        eye.set_position({0, 0, -3});
    }

    // Both a bundle that fails to load and an asset that fails to instantiate come back as the
    // error of the result. The default file name gives no hint of the format, so that has to be
    // found from the content. A second build under the same name overwrites the first file.
    Result<SceneObject*> build(const std::string& bytes, const std::string& file_name = "model.bin") {
        const auto bundle = AssetBundle::load(folder.write(file_name, bytes));
        if (!bundle) return Error{bundle.error()};
        return (*bundle)->instantiate((*bundle)->asset_names().front(), nullptr);
    }
    // The comma makes the step come first, so the pixel belongs to a frame drawn after the latest
    // changes to the scene.
    Color seen_at(Vec3 point) { return engine.step(), engine.pixel(Camera::main()->world_to_screen(point)); }

    TestEngine engine;
    TempFolder folder;
};

// A square from -1 to 1 in x and y, with the picture's lower left corner at its lower left. Its
// library, object and material names are what the tests look up.
constexpr const char* square_obj =
    "mtllib square.mtl\no board\nusemtl paint\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n";

/// Red at the top left, green at the top right, blue below.
std::string flag_png() {
    Bitmap flag({32, 32}, Color::blue);
    // Row 0 is the bottom one, so rows 16 to 31 are the upper half.
    for (int y = 16; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) flag.set_pixel(x, y, x < 16 ? Color::red : Color::green);
    }
    return flag.encode_png();
}

TEST_F(Models, FaceTheViewerUnmirroredAndKeepTheirNames) {
    // The material gives an absolute Windows path in another case, while the picture lies in a
    // sibling folder of the package. It is found by its file name alone, ignoring case, and the
    // texture keeps the material's spelling without the extension.
    const auto root = build(zip_of({{"models/square.obj", square_obj},
                                    {"models/square.mtl", "newmtl paint\nmap_Kd C:\\art\\Flag.png\n"},
                                    {"textures/flag.png", flag_png()}}));
    ASSERT_TRUE(root) << root.error();
    const Material& material = (*root)->find("board")->get<Renderer>()->material();
    EXPECT_EQ(material.name, "paint");
    EXPECT_EQ(material.main_texture->name, "Flag");
    EXPECT_THAT(seen_at({-0.5f, 0.5f, 0}), IsNear(Color::red, 0.2f));
    EXPECT_THAT(seen_at({0.5f, 0.5f, 0}), IsNear(Color::green, 0.2f));
    EXPECT_THAT(seen_at({0, -0.5f, 0}), IsNear(Color::blue, 0.2f));
}

TEST_F(Models, ReadNothingFromOutsideTheirPackage) {
    const std::string secret = folder.write("secret.png", flag_png());
    // An absolute path, a step upwards and a plain neighbour of the model file on disk.
    for (const std::string& path : {secret, std::string("../secret.png"), std::string("secret.png")}) {
        const std::string library = "newmtl paint\nmap_Kd " + path;
        folder.write("square.mtl", library);
        // The zip brings its own library that names the outside picture. The bare model has its
        // library beside it on disk, which is outside the package too. Either way the model must
        // still load, just without a texture.
        for (const std::string& bytes :
             {zip_of({{"square.obj", square_obj}, {"square.mtl", library}}), std::string(square_obj)}) {
            const auto root = build(bytes);
            ASSERT_TRUE(root) << root.error();
            EXPECT_FALSE((*root)->get_in_children<Renderer>()->material().main_texture) << path;
        }
    }
    Json document = gltf_with({{{"mesh", 0}}});
    // A buffer holds geometry, so unlike a texture it cannot be left out, and the whole model is
    // refused.
    document["buffers"][0]["uri"] = (test_models / "glTF2/BoxTextured-glTF/BoxTextured0.bin").string();
    EXPECT_FALSE(build(document.dump()));
}

TEST_F(Models, MalformedFilesAreRefusedWithAReason) {
    for (const char* name : {"invalid/empty.obj", "invalid/malformed.obj", "invalid/OutOfMemory.off",
                             "glTF2/RecursiveNodes/RecursiveNodes.gltf", "glTF2/MissingBin/BoxTextured.gltf",
                             "glTF2/wrongTypes/badArray.gltf", "glTF2/TestNoRootNode/NoScene.gltf"}) {
        // Just the one file is written, under its own name: "glTF2/MissingBin/BoxTextured.gltf"
        // becomes "BoxTextured.gltf", with no companions beside it.
        const auto root = build(test_model(name), std::filesystem::path(name).filename());
        EXPECT_FALSE(root) << name;
        EXPECT_NE(root.error(), "") << name;
    }
    EXPECT_FALSE(build(test_model("FBX/spider.fbx").substr(0, 5000)));
    // Arrays nested 100000 deep would exhaust the stack of a parser that recursed without a limit.
    EXPECT_FALSE(build("{\"extras\":" + std::string(100000, '[')));
}

/// The model files of the test models and their malformed files, by folder.
std::map<std::filesystem::path, std::vector<std::filesystem::path>> test_models_by_folder() {
    const std::set<std::string> formats{".gltf", ".glb", ".obj", ".fbx"};
    std::map<std::filesystem::path, std::vector<std::filesystem::path>> folders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test_models)) {
        const auto& path = entry.path();
        // In a folder called "invalid" any extension but .txt counts as a model, since odd formats
        // are part of what is to be refused.
        const bool malformed = path.parent_path().filename() == "invalid" && path.extension() != ".txt";
        if (malformed || formats.contains(to_lower(path.extension().string()))) {
            folders[path.parent_path()].push_back(path.filename());
        }
    }
    return folders;
}

/// A zip of all that lies in and below the folder, as a package brings it.
std::string package_of(const std::filesystem::path& folder) {
    zip::Entries entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Paths are kept relative to the folder, so that a model's references to its textures and
        // buffers still match inside the zip.
        if (entry.is_regular_file()) entries[entry.path().lexically_relative(folder)] = *files::read(entry);
    }
    return zip_of(entries);
}

TEST_F(Models, EveryTestModelIsShownOrRefusedWithAReason) {
    int shown = 0, refused = 0;
    for (const auto& [path, names] : test_models_by_folder()) {
        const auto bundle = AssetBundle::load(folder.write("package.zip", package_of(path)));
        // The package itself has to load even when its models are malformed, because they are
        // refused one by one on instantiation.
        ASSERT_TRUE(bundle) << path;
        for (const auto& name : names) {
            const auto root = (*bundle)->instantiate(name.string(), nullptr);
            if (!root) {
                EXPECT_NE(root.error(), "") << path / name;
                ++refused;
                continue;
            }
            ++shown;
            // Draws a frame with the model in place before it is destroyed, so that rendering it
            // is tried as well.
            engine.step();
            (*root)->destroy();
        }
    }
    // Lower bounds, so that a sweep which finds few or no files cannot pass.
    EXPECT_GT(shown, 70);
    EXPECT_GT(refused, 20);
}

TEST_F(Models, AreShadedByTheLightsThatTheyBring) {
    // Node 0 is the parent of the cube and the lamp. The light is directional, so the way the lamp
    // faces matters and its distance does not.
    Json document = gltf_with(
        {{{"children", {1, 2}}},
         {{"name", "cube"}, {"mesh", 0}},
         {{"name", "lamp"}, {"translation", {0, 0, 2}}, {"extensions", {{"KHR_lights_punctual", {{"light", 0}}}}}}});
    document["extensionsUsed"] = {"KHR_lights_punctual"};
    document["extensions"]["KHR_lights_punctual"]["lights"] = {{{"type", "directional"}, {"color", {1, 0, 0}}}};
    const auto root = build(document.dump());
    ASSERT_TRUE(root) << root.error();
    (*root)->find("cube")->get<Renderer>()->set_material(lighting::lit_material(Color::white, 0, 0));
    auto& environment = (*root)->add<Environment>();
    environment.ambient = {0, 0, 0.5f};
    // The lamp gives the white face red 1, and the ambient light adds blue 0.5. Turned round, the
    // lamp leaves just the blue.
    EXPECT_THAT(seen_at({}), IsNear(Color{1, 0, 0.5f}));

    (*root)->find("lamp")->rotate(euler(0, 180, 0));
    EXPECT_THAT(seen_at({}), IsNear(Color{0, 0, 0.5f}));

    (*root)->find("cube")->get<Renderer>()->set_material(lighting::lit_material(Color::white, 1, 1));
    environment.reflection = Texture::solid(Color::green);
    EXPECT_THAT(seen_at({}), IsNear(Color::green));
}

TEST_F(Models, ParticlesFlyIntoViewAndEnd) {
    SceneObject& source = SceneObject::create("Source");
    source.set_position({0, 4, 0});
    auto& particles = source.add<ParticleSystem>();
    particles.colors = {Color::red};
    // With no speed of their own, particles fall 8 / 2 * t * t units. After 0.96 s that is about
    // 3.7 of the 4 units down to the origin, which a particle of size 1 then covers.
    particles.size = 1, particles.speed = 0, particles.gravity = 8;
    particles.play();
    EXPECT_THAT(seen_at({}), IsNear(Color::black));
    engine.run_for(960ms);
    EXPECT_THAT(seen_at({}), IsNear(Color::red));
    engine.run_for(1100ms);
    EXPECT_FALSE(particles.is_playing());
}

}  // namespace
}  // namespace pellora
