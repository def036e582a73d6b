// 3D content as a project brings it: scenes, markers, and the components that models carry.

#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "interactive/behaviours.h"
#include "interactive/nodes/node.h"
#include "interactive/store/store_layout.h"
#include "model/data_manager.h"
#include "player/scene/media.h"
#include "support/test_models.h"
#include "support/test_player.h"
#include "vr/headset/grabbable.h"

namespace pellora {
namespace {

using Interactive::Node;
using testing::Contains;
using testing::HasSubstr;

/// How many clearly different colours the middle of the screen has.
std::size_t shades_on_screen() {
    const Bitmap picture = screen::capture();
    // Channels are cut to sixteenths, so 0.50 and 0.55 count as one shade: both give 8. That keeps
    // slight noise from raising the count.
    std::set<std::tuple<int, int, int>> shades;
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; y += 2) {
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; x += 2) {
            const Color c = picture.pixel(x, y);
            shades.emplace(c.r * 16, c.g * 16, c.b * 16);
        }
    }
    return shades.size();
}

// Nodes refer to one another by their position in this array: children {1, 2} in the first node
// means the second and third.
TestProject scene_of(const Json& nodes) {
    TestProject project;
    project.model("room", ".bundle", gltf_with(nodes).dump());
    project.model_scene("room");
    return project;
}

Json carrying(Json node, Json components) {
    // extras is glTF's place for application data; the components travel there through the model
    // file and are set up from it when the scene is built.
    node["extras"]["components"] = std::move(components);
    return node;
}

struct Format {
    const char* name;
    std::vector<std::filesystem::path> files;
    float scale;
};
class ModelMarkers : public testing::TestWithParam<Format> {};

TEST_P(ModelMarkers, ShowTexturedAndFollowTheirLinkWhenClicked) {
    TestProject project;
    // Packed together because a model may need its companions: an OBJ refers to its material file,
    // and that to the pictures.
    project.model("model", ".bundle", zipped_test_models(GetParam().files));
    project.scene("Hall", Color::black).scene("Garden", Color::green);
    project.link("door", "Hall", "Garden", {50, 50},
                 {{"file", "model"}, {"file_scale_factor", GetParam().scale}, {"rotation_x", -40}});
    TestPlayer player(project);
    player.settle();
    EXPECT_GT(shades_on_screen(), 15u);
    const auto renderers = player.marker("door")->get_all_in_children<Renderer>();
    EXPECT_TRUE(std::ranges::any_of(renderers, [](Renderer* r) { return r->material().main_texture != nullptr; }));

    player.click_marker("door");
    player.settle();
    EXPECT_EQ(player.scene_label(), "Garden");
    EXPECT_THAT(player.pixel(player.centre() + Vec2(20)), IsNear(Color::green));
}

INSTANTIATE_TEST_SUITE_P(
    , ModelMarkers,
    testing::Values(Format{"Gltf", {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb"}, 200},
                    Format{
                        "Obj", {"OBJ/spider.obj", "OBJ/spider.mtl", "OBJ/SpiderTex.jpg", "OBJ/wal67ar_small.jpg"}, 3},
                    Format{"Fbx", {"FBX/embedded_ascii/box.FBX"}, 200}),
    [](const auto& info) { return info.param.name; });

TEST(ModelScenes, PreferAnObjModelAndSurviveABrokenOne) {
    TestProject project;
    // The FBX comes first in the bundle, yet the log names b.obj: the OBJ was picked, and its
    // failure does not keep the scene from opening.
    project.model("room", ".bundle",
                  zip_of({{"a.fbx", test_model("FBX/box.fbx")}, {"b.obj", test_model("invalid/malformed.obj")}}));
    project.model_scene("room");
    TestPlayer player(project);
    player.step(5);
    EXPECT_EQ(player.scene_label(), "room");
    EXPECT_THAT(player.log(), HasSubstr("cannot read the model b.obj"));
}

TEST(ModelScenes, AScenesBundleStandsBesideThePlayerUntilTheViewerLeaves) {
    TestProject project;
    const Json model = gltf_with({{{"name", "cube"}, {"mesh", 0}, {"translation", {0, 0, -2}}}});
    project.model("room", ".bundle", zip_of({{"levels/lobby.gltf", model.dump()}}), "assetbundle_scenes");
    project.model_scene("room");
    project.scene("Garden", Color::green).link("exit", "room", "Garden", {75, 50});
    TestPlayer player(project);
    player.step(10);
    ASSERT_TRUE(scenes::find("cube"));
    // The level gets a scene of its own, named after the file without folder or extension, while
    // the player's scene stays the active one.
    EXPECT_EQ(scenes::find("cube")->scene().name(), "lobby");
    EXPECT_EQ(scenes::active().name(), "cinema_1");
    EXPECT_GT(shades_on_screen(), 15u);

    scenes::find("cube")->set_position({0, 5, 0});
    // A handle turns null once its object is gone, so it can still be asked after the level has
    // been unloaded, where a plain pointer could not.
    const Handle<SceneObject> cube = scenes::find("cube");
    player.click_marker("exit");
    player.settle();
    EXPECT_EQ(player.scene_label(), "Garden");
    EXPECT_FALSE(cube);
}

TEST(CarriedComponents, TheDemonstrationNodeBakesIsDippedAndLeaves) {
    const auto field = [](const char* name, float x) {
        return carrying({{"name", name}, {"translation", {x, 0, 0}}}, {{{"class_type", "BoxCollider"}}});
    };
    TestPlayer player(scene_of({carrying({{"children", {1, 2, 3, 4}}}, {{{"class_type", "MainLoop"}}}),
                                carrying({{"name", "bun"}}, {{{"class_type", "Node"}}}), field("baker_field_object", 2),
                                field("dip_field_object", 4), field("exit_field_object", 6)}));
    player.step(3);
    const Handle<SceneObject> bun = scenes::find("bun");
    ASSERT_TRUE(bun);
    // Moves the bun to x and lets time pass: 2 is the baker, 4 the dip, 6 the exit, and 0 lies
    // outside the three.
    const auto stay = [&](float x, std::chrono::milliseconds time) {
        bun->set_local_position({x, 0, 0}), player.run_for(time);
    };

    stay(2, 1020ms), stay(0, 1s), stay(2, 1520ms);
    // 1 s and 1.5 s in the baker add up to 2.5, with 20 ms over on both visits; the second spent
    // at 0 adds nothing.
    EXPECT_NEAR(bun->get<Node>()->get_attribute("bake"), 2.5f, 0.01f);
    EXPECT_THAT(player.visible_texts(), testing::IsSupersetOf({"dip:0.00", "T(E):baker: ->bake", "T(-):logic: ->"}));
    // Unlike baking, dipping is complete at once: 60 ms are enough for 1.00.
    stay(4, 60ms);
    EXPECT_THAT(player.visible_texts(), Contains("dip:1.00"));

    scenes::find("baker_field_object")->destroy();
    player.run_for(1s);
    EXPECT_NEAR(bun->get<Node>()->get_attribute("bake"), 2.5f, 0.01f) << "a destroyed field acts nowhere";
    stay(6, 40ms);
    EXPECT_FALSE(bun);
}

TEST(CarriedComponents, ScriptsChangeAttributesAndABadOneDoesNotStopThePlayer) {
    const auto logic = [](const char* script, const char* field = "oven") {
        return Json{{"class_type", "FieldLogic"}, {"script", script}, {"field_object", field}};
    };
    // The bun sits in the oven, 3 units from the fridge. Two scripts are bad, the fridge's would
    // set the heat to -1 if it ran, and the last adds 1 at a time while H is held, up to 9.
    const Json node{{"class_type", "Node"},
                    {"debug_attribute_add", false},
                    {"attributes", {{{"name", "heat"}, {"value_numeric", 2}}}},
                    {"triggers",
                     {logic("while (true) {}"), logic("nonsense("), logic("set_attr('heat', -1)", "fridge"),
                      logic("if (Input.held('h')) set_attr('heat', Maths.clamp(get_attr('heat') + 1, 0, 9))")}}};
    const Json box{{"class_type", "BoxCollider"}};
    // The first node's list also holds a name that may not be carried and a bare number; neither
    // may stop the rest from loading.
    TestPlayer player(scene_of(
        {carrying({{"children", {1, 2, 3}}}, {{{"class_type", "MainLoop"}}, {{"class_type", "pellora_cinema"}}, 7}),
         carrying({{"name", "bun"}}, {node}), carrying({{"name", "oven"}}, {box}),
         carrying({{"name", "fridge"}, {"translation", {3, 0, 0}}}, {box})}));
    player.step(5);
    EXPECT_THAT(player.visible_texts(), Contains("heat:2.00"));
    input::inject(input::KeyEvent{Key::H, true});
    // At 1 a step, 20 steps would take the heat from 2 to 22; the clamp holds it at 9.
    player.step(20);
    EXPECT_THAT(player.visible_texts(), Contains("heat:9.00"));
    // Splitting yields one piece more than there are matches, so 2 means a single report, although
    // the player ran for 25 steps.
    EXPECT_EQ(split(player.log(), "ran out of time").size(), 2u);
    EXPECT_EQ(split(player.log(), "SyntaxError").size(), 2u);
    EXPECT_THAT(player.log(), HasSubstr("cannot carry a \"pellora_cinema\""));
}

TEST(CarriedComponents, AFollowerGlidesToItsParentAndStaysWithIt) {
    TestPlayer player(scene_of(
        {{{"children", {1, 2}}},
         carrying({{"name", "turntable"}, {"translation", {4, 0, 0}}}, {{{"class_type", "Rotate"}}}),
         carrying({{"name", "follower"}}, {{{"class_type", "ParentConstraintBehaviour"}, {"parent", "turntable"}}})}));
    player.step(3);
    SceneObject &turntable = *scenes::find("turntable"), &follower = *scenes::find("follower");
    // Partway after three steps: it has left 0 but not reached the turntable at 4, so it glides
    // and does not jump.
    EXPECT_THAT(follower.local_position().x, testing::AllOf(testing::Gt(0), testing::Lt(3)));
    const Vec3 before = turntable.forward();
    // The turntable goes round at 10 degrees a second. By the end of this second the follower has
    // caught up and shares its direction as well.
    player.run_for(1s);
    EXPECT_NEAR(angle_between(before, turntable.forward()), 10, 0.1f);
    EXPECT_THAT(follower.position(), IsNear(turntable.position()));
    EXPECT_THAT(follower.forward(), IsNear(turntable.forward()));
}

TEST(StoreLayout, IsBuiltFromItsRecordsInPlaceOfThePanorama) {
    TestProject project;
    project.scene("Store", Color::red)
        .scene("Hall", Color::green)
        .link("in", "Hall", "Store")
        .link("out", "Store", "Hall", {25, 50});
    TestPlayer player(project);
    player.settle();
    player.click_marker("out");
    player.settle();
    DataManager& data = DataManager::get_instance();
    // The records are filled in while the viewer is in the Hall, since the store is built on
    // entering; going back through "in" builds it from them.
    data.init_placeholder_data();
    player.click_marker("in");
    player.step(3);

    SceneObject* store = data.location->local;
    ASSERT_TRUE(store);
    // A second create() must add nothing: the count stays at 11 × 17 × 10 = 1870 and local is the
    // same object.
    data.location->create(*store->parent());
    EXPECT_EQ(store->get_all_in_children<Grabbable>().size(), 11u * 17 * 10);
    EXPECT_EQ(data.location->local, store);
    EXPECT_THAT(data.faces.back()->local->local_position(), IsNear(Vec3(0.8f, 0, 0)));
    EXPECT_NEAR(data.products[0]->instance->get<Renderer>()->bounds().size().y, 0.12f * 0.98f, 1e-4f);
    EXPECT_THAT(data.stages[1]->local->local_position().y, testing::AllOf(testing::Gt(0.119f), testing::Lt(0.191f)));
    EXPECT_FLOAT_EQ(Camera::main()->object().position().y, 1.6f);
    EXPECT_THAT(player.pixel({20, 180}), testing::Not(IsNear(Color::black)));
}

}  // namespace
}  // namespace pellora
