/*
 * Tests the stereo view of phone viewers, from the optics up to what each eye sees. Some tests
 * compute profiles and matrices without a picture, some start a player with a project and compare
 * the two halves of a 640 by 360 window, and some build a bare rig of a head, a stereo controller
 * and the root that Oberlake::SDK() returns. The GUI's callback and its visible flag are static,
 * so the test that sets them also puts them back.
 */
#include <nlohmann/json.hpp>

#include "core/core.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/branding_id.h"
#include "support/stereo_pictures.h"
#include "support/test_player.h"
#include "vr/crosshair.h"
#include "vr/stereo/oberlake_device_info.h"
#include "vr/stereo/oberlake_gui.h"
#include "vr/stereo/oberlake_head.h"
#include "vr/stereo/oberlake_skybox_mesh.h"
#include "vr/stereo/oberlake_stereo_controller.h"

namespace pellora {
namespace {

using testing::FloatNear;
using testing::Pair;

const PlayerOptions phone{.motion_sensors = "mouse"};

auto Near(float value) {
    return FloatNear(value, 2e-4f);
}

/// A stereo rig on its own, with whatever `prepare` adds to its head before it awakes.
SceneObject& bare_rig(const std::function<void(SceneObject&)>& prepare = [](SceneObject&) {}) {
    SceneObject& head = SceneObject::create("Head");
    head.add<Camera>().is_main = true;
    // Runs before the controller is added, so that a skybox or clear mode set here is already on
    // the camera when the rig is built.
    prepare(head);
    head.add<OberlakeStereoController>();
    // The root comes last, when the head already exists. Tests then fetch OberlakeHead and
    // OberlakeSkyboxMesh from the head, which are not added here but come with the rig.
    SceneObject::create("Root").add<Oberlake>().init();
    return head;
}

// Measures the distance along z from the world's origin, where the bare rig's head stands, and not
// from the camera. Returns the object so that calls can be chained.
SceneObject& quad_ahead(SceneObject& object, float distance) {
    object.set_position(axis::forward * distance);
    return object.add<Renderer>(Mesh::quad()).object();
}

TEST(Optics, TheDefaultViewerHasItsKnownField) {
    const auto profile = OberlakeProfile::Default();
    EXPECT_THAT(profile.device.inverse, testing::FieldsAre(Near(-0.2856f), Near(0.0551f)));
    // 0.8391 is the tangent of 40 degrees, the field on three sides. The left side is narrower, at
    // about 35 degrees.
    EXPECT_THAT(profile.GetLeftEyeVisibleTanAngles(),
                testing::FieldsAre(Near(-0.6999f), Near(0.8391f), Near(0.8391f), Near(-0.8391f)));
    EXPECT_THAT(profile.GetLeftEyeNoLensTanAngles(),
                testing::FieldsAre(Near(-0.5952f), Near(0.6933f), Near(0.6933f), Near(-0.6933f)));

    OberlakeVRDevice device;
    device.ComputeEyesFromProfile(profile);
    // The viewport reaches the screen's right edge, as 0.508 + 0.492 = 1, and leaves equal margins
    // of about 0.03 below and above.
    EXPECT_THAT(device.rightEyeUndistortedViewport,
                testing::FieldsAre(Near(0.508f), Near(0.0304f), Near(0.492f), Near(0.9393f)));
    // Column 2, row 0 holds the sideways shift, (right + left) / (right - left). The right eye
    // mirrors the left one's angles: (0.6999 - 0.8391) / (0.6999 + 0.8391) = -0.0904.
    EXPECT_THAT(device.GetProjection(Oberlake::Eye::Right, false)[2][0], Near(-0.0904f));
}

TEST(Optics, LeastSquaresTakeTwoColumnsAndARowForEachValue) {
    TestEngine engine;
    // The three rows agree exactly on 1 and 2, since 1 + 2 = 3. The two calls after it have a
    // wrong shape and must give no result and a message in the log.
    const auto exact = OberlakeProfile::solveLeastSquares({{1, 0}, {0, 1}, {1, 1}}, {1, 2, 3});
    ASSERT_TRUE(exact);
    EXPECT_NEAR(exact->x, 1, 1e-9);
    EXPECT_NEAR(exact->y, 2, 1e-9);
    EXPECT_FALSE(OberlakeProfile::solveLeastSquares({{1, 0}}, {1, 2}));
    EXPECT_THAT(engine.log(), testing::HasSubstr("Matrix / vector dimension mismatch"));
    EXPECT_FALSE(OberlakeProfile::solveLeastSquares({{1, 0, 0}}, {1}));
    EXPECT_THAT(engine.log(), testing::HasSubstr("Only 2 coefficients supported."));
}

TEST(Optics, TheProjectNamesTheViewerUnlessTheDeviceDescribesOne) {
    TestPlayer player(TestProject()
                          .scene("Hall", Color::red)
                          .setting(branding_id::viewer_profile, "May2015")
                          .setting(branding_id::screen_profile, "iPhone6"));
    auto& info = OberlakeDeviceInfo::get_instance();
    EXPECT_EQ(info.profile.device.lenses.separation, 0.062f);
    EXPECT_EQ(info.profile.screen.width, 0.104f);

    // Leaves out the distance from screen to lens, so the whole description is refused. The same
    // text with that line added is accepted, and the inverse distortion is worked out anew from
    // its coefficients.
    const std::string lenses =
        "inter_lens_distance = 0.064\ntray_bottom_to_lens_height = 0.035\ndistortion_0 = 0.3\ndistortion_1 = 0\n"
        "fov_0 = 50\nfov_1 = 45\nfov_2 = 50\nfov_3 = 50\n";
    ASSERT_TRUE(files::write(player.data_folder() / "viewer.toml", lenses));
    info.init();
    EXPECT_FALSE(info.found) << "a description without the screen's distance was taken";

    ASSERT_TRUE(files::write(player.data_folder() / "viewer.toml", lenses + "screen_to_lense_distance = 0.04\n"));
    info.init();
    EXPECT_EQ(info.profile.device.lenses.separation, 0.064f);
    EXPECT_THAT(info.profile.device.inverse.k1, Near(-0.2299f));
    // The expected text holds for a dpi of 0, when no physical size can be worked out from pixels.
    ASSERT_EQ(screen::dpi(), 0);
    EXPECT_EQ(info.screen_size_string, "Screen 110mm x 62mm");
}

struct StereoCase {
    const char* panoramic;
    // Has to agree with the layout named beside it, or the picture is split along the other axis
    // and an eye gets both colours.
    bool side_by_side;
};
class StereoLayout : public testing::TestWithParam<StereoCase> {};

TEST_P(StereoLayout, GivesEachEyeItsHalf) {
    const auto [panoramic, side_by_side] = GetParam();
    TestPlayer player(TestProject().scene("Hall", red_and_blue(side_by_side), {{"panoramic", panoramic}}), phone);
    player.settle();
    EXPECT_THAT(seen_by_eyes(player), Pair(IsNear(Color::red), IsNear(Color::blue)));
}

INSTANTIATE_TEST_SUITE_P(Stereo, StereoLayout,
                         testing::Values(StereoCase{"360_3d", false}, StereoCase{"180_stack", false},
                                         StereoCase{"180_sbs", true}),
                         [](const auto& info) { return info.param.panoramic; });

TEST(Stereo, ACubeGivesEachEyeItsFaces) {
    for (const std::string layout : {"cubic_3d_sbs", "cubic_3d_stack"}) {
        TestProject project;
        project.scene("Hall", Color::green, {{"panoramic", layout}});
        // The scene's own picture is green, so red and blue can come only from these faces. A
        // front face is enough because the head looks straight ahead; its rendition id reads, for
        // example, "cubic_3d_sbs_left_front".
        for (const auto& [eye, color] : {std::pair("_left", Color::red), {"_right", Color::blue}}) {
            project.file(
                layout + eye, "image", ".png", Bitmap({8, 8}, color).encode_png(),
                {{"parent", "Hall_picture"}, {"parent_media", "Hall"}, {"rendition_id", layout + eye + "_front"}});
        }
        TestPlayer player(project, phone);
        player.settle();
        EXPECT_THAT(seen_by_eyes(player), Pair(IsNear(Color::red), IsNear(Color::blue))) << layout;
    }
}

TEST(Stereo, DistortionBendsAStraightLineWithinEachHalf) {
    for (const bool distorted : {false, true}) {
        TestPlayer player(
            TestProject().scene("Hall", Color::blue).setting(branding_id::enable_distortion_by_default, distorted),
            phone);
        player.settle();
        SceneObject& wall = quad_ahead(SceneObject::create("Wall"), 100);
        // The upper edge stands at 75 / 100 above the horizon and runs straight across both
        // halves.
        wall.set_local_scale({1000, 150, 1});
        player.step();

        const Bitmap picture = screen::capture();
        // Climbs from 40 pixels above the middle until the white wall ends. Red tells the two
        // apart, as the panorama behind is pure blue. The climb stops at the window's upper border
        // if no edge is found.
        const auto top_of_wall = [&](int x) {
            int y = 220;
            while (y < 360 && picture.pixel(x, y).r > 0.5f) ++y;
            return y;
        };
        // The two columns mirror each other about the window's middle at 320. The edge is compared
        // there and 100 pixels to either side: undistorted it is level to the pixel, distorted it
        // drops by more than 4.
        for (const int middle : {150, 490}) {
            for (const int side : {-100, 100}) {
                const int sag = top_of_wall(middle) - top_of_wall(middle + side);
                EXPECT_THAT(sag, distorted ? testing::Matcher<int>(testing::Gt(4)) : testing::Eq(0)) << middle + side;
            }
        }
    }
}

TEST(Stereo, BothEyesSeeTheMarkersAndAnOpenPanel) {
    const Color wall{0.5f, 0.5f, 0.5f};
    TestPlayer player(TestProject()
                          .scene("Hall", wall)
                          .scene("Garden", Color::green)
                          .link("door", "Hall", "Garden", {52, 50})
                          .marker("hotspots", "note", "Hall", {44, 50}, {{"text", "A note to read"}})
                          .setting(branding_id::enable_distortion_by_default, false),
                      phone);
    player.settle();
    player.look_at("note");
    player.run_for(2500ms);

    // What differs from the wall in the middle of each half.
    const Bitmap picture = screen::capture();
    // Counts pixels in a field of 280 by 160 in one half, keeping 20 pixels clear of the half's
    // sides. Both halves must show a fair amount, and their counts may differ by a twentieth.
    const auto drawn = [&](int left) {
        int count = 0;
        for (int y = 100; y < 260; ++y) {
            for (int x = left + 20; x < left + 300; ++x)
                count += glm::distance(Vec3(picture.pixel(x, y).vec4()), Vec3(wall.vec4())) > 0.1f;
        }
        return count;
    };
    const int left = drawn(0), right = drawn(320);
    EXPECT_GT(left, 1500);
    EXPECT_NEAR(right, left, left / 20);
}

TEST(Stereo, NearThingsShiftBetweenTheEyesHoweverTheyAreDrawn) {
    TestPlayer player(TestProject(), {.launch = false});
    auto& controller = *bare_rig().get<OberlakeStereoController>();
    Oberlake::SDK()->use_distortion_correction = false;
    // The card is 2 cm wide, about 31 pixels at this distance. A sample 30 pixels from its middle
    // is therefore already past its edge and must be black.
    quad_ahead(SceneObject::create("Card"), 0.2f).set_local_scale(0.02f);

    // 3 cm at 20 cm are 47 pixels; the squares' middles lie 20 pixels farther out than the halves'.
    for (const auto& [direct, left_x] : {std::pair(true, 207.0f), {false, 187.0f}}) {
        // The direct way puts the card at 160 + 47 = 207 and the other at 207 - 20 = 187; the
        // right eye mirrors this about the window's middle.
        controller.directRender = direct;
        player.step();
        EXPECT_THAT(player.pixel({left_x, 180}), IsNear(Color::white));
        EXPECT_THAT(player.pixel({640 - left_x, 180}), IsNear(Color::white));
        EXPECT_THAT(player.pixel({left_x - 30, 180}), IsNear(Color::black));
    }

    // With stereo off there is one picture, so the card moves to the window's middle and its
    // former place is empty.
    Oberlake::SDK()->vrModeEnabled = false;
    player.step();
    EXPECT_THAT(player.centre_pixel(), IsNear(Color::white));
    EXPECT_THAT(player.pixel({207, 180}), IsNear(Color::black));
}

TEST(Stereo, BothEyesSeeTheSkyAndTheGui) {
    TestPlayer player(TestProject(), {.launch = false});
    SceneObject& head = bare_rig([](SceneObject& camera) {
        camera.get<Camera>()->clear = Camera::Clear::Skybox;
        auto& sky = camera.add<Skybox>().material = Material::create();
        sky->uniforms = {{"_FrontTex", Texture::solid(Color::green)}, {"_LeftTex", Texture::solid(Color::red)}};
    });
    player.step();
    EXPECT_THAT(seen_by_eyes(player), Pair(IsNear(Color::green), IsNear(Color::green)));

    SceneObject& gui = SceneObject::create("GUI");
    gui.add<OberlakeGUI>();
    auto& mouse = gui.add<OberlakeGUIMouse>();
    mouse.head = head.get<OberlakeHead>();
    SceneObject& window = quad_ahead(gui.add_child("Window"), 2);
    window.add<OberlakeGUIWindow>();
    window.add<MeshCollider>();
    OberlakeGUI::onGUICallback.add([blue = Texture::solid(Color::blue)] {
        // The callback draws only when OKToDraw allows it. It fills the whole GUI picture with
        // blue, which both eyes then see on the window quad.
        if (OberlakeGUI::OKToDraw(nullptr)) graphics::draw_texture({0, 0, 640, 360}, blue);
    });
    OberlakeGUI::isGUIVisible = true;
    player.step(3);
    EXPECT_THAT(seen_by_eyes(player), Pair(IsNear(Color::blue), IsNear(Color::blue)));
    ASSERT_TRUE(mouse.gazed_pixel());
    EXPECT_LE(glm::distance(Vec2(*mouse.gazed_pixel()), player.centre()), 1.5f);

    // The callback list outlives this test's objects, and the callback holds a texture, so it has
    // to be emptied here.
    OberlakeGUI::onGUICallback.clear();
    OberlakeGUI::isGUIVisible = false;
    // The head is switched off first, since its tracking would otherwise overwrite the rotation
    // set by hand. A quarter turn to the right then shows _LeftTex, the face on the positive x
    // side.
    head.get<OberlakeHead>()->set_enabled(false);
    head.set_rotation(euler(0, 90, 0));
    player.step();
    EXPECT_THAT(seen_by_eyes(player), Pair(IsNear(Color::red), IsNear(Color::red)));
}

TEST(StereoRoot, BuildsItsMatricesOnceAFrameAndShowsATriggerForOneFrame) {
    TestPlayer player(TestProject(), {.launch = false});
    SceneObject& asleep = SceneObject::create("Asleep");
    asleep.set_active(false);
    // On an inactive object init() must not claim the place of the shared root, which is still
    // free for the next one.
    asleep.add<Oberlake>().init();
    EXPECT_EQ(Oberlake::SDK(), nullptr);

    Oberlake& root = SceneObject::create("Root").add<Oberlake>();
    root.init();
    ASSERT_EQ(Oberlake::SDK(), &root);
    root.UpdateState();
    // Each eye has a half of 320 by 360, so the two scales differ by that aspect.
    EXPECT_NEAR(root.leftEyeProj[1][1] / root.leftEyeProj[0][0], 320.0f / 360, 1e-5f);
    EXPECT_NEAR(root.leftEyeProj[2][0] / root.leftEyeProj[0][0], -0.03f / 0.308f, 1e-5f);
    EXPECT_EQ(root.rightEyeProj[2][0], -root.leftEyeProj[2][0]);
    EXPECT_THAT(root.EyeOffset(Oberlake::Eye::Left), IsNear(Vec3(-0.03f, 0, 0)));
    EXPECT_THAT(root.EyeOffset(Oberlake::Eye::Right), IsNear(Vec3(0.03f, 0, 0)));

    const Mat4 built = root.leftEyeProj;
    // The new field has no effect until the next frame, because a second UpdateState() in the same
    // frame keeps the matrices.
    root.mockFieldOfView = 40;
    root.UpdateState();
    EXPECT_EQ(root.leftEyeProj, built) << "built twice in a frame";
    // The trigger is only noted here. It shows in the frame after and is gone in the one after
    // that, whenever within a frame it was pulled.
    root.OnOberlakeTriggerInternal();
    EXPECT_FALSE(root.OberlakeTriggered());
    player.step();
    EXPECT_TRUE(root.OberlakeTriggered());
    root.UpdateState();
    EXPECT_NE(root.leftEyeProj, built);
    player.step();
    EXPECT_FALSE(root.OberlakeTriggered());
}

TEST(StereoRoot, TheHeadFollowsItsTargetWhileTheGyroscopeIsOnAndCanDropTheRoll) {
    TestPlayer player(TestProject(), {.launch = false});
    SceneObject& head = bare_rig();
    SceneObject& tracked = SceneObject::create("Tracked");
    tracked.set_rotation(euler(10, 20, 30));
    head.get<OberlakeHead>()->target = &tracked;
    Core& core = Core::get_instance();

    struct Case {
        bool gyro, roll_killer;
        Vec3 angles;
    };
    // The order of the cases matters. The last one expects 10, 20, 0 because that is the pose left
    // by the one before, although the target has been turned by another 90 degrees.
    for (const auto& [gyro, roll_killer, angles] :
         {Case{true, false, {10, 20, 30}}, {true, true, {10, 20, 0}}, {false, false, {10, 20, 0}}}) {
        core.gyro = gyro;
        core.gyro_roll_killer = roll_killer;
        // With the gyroscope off the target turns away, and the head stays where it was.
        tracked.set_rotation(euler(10, 20, 30) * (gyro ? Quat() : euler(0, 90, 0)));
        player.step();
        EXPECT_THAT(euler_angles(head.local_rotation()), IsNear(angles, 0.01f)) << gyro << roll_killer;
    }
}

TEST(StereoRoot, ANearCentreOfInterestBringsTheEyesCloser) {
    TestPlayer player(TestProject(), {.launch = false});
    auto& controller = *bare_rig().get<OberlakeStereoController>();
    SceneObject& interest = SceneObject::create("Interest");
    controller.centerOfInterest = &interest;
    const float proj11 = controller.camera().projection()[1][1];
    // At 0.5 the eyes come together to half their distance; at 2 and 200 they keep it whole.
    for (const auto& [distance, ipd_scale] : {std::pair(2.0f, 1.0f), {0.5f, 0.5f}, {200.0f, 1.0f}}) {
        interest.set_position(axis::forward * distance);
        EXPECT_THAT(controller.ComputeStereoAdjustment(proj11, 1), testing::FieldsAre(Near(ipd_scale), Near(0)))
            << distance;
    }
    // Half the magnification halves the size of what is seen. From 2 m away, moving 1 m forward
    // halves the distance and restores the size, hence an offset of 1.
    controller.matchMonoFOV = 1;
    interest.set_position(axis::forward * 2.0f);
    EXPECT_NEAR(controller.ComputeStereoAdjustment(proj11 / 2, 1).eye_offset, 1, 1e-4f) << "half the magnification";
}

TEST(StereoRoot, TheSkyIsSixSymmetricFacesJustInsideTheFarPlane) {
    TestPlayer player(TestProject(), {.launch = false});
    SceneObject& head = bare_rig([](SceneObject& camera) {
        camera.get<Camera>()->clear = Camera::Clear::Skybox;
        camera.get<Camera>()->far_clip = 1000;
        camera.add<Skybox>().material = Material::create();
        camera.get<Skybox>()->material->name = "Dawn";
    });
    auto& sky = *head.get<OberlakeSkyboxMesh>();
    const MeshData mesh = sky.CreateSkyboxMesh();
    // A face is a grid of 33 by 33 = 1089 points, with 32 * 32 squares of 6 indices = 6144.
    EXPECT_EQ(mesh.positions.size(), 6u * 1089);
    EXPECT_EQ(mesh.triangles.size(), 6u * 6144);
    EXPECT_EQ(mesh.submesh_starts.size(), 5u);
    for (std::size_t i = 0; i < 1089; ++i) {
        EXPECT_NEAR(glm::length(mesh.positions[i]), 1, 1e-5f);
        // Point 1088 - i lies opposite point i through the middle of the face, so 0 is paired with
        // 1088.
        EXPECT_EQ(mesh.positions[i].x, -mesh.positions[1088 - i].x) << i;
    }

    // The sphere's radius is 0.95 of the far plane at 1000. The cube is smaller by the square root
    // of 3, 950 / 1.732 = 548.483, so that its corners too stay at 950.
    for (const auto& [shape, size] :
         {std::pair(OberlakeSkyboxMesh::Shape::Sphere, 950.0f), {OberlakeSkyboxMesh::Shape::Cube, 548.483f}}) {
        sky.shape = shape;
        player.step();
        const SceneObject* dome = head.find_descendant("DawnSkyMesh");
        ASSERT_TRUE(dome);
        EXPECT_THAT(dome->local_scale(), IsNear(Vec3(size), 0.01f));
    }
}

TEST(Crosshair, TakesTheSoundSettingsAndSkipsTheMalformed) {
    // 128 / 255 is 0.502. A colour that cannot be read leaves white, and a scale of "large" leaves
    // 1, while the depth and the distance are numbers in text form and are taken.
    for (const auto& [text, color] :
         {std::pair("rgba(255,128,0,0.5)", Color{1, 0.502f, 0}), {"rgba(255,x)", Color::white}}) {
        TestPlayer player(TestProject()
                              .scene("Hall", Color::red)
                              .setting(branding_id::crosshair_color, text)
                              .setting(branding_id::crosshair_scale, "large")
                              .setting(branding_id::crosshair_depth, "3")
                              .setting(branding_id::stereo_distance, "0.02")
                              .picture("ring", Bitmap({8, 8}, Color::green))
                              .setting(branding_id::crosshair_image, {{"file", "ring"}}),
                          phone);
        const auto crosshairs = scenes::find_all<CrosshairBehaviour>();
        ASSERT_EQ(crosshairs.size(), 2u);
        EXPECT_THAT(crosshairs[0]->object().get<RawImage>()->color, IsNear(color, 0.001f));
        EXPECT_THAT(crosshairs[0]->object().local_scale(), IsNear(Vec3(1)));
        EXPECT_THAT(crosshairs[0]->object().local_position(), IsNear(Vec3(0.02f, 0, 3)));
        EXPECT_THAT(crosshairs[1]->object().local_position(), IsNear(Vec3(-0.02f, 0, 3)));
        // The ring's picture is checked only after the player has settled, unlike the settings
        // above, which apply at once.
        player.settle();
        const auto& picture = crosshairs[1]->object().get<RawImage>()->texture;
        ASSERT_TRUE(picture);
        EXPECT_THAT(picture->read_pixels().pixel(4, 4), IsNear(Color::green));
    }
}

TEST(Crosshair, TheEditorsReticleFollowsTheMouseAtItsDepth) {
    TestEngine engine;
    SceneObject& eye = SceneObject::create("Eye");
    auto& camera = eye.add<Camera>();
    auto& reticle = SceneObject::create("Reticle").add<EditorReticleBehaviour>();
    engine.move_mouse({100, 50});
    EXPECT_EQ(reticle.object().position(), Vec3()) << "moved without a camera";

    reticle.camera = &camera;
    // The same move is made again now that there is a camera. The reticle then stands under the
    // mouse 1500 in front of the eye, which looks along z from the origin.
    engine.move_mouse({100, 50});
    const Vec3 point = reticle.object().position();
    EXPECT_NEAR(point.z, 1500, 0.5f);
    EXPECT_THAT(camera.world_to_screen(point), IsNear(Vec3(100, 50, 1500), 0.5f));
    EXPECT_THAT(reticle.object().local_scale(), IsNear(Vec3(100)));
}

}  // namespace

}  // namespace pellora
