/*
 * Walks through small projects by clicks, gaze, timeouts and remote requests, and checks which
 * scene comes up and what is seen of it. Many tests start from two_rooms(), a red Hall linked to a
 * green Garden, so the colour that backdrop() reads tells which picture is shown. settle() lets
 * loading finish, whereas step() and run_for() advance by set amounts where the moment of a change
 * matters. The later tests read scene records, assets and levels directly.
 */
#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/text/font.h"
#include "engine/ui/graphic.h"
#include "input/focus/focus_button_behaviour.h"
#include "model/data_manager.h"
#include "model/records/folder.h"
#include "player/cinema/cinema.h"
#include "player/markers/link.h"
#include "player/scene/fill_back.h"
#include "player/scene/media.h"
#include "player/scene/scene_level.h"
#include "services/loaders/resource_manager.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr Color hall_red{0.8f, 0.1f, 0.1f}, garden_green{0.1f, 0.7f, 0.2f};
const PlayerOptions in_stereo{.motion_sensors = "mouse"};

TestProject two_rooms(Json hall = Json::object()) {
    TestProject project;
    project.scene("Hall", hall_red, std::move(hall)).scene("Garden", garden_green);
    project.link("to_garden", "Hall", "Garden", {56, 50});
    return project;
}

/// Black, but for a white patch around that point.
Bitmap patch_at(Vec2 percent) {
    Bitmap panorama({400, 200}, Color::black);
    // One percent is 4 pixels across and 2 down. Percentages count from the top and bitmap rows
    // from the bottom, so {68, 42} becomes pixel (272, 116), 16 rows above the middle. The patch
    // reaches 3 pixels out, so the point must keep that far from the edges.
    const Size centre(percent.x * 4, 200 - percent.y * 2);
    for (int y = -3; y < 3; ++y) {
        for (int x = -3; x < 3; ++x) panorama.set_pixel(centre.x + x, centre.y + y, Color::white);
    }
    return panorama;
}

/// Clear of markers and the crosshair, in the flat view and in the left eye's.
Color backdrop(const TestPlayer& player) {
    // This is 20 percent of the width and 65 percent of the height; with two eyes side by side the
    // left one fills the first 50 percent.
    return player.pixel(player.centre() * Vec2(0.4f, 1.3f));
}

bool shows_loading_image() {
    return scenes::find("MediaLoading")->get<RawImage>()->enabled();
}

TEST(Links, HoveringFocusesALinkAndAClickLeadsToItsScene) {
    TestPlayer player(two_rooms());
    player.settle();
    EXPECT_THAT(backdrop(player), IsNear(hall_red));
    EXPECT_THAT(player.visible_texts(), Contains("Garden"));

    const Vec2 link = player.screen_position(*player.marker("to_garden"));
    player.move_mouse(link);
    // Longer than the two seconds after which a gaze follows a link: the mouse alone only focuses
    // it.
    player.run_for(3s);
    EXPECT_TRUE(player.marker("to_garden")->get<FocusButtonBehaviour>()->focus()->is_active());
    EXPECT_EQ(player.scene_label(), "Hall");

    player.click(link);
    player.settle();
    EXPECT_EQ(player.scene_label(), "Garden");
    EXPECT_THAT(backdrop(player), IsNear(garden_green));
    EXPECT_THAT(player.visible_texts(), Not(Contains("Garden")));
}

TEST(Links, GazeShowsTheLabelAndFollowsTheLinkOnceItsRingIsFull) {
    // By default, or as long as the project asks.
    for (const auto& [fill_seconds, fill] : {std::pair{0.0f, 2000ms}, {1.0f, 1000ms}}) {
        SCOPED_TRACE(fill_seconds);
        TestProject project = two_rooms();
        // Zero stands for leaving the setting out, which gives the default of two seconds.
        if (fill_seconds > 0) project.setting(branding_id::focus_fill_seconds, fill_seconds);
        TestPlayer player(project, in_stereo);
        player.settle();
        player.look_at("to_garden");
        // Looks just before the ring is full and then just after: at 1800 and 2100 ms by default,
        // at 800 and 1100 ms when one second is asked for.
        player.run_for(fill - 200ms);
        EXPECT_EQ(player.scene_label(), "Hall");
        // Kept across the change of scene, so the overlay must be the same object in both; it is
        // hidden through its alpha, not removed.
        const Text* overlay = scenes::find("Overlay")->get<Text>();
        EXPECT_EQ(overlay->text, "Garden");
        EXPECT_EQ(overlay->color.a, 1);
        player.run_for(300ms);
        EXPECT_EQ(player.scene_label(), "Garden");
        EXPECT_EQ(overlay->color.a, 0);
    }
}

TEST(Links, TheHomeLinkAndEscapeLeadToTheFirstScene) {
    TestPlayer player(two_rooms());
    // Each call first proves that the step before it led back to Hall. A failed ASSERT leaves only
    // the lambda, not the test.
    const auto walk_to_garden = [&] {
        player.settle();
        ASSERT_EQ(player.scene_label(), "Hall");
        player.click_marker("to_garden");
        player.settle();
        ASSERT_EQ(player.scene_label(), "Garden");
    };
    walk_to_garden();
    player.click_marker("");  // the home link, which has no id
    player.run_for(200ms);
    walk_to_garden();
    player.press(Key::Escape);
    player.run_for(200ms);
    walk_to_garden();
}

TEST(Links, ALinkToItsOwnSceneBuildsItAgainWithOneMarkerAFrame) {
    TestProject project = two_rooms();
    project.link("again", "Hall", "Hall", {44, 50}, {{"label_override", true}, {"label", "Once more"}});
    project.marker("hotspots", "note", "Hall", {50, 30});
    TestPlayer player(project);
    player.settle();
    EXPECT_THAT(player.visible_texts(), Contains("Once more"));

    PelloraMedia::active_media->navigate();
    // Hotspots come first, then the links in the order they were added; checking for null before
    // each step proves that one frame brings no more than one of these markers.
    for (const char* id : {"note", "to_garden", "again"}) {
        EXPECT_EQ(player.marker(id), nullptr) << id;
        player.step();
        EXPECT_NE(player.marker(id), nullptr) << id;
    }
    player.settle();
    EXPECT_THAT(backdrop(player), IsNear(hall_red));
}

TEST(Links, WithPreloadingTheDestinationIsThereAtOnce) {
    TestPlayer player(two_rooms().setting(branding_id::enable_preloading, true));
    player.settle();
    EXPECT_TRUE(PelloraResourceManager::get_instance().textures.contains("files/nofilter/Garden_picture"));
    DataManager::get_instance().find_media("Garden")->navigate();
    // A single frame is enough because the picture is already in memory; without preloading the
    // loading image would show at this point.
    player.step();
    EXPECT_THAT(backdrop(player), IsNear(garden_green));
}

TEST(Scenes, AMarkerSitsOnItsPixelWhateverTheHeading) {
    const Vec2 spot{68, 42};
    TestProject project;
    // The spot is 18 percent right of the middle, or 64.8 degrees, so a heading of 60 brings it
    // close to the centre of the view; 8 percent above the middle keeps it in the upper half.
    project.scene("Hall", patch_at(spot), {{"offset_y", 60}});
    project.marker("hotspots", "spot", "Hall", spot, {{"use_hidden_icon", true}});
    TestPlayer player(project);
    player.settle();
    const Vec2 shown = player.screen_position(*player.marker("spot"));
    EXPECT_NEAR(shown.x, player.centre().x, 40);
    EXPECT_GT(shown.y, player.centre().y);
    EXPECT_THAT(player.pixel(shown), IsNear(Color::white));
}

TEST(Scenes, ATimeoutLeadsOnAfterItsDurationAndARemoteRequestInTheNextFrame) {
    TestPlayer player(two_rooms({{"timeout", "simple"}, {"timeout_duration", 1500}, {"destination", "Garden"}}));
    player.settle();
    // An unknown name is ignored. The request for Hall then enters it anew in the next frame, so
    // the 1500 ms count from there.
    PelloraMedia::navigate_remotely("no such scene");
    player.step();
    PelloraMedia::navigate_remotely("Hall");
    player.step();
    player.run_for(1500ms);
    EXPECT_EQ(player.scene_label(), "Hall");
    player.step();
    EXPECT_EQ(player.scene_label(), "Garden");
}

TEST(Scenes, AMissingOrCorruptPictureIsLoggedAndToldAndItsLinksStillWork) {
    enum class Picture { Missing, Empty, Corrupt };
    for (const Picture picture : {Picture::Missing, Picture::Empty, Picture::Corrupt}) {
        SCOPED_TRACE(static_cast<int>(picture));
        TestProject project = two_rooms();
        project.media["Hall_picture.png"].resize(picture == Picture::Empty ? 0 : 40);
        // Erased after the resize, since indexing by the name would put an entry back.
        if (picture == Picture::Missing) project.media.erase("Hall_picture.png");
        TestPlayer player(project);
        player.settle();
        EXPECT_THAT(player.log(), ContainsRegex("Cannot load the picture [^ ]*Hall_picture.png: "));
        EXPECT_THAT(player.log(), Not(HasSubstr("no web address")));
        if (picture != Picture::Corrupt) {
            EXPECT_THAT(player.log(), ContainsRegex("Cannot load the picture Hall_picture.png: the file is missing"));
        }
        EXPECT_THAT(backdrop(player), IsNear(Color::black));
        EXPECT_FALSE(shows_loading_image());
        EXPECT_THAT(player.visible_texts(), Contains("The picture of “Hall” cannot be shown."));
        player.click_marker("to_garden");
        player.settle();
        EXPECT_THAT(backdrop(player), IsNear(garden_green));
        EXPECT_THAT(player.visible_texts(), Not(Contains(HasSubstr("cannot be shown"))));
    }
}

TEST(Scenes, TheLoadingImageShowsUntilThePictureArrivesAndLeavingFreesIt) {
    TestPlayer player(two_rooms());
    player.settle();
    // Weak, so that the test does not itself keep the picture alive; it expires only when the last
    // owner has let go.
    const std::weak_ptr hall = pellora_cinema::active->screen_left->get<Renderer>()->material().main_texture;
    DataManager::get_instance().find_media("Garden")->navigate();
    player.step();
    EXPECT_TRUE(shows_loading_image());
    player.settle();
    EXPECT_FALSE(shows_loading_image());
    EXPECT_TRUE(hall.expired());
}

TEST(Scenes, EachEyeSeesItsHalfUnlessACanvasIsUp) {
    Bitmap stacked({64, 64}, garden_green);
    // i / 64 runs from 0 to 31, so rows 32 to 63, the upper half, turn red and the lower half
    // stays green. With 360_3d the left eye gets the upper half.
    for (int i = 0; i < 64 * 32; ++i) stacked.set_pixel(i % 64, 32 + i / 64, hall_red);
    for (const char* platform : {"cardboard-android", "quest-android", "daydream-android"}) {
        SCOPED_TRACE(platform);
        TestPlayer player(TestProject().scene("Hall", stacked, {{"panoramic", "360_3d"}}),
                          {.platform = platform, .motion_sensors = "mouse"});
        player.settle();
        // 70 percent of the width is 20 percent past the start of the right half, the same spot
        // that backdrop() reads in the left.
        const auto right_eye = [&] { return player.pixel(player.centre() * Vec2(1.4f, 1.3f)); };
        EXPECT_THAT(backdrop(player), IsNear(hall_red));
        EXPECT_THAT(right_eye(), IsNear(garden_green));

        pellora_cinema& cinema = *pellora_cinema::active;
        if (!cinema.is_geometric_stereo()) continue;
        cinema.add_canvas("canvas_logo", true, 3000);
        cinema.add_canvas("canvas_logo", true, 3000);
        player.step();
        EXPECT_EQ(cinema.canvas_instances.size(), 1);
        // With a canvas up, both eyes get the left one's half.
        EXPECT_THAT(right_eye(), IsNear(hall_red));
        cinema.remove_canvas("canvas_logo");
        player.step();
        EXPECT_THAT(right_eye(), IsNear(garden_green));
    }
}

TEST(Scenes, AnEditorCanvasBringsTheLogoAlongInAnEditorBuildOnly) {
    TestPlayer player(two_rooms());
    player.settle();
    pellora_cinema& cinema = *pellora_cinema::active;
    Core& core = Core::get_instance();
    for (const bool editor_build : {false, true}) {
        SCOPED_TRACE(editor_build);
        core.enable_editor_mode = editor_build;
        cinema.add_canvas("canvas_grid_editor", true);
        EXPECT_EQ(cinema.canvas_instances.contains("canvas_logo"), editor_build);
        cinema.remove_canvas("canvas_grid_editor");
        EXPECT_TRUE(cinema.canvas_instances.empty());
    }
    // The flag sits in the shared Core, so it is put back for whatever runs next.
    core.enable_editor_mode = false;
}

TEST(Scenes, ACubicSceneShowsARenditionOnEachFace) {
    TestProject project;
    project.scene("Cube", Color::black, {{"panoramic", "cubic_3d_sbs"}});
    for (const auto& [face, color] : {std::pair{"front", hall_red}, {"back", garden_green}}) {
        project.file(face, "image", ".png", Bitmap({8, 8}, color).encode_png(),
                     {{"parent", "Cube_picture"}, {"rendition_id", concat("cubic_3d_sbs_left_", face)}});
    }
    // 0 percent is half a turn from 50, straight behind the starting view.
    project.marker("hotspots", "behind", "Cube", {0, 50}, {{"use_hidden_icon", true}});
    TestPlayer player(project);
    player.settle();
    // The faces may still be arriving after settle(), so this polls, using the matcher as a plain
    // test that records no failure.
    EXPECT_TRUE(player.run_until([&] { return IsNear(hall_red).Matches(backdrop(player)); }));
    player.look_at("behind");
    EXPECT_THAT(backdrop(player), IsNear(garden_green));
}

TEST(Scenes, AVerticalOffsetShiftsThePictureOnItsScreen) {
    for (const float offset : {0.0f, 0.5f}) {
        SCOPED_TRACE(offset);
        TestPlayer player(TestProject().scene("Hall", hall_red, {{"left_v_offset", offset}}));
        player.settle();
        const MeshData shown = pellora_cinema::active->screen_left->get<Renderer>()->mesh->data();
        // A fresh instance of the same model serves as the measure. It also shows that the shift
        // went into the scene's own mesh: had a shared one been moved, both would be equal and the
        // count would stay 0 for an offset of 0.5.
        const MeshData usual = instantiate("Models/screens/sphere")->get<Renderer>()->mesh->data();
        ASSERT_EQ(shown.uvs.size(), usual.uvs.size());
        int moved_as_asked = 0;
        for (std::size_t i = 0; i < usual.uvs.size(); ++i) {
            if (shown.uvs[i] == usual.uvs[i] + Vec2(0, offset)) ++moved_as_asked;
        }
        EXPECT_EQ(moved_as_asked, std::ssize(usual.uvs));
    }
}

TEST(Scenes, TheFillBackCoversOnlyTheBack) {
    TestProject project = two_rooms({{"fill_back_enabled", true}, {"fill_back_color", "rgba(0,0,255,1)"}});
    TestPlayer player(project.link("behind", "Hall", "Garden", {0, 50}));
    player.settle();
    EXPECT_THAT(backdrop(player), IsNear(hall_red));
    player.look_at("behind");
    EXPECT_THAT(backdrop(player), IsNear(Color::blue));
    player.click_marker("behind");
    player.settle();
    EXPECT_EQ(scenes::find("RootTouch/sphere"), nullptr);

    const float pi = glm::radians(180.0f);
    // 50 by 50 segments give 2500 quads, or 5000 triangles, less 50 wherever a ring shrinks to a
    // pole. The half sphere has one pole and 4950 triangles, the full one two and 4900; each takes
    // 3 indices.
    EXPECT_EQ(SphereBufferGeometry(1, 50, 50, 0, 2 * pi, 0, pi / 2).triangles.size(), 3 * 4950);
    EXPECT_EQ(SphereBufferGeometry(1, 50, 50, 0, 2 * pi, 0, pi).triangles.size(), 3 * 4900);
}

TEST(Scenes, OnlyACodeOfThreeFieldsSetsTheCredentials) {
    TestPlayer player(two_rooms());
    player.settle();
    // Only the first has three fields. The empty one and those with two or four must leave its
    // values alone, and these have to last through a restart.
    for (const char* code : {"ada:key:project", "", "eve:key", "eve:key:project:more"}) {
        pellora_cinema::active->on_qrcode_changed(code);
    }
    player.restart();
    EXPECT_EQ(Core::get_instance().username, "ada");
    EXPECT_EQ(Core::get_instance().qr_code_project_id, "project");
}

TEST(SceneRecords, LayoutsFollowFromProjectionAndGeometry) {
    using enum VRUtils::VRType;
    // A projection wins over the geometry, which counts only when the projection is empty: 360 on
    // a torus is Spherical, while pyramid alone gives SphericalPyramid. An unknown projection
    // falls back to Spherical.
    const std::tuple<const char*, const char*, VRUtils::VRType, bool> cases[] = {
        {"", "pyramid", SphericalPyramid, false},
        {"360", "torus", Spherical, false},
        {"180", "cube", Single180, false},
        {"unknown", "cube", Spherical, false},
        {"180_sbs", "", LeftRight180, true},
        {"cubic_3d_stack", "", cubic_3d_stack, true},
        {"fisheye_dual_180", "", fisheye_dual_180, false},
    };
    for (const auto& [panoramic, geometry, layout, stereoscopic] : cases) {
        PelloraMedia scene;
        scene.panoramic = panoramic;
        scene.geometry = geometry;
        EXPECT_EQ(scene.get_vr_type(), layout) << panoramic;
        EXPECT_EQ(scene.is_stereoscopic(), stereoscopic) << panoramic;
    }
}

TEST(SceneRecords, TheThingsThePlayerLoadsByNameExist) {
    TestPlayer player(two_rooms());
    // These names are looked up at run time, so the compiler would not notice a renamed or lost
    // asset.
    for (const char* texture : {"Textures/black", "Textures/nofilter/icons/icon_video", "Textures/media_loading",
                                "Textures/comfort_ground", "Textures/filtered/android_icons_white/ic_video_file"}) {
        EXPECT_TRUE(resources::load<Texture>(texture)) << texture;
    }
    for (const char* font : {"Fonts/Arial Narrow Bold", "Fonts/Arial Unicode Dynamic Bold"}) {
        EXPECT_TRUE(resources::load<Font>(font)) << font;
    }
    for (const char* prefab : {"Prefabs/FocusButtonPelloraLink", "Prefabs/FocusButtonPelloraInput",
                               "Prefabs/StickHotspot", "Prefabs/canvas_element/on_video_seek"}) {
        EXPECT_TRUE(resources::load<Template>(prefab)) << prefab;
    }
    for (const char* material : {"Materials/unite_color", "Materials/unlit", "Materials/fisheye_dual",
                                 "Materials/ViveStereoShader", "Materials/VideoDemoStereoShader"}) {
        EXPECT_TRUE(resources::load<Material>(material)) << material;
    }
    EXPECT_TRUE(Shader::find("Unlit - Color Revert"));
}

TEST(SceneRecords, FoldersPartitionTheScenesAndTheOrderWraps) {
    TestProject project;
    project.add("folders", {{"_id", "first"}, {"active", true}}).add("folders", {{"_id", "second"}, {"active", true}});
    project.scene("loose", hall_red).scene("a", hall_red, {{"folder", "first"}});
    project.scene("b", hall_red, {{"folder", "second"}}).scene("c", hall_red, {{"folder", "second"}});
    TestPlayer player(project);
    const auto& data = DataManager::get_instance();
    const auto in_folder = [&](int index) {
        // medias() goes by this shared folder, so it must be set before each listing.
        PelloraFolder::active_folder = data.folders[index];
        std::vector<std::string> ids;
        for (const PelloraMedia* scene : PelloraMedia::medias()) ids.push_back(scene->_id);
        return ids;
    };
    // A scene without a folder is listed in the first one, after the folder's own scene, though it
    // was added earlier. get_first() still returns it.
    EXPECT_THAT(in_folder(0), ElementsAre("a", "loose"));
    EXPECT_EQ(PelloraMedia::get_first()->_id, "loose");
    EXPECT_THAT(in_folder(1), ElementsAre("b", "c"));
    EXPECT_EQ(data.find_media("b")->get_next()->_id, "c");
    EXPECT_EQ(data.find_media("c")->get_next()->_id, "b");
}

TEST(LevelScenes, SetTheFieldOfViewAndLeaveOnceAtTheirTimeout) {
    TestPlayer player(two_rooms());
    player.settle();
    EXPECT_FLOAT_EQ(Camera::main()->field_of_view, 60);

    std::vector<std::string> raised;
    for (const char* name : {"on_link", "on_main", "on_prepare"}) {
        // name is captured by value because it changes with each pass; raised by reference, to
        // gather all events in order.
        EventManager::get_instance().add_callback(name, [&, name](const Value&) { raised.push_back(name); });
    }
    PelloraSceneLevel& level = *PelloraSceneLevel::get_active();
    level.timeout = 0.1f;
    for (const int target : {1, 3, 1001}) {
        level.timeout_scene_level_id = target;
        level.init_timeout();
        // The frames after the timeout are there to catch a second event, which would add an entry
        // and break the exact list below. init_timeout() arms the level again for the next target.
        for (int frame = 0; frame < 10; ++frame, player.step()) level.on_update();
    }
    EXPECT_THAT(raised, ElementsAre("on_link", "on_main", "on_prepare"));
}

TEST(LevelScenes, TheComfortGroundShowsOnlyInScenesThatAskForIt) {
    TestPlayer player(two_rooms({{"sick_relief", true}}));
    player.settle();
    // Held across the change of scene: the ground is one lasting object that is switched on and
    // off.
    const Renderer* ground = scenes::find("SickReliefGround")->get<Renderer>();
    EXPECT_TRUE(ground->enabled());
    player.click_marker("to_garden");
    player.settle();
    EXPECT_FALSE(ground->enabled());
}

}  // namespace
}  // namespace pellora
