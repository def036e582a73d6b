/*
 * Drives players in headset mode on the desktop, where mouse, keys and simulated time stand in for
 * controllers, head and gaze. The tests start a small project, act through the window and read
 * back pixels, texts, scene labels or object poses. The window is split into two halves of 320
 * pixels, one for each eye, so a world point has two places on the screen, found by shifting it by
 * the eye offset before projecting it. Frames have to run between an input and its check. The last
 * test steps a bare engine without a player.
 */
#include <nlohmann/json.hpp>

#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/host/host.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/video/video_player.h"
#include "input/focus/focus_button_behaviour.h"
#include "input/focus/focus_data.h"
#include "input/focus/focus_data_manager.h"
#include "input/pointer/pointer_behaviours.h"
#include "model/branding_id.h"
#include "player/cinema/cinema.h"
#include "support/stereo_pictures.h"
#include "support/test_media.h"
#include "support/test_player.h"
#include "vr/headset/desktop_headset.h"
#include "vr/headset/grabbable.h"
#include "vr/player_controller.h"
#include "vr/vr_utils.h"

namespace pellora {
namespace {

using testing::Contains;
using testing::Not;
using testing::Pair;

const PlayerOptions quest{.platform = "quest-android"};

// The link's place is in hundredths of the panorama: 50 across is straight ahead and 75 a quarter
// turn to the right. The JSON goes to the Hall alone.
TestProject two_rooms(Vec2 link_at, Json hall = Json::object()) {
    return TestProject()
        .scene("Hall", red_and_blue(), hall)
        .scene("Garden", Color::green)
        .link("door", "Hall", "Garden", link_at);
}

DesktopHeadset& headset() {
    return static_cast<DesktopHeadset&>(HeadsetRuntime::get_instance());
}

// Gives a collider without a rigid body, so it stays put until a caller adds one. The size goes to
// the collider, and the object's scale stays as created.
BoxCollider& box(std::string name, Vec3 position, Vec3 size) {
    auto& collider = SceneObject::create(std::move(name)).add<BoxCollider>();
    collider.object().set_position(position);
    collider.size = size;
    return collider;
}

// The key stays down until a second call releases it, which lets a test hold several at once. Two
// frames run so that the change has been taken up on return.
void set_key(TestEngine& engine, Key key, bool pressed) {
    input::inject(input::KeyEvent{key, pressed});
    engine.step(2);
}

class EveryHeadset : public testing::TestWithParam<PlayerOptions> {};

TEST_P(EveryHeadset, ShowsBothEyesTurnsAndFollowsALink) {
    TestPlayer player(two_rooms({75, 50}, {{"panoramic", "360_3d"}}), GetParam());
    player.settle();
    EXPECT_THAT(seen_by_eyes(player), Pair(IsNear(Color::red), IsNear(Color::blue)));

    // 600 pixels to the left turn the head 90 degrees to the right, which brings the link at 75
    // into view.
    player.drag({620, 300}, {20, 300}, 10, MouseButton::Right);
    player.run_for(1s);
    EXPECT_THAT(pellora_cinema::active->head_object->forward(), IsNear(axis::right, 0.01f));
    player.click(*player.marker("door"));
    player.settle();
    EXPECT_EQ(player.scene_label(), "Garden");
}

INSTANTIATE_TEST_SUITE_P(Headset, EveryHeadset,
                         testing::Values(quest, PlayerOptions{"gearvr-android"}, PlayerOptions{"oculus-windows"},
                                         PlayerOptions{"daydream-android"}, PlayerOptions{"vive-windows"},
                                         PlayerOptions{"vive-osx"},
                                         PlayerOptions{"cardboard-ios", "mouse", {{"support_viewer_qr_code", "true"}}}),
                         [](const auto& info) { return replace_all(info.param.platform, "-", "_"); });

TEST(Headset, TheControllerSelectsInEitherHalfAndOnlyByItsTrigger) {
    TestPlayer player(two_rooms({57, 44}), quest);
    player.settle();
    const Vec2 in_right_half = player.screen_position(*player.marker("door")) + Vec2(320, 0);
    player.move_mouse(in_right_half);
    // Three seconds are longer than the 2.1 that select by gaze in the next test, so it would show
    // if resting on the link were enough. The click that follows is in the middle of the left
    // half, away from the link.
    player.run_for(3s);
    player.click({160, 180});
    EXPECT_EQ(player.scene_label(), "Hall");

    player.click(in_right_half);
    EXPECT_EQ(player.scene_label(), "Garden");
}

TEST(Headset, WithoutControllersTheGazeSelects) {
    for (const char* platform : {"quest-android", "oculus-windows", "gearvr-android"}) {
        TestPlayer player(two_rooms({70, 40}), {.platform = platform, .settings = {{"headset_controllers", "false"}}});
        player.settle();
        player.look_at("door");
        player.run_for(2100ms);
        EXPECT_EQ(player.scene_label(), "Garden") << platform;
    }
}

TEST(Headset, WithoutControllersTheCrosshairStandsWhereTheGazeMeetsTheDialogInBothEyes) {
    TestPlayer player(two_rooms({10, 50}),
                      {.platform = "quest-android", .settings = {{"headset_controllers", "false"}}});
    player.settle();
    player.press(Key::Escape);
    player.step(3);
    ASSERT_THAT(player.visible_texts(), Contains("Quit the app?"));
    const SceneObject* ring = scenes::find("HitMarker");
    ASSERT_TRUE(ring && ring->active_in_hierarchy());
    // The button's parent is the dialog, and the dialog's forward axis is its normal. The dot
    // product below is therefore the ring's distance from the dialog's plane, which must stay
    // under 1 cm.
    const SceneObject& dialog = *scenes::find("headset_stay")->parent();
    EXPECT_LT(std::abs(glm::dot(ring->position() - dialog.position(), dialog.forward())), 0.01f)
        << "the ring is on the dialog";

    // One camera stands between the eyes. Moving a point by the opposite of an eye's offset gives
    // the same view as moving the camera, so the left eye adds this vector and the right eye
    // subtracts it.
    const Vec3 right = Camera::main()->object().right() * HeadsetRuntime::eye_offset;
    for (const bool right_eye : {false, true}) {
        const auto seen = [&](Vec3 point) {
            return Camera::main()->world_to_screen(right_eye ? point - right : point + right).x;
        };
        // The crosshair and the ring need not share a depth: what counts is that this eye sees
        // them in the same column, to within a pixel.
        const SceneObject& crosshair = *scenes::find(right_eye ? "CrosshairRight" : "CrosshairLeft")->child(0);
        ASSERT_TRUE(crosshair.active_in_hierarchy());
        EXPECT_NEAR(seen(crosshair.position()), seen(ring->position()), 1) << "right eye: " << right_eye;
    }
}

TEST(Headset, FocusingANamedButtonPulsesTheController) {
    TestPlayer player(two_rooms({10, 50}), quest);
    SceneObject& button = box("on_lamp", {1, 0, 3}, Vec3(0.5f)).object();
    button.add<FocusButtonBehaviour>();
    player.step();
    player.move_mouse(player.screen_position(button));
    EXPECT_EQ(headset().vibration(), 1);
    player.run_for(140ms);
    EXPECT_EQ(headset().vibration(), 0);
}

TEST(Headset, AHeldThumbstickTurnsTheAvatarOnce) {
    TestPlayer player(two_rooms({10, 50}), quest);
    int pushes = 0;
    EventManager::get_instance().add_callback("on_up_secondary", [&](const Value&) { ++pushes; });
    set_key(player, Key::Shift, true);
    // Right stays down for half a second, many frames long, and the head still turns by a single
    // step of 45 degrees. W then joins it with Shift still held, and its two frames must raise the
    // event once.
    set_key(player, Key::Right, true);
    player.run_for(500ms);
    EXPECT_NEAR(euler_angles(pellora_cinema::active->head_object->rotation()).y, 45, 0.01f);
    set_key(player, Key::W, true);
    EXPECT_EQ(pushes, 1);
}

TEST(Headset, TeleportsOntoFloorsOnly) {
    TestPlayer player(
        two_rooms({10, 50}, {{"teleport_restriction", true}}).setting(branding_id::controller_press_mode, "teleport"),
        quest);
    player.settle();
    // The floor's top is at -2.1 + 0.5 = -1.6, and the wall's near face at 8 - 0.5 = 7.5.
    box("Floor", {0, -2.1f, 0}, {20, 1, 20});
    box("Wall", {0, 0, 8}, {20, 20, 1});
    const SceneObject& head = Camera::main()->object();

    // Screen y grows upwards, so 200 is 20 pixels above the middle of the half and the ray meets
    // the wall.
    player.click({160, 200});
    EXPECT_THAT(head.position(), IsNear(Vec3()));
    player.click(Vec2(Camera::main()->world_to_screen({1, -1.6f, 4})));
    // The point on the floor gives x and z, while the head keeps its height of 0, which is 1.6
    // above the floor.
    EXPECT_THAT(head.position(), IsNear(Vec3(1, 0, 4), 0.1f));
}

TEST(Headset, AHandCarriesTurnsAndDropsABody) {
    TestPlayer player(two_rooms({10, 50}), quest);
    player.settle();
    // The table's top is at -0.9 + 0.5 = -0.4, so a carton of 0.2 centred at -0.3 rests on it
    // without falling.
    box("Table", {0, -0.9f, 1}, {4, 1, 4});
    BoxCollider& carton = box("Carton", {-0.3f, -0.3f, 1}, Vec3(0.2f));
    VRUtils::make_grabbable(carton);
    SceneObject& thing = carton.object();

    player.move_mouse(player.screen_position(thing));
    set_key(player, Key::G, true);
    EXPECT_TRUE(thing.get<RigidBody>()->is_kinematic);
    // This is 60 pixels right of the middle of the half and 20 above it, which carries the carton
    // to positive x and y. R then turns it half round.
    player.move_mouse({220, 200});
    player.press(Key::R);
    EXPECT_GT(thing.position().x, 0.2f);
    EXPECT_GT(thing.position().y, 0);
    EXPECT_THAT(thing.forward(), IsNear(-axis::forward, 0.02f));

    // The release hands the carton back to gravity. The table reaches from -2 to 2 across, so the
    // carton lands on it with its centre at -0.4 + 0.1 = -0.3 again.
    set_key(player, Key::G, false);
    player.run_for(1500ms);
    EXPECT_NEAR(thing.position().y, -0.3f, 0.02f);

    player.move_mouse(player.screen_position(thing));
    set_key(player, Key::F, true);
    ASSERT_TRUE(thing.get<Grabbable>()->is_grabbed());
    // With no grab points left the body cannot stay in the hand: the next frame lets it go though
    // the key is still down.
    thing.get<Grabbable>()->grab_points.clear();
    player.step();
    EXPECT_FALSE(thing.get<Grabbable>()->is_grabbed());
}

TEST(Headset, BackInTheFirstSceneAsksBeforeQuittingAndStayingLeavesTheSceneAsItWas) {
    TestPlayer player(two_rooms({10, 50}).marker("hotspots", "note", "Hall", {56, 50}, {{"text", "A note"}}), quest);
    player.settle();
    player.click(*player.marker("note"));
    player.step(3);
    ASSERT_THAT(player.visible_texts(), Contains("A note"));
    // The check in the loop needs this handle to be still set and to name the marker found then,
    // which a scene rebuilt with the same ids would fail.
    const Handle<SceneObject> scene_object = player.marker("note");
    for (const bool by_key : {true, false}) {
        player.press(Key::Escape);
        player.settle();
        EXPECT_THAT(player.visible_texts(), Contains("Quit the app?"));
        by_key ? player.press(Key::Escape) : player.click("headset_stay");
        player.run_for(1s);
        EXPECT_TRUE(headset().has_focus());
        EXPECT_FALSE(host::is_quitting());
        EXPECT_THAT(player.visible_texts(), testing::AllOf(Contains("A note"), Not(Contains("Quit the app?"))))
            << "the open panel stays open, by key: " << by_key;
        EXPECT_TRUE(scene_object && scene_object == player.marker("note")) << "the scene was not started again";
    }
    player.press(Key::Escape);
    player.settle();
    player.click("headset_quit");
    EXPECT_TRUE(host::is_quitting());
}

TEST(Headset, TheQuitDialogStandsBeforeBothEyesAndOnlyItsButtonsTakeTheRayAndTheTrigger) {
    TestPlayer player(two_rooms({50, 50}), quest);
    player.settle();
    player.press(Key::Escape);
    player.settle();
    const SceneObject& stay = *scenes::find("headset_stay");
    const Vec3 right = Camera::main()->object().right() * HeadsetRuntime::eye_offset;
    // Turns a point of the button, offset from its centre in the button's own units, into a window
    // pixel for one eye. The right eye's half starts at the window's middle, hence the added 320.
    const auto in_eye = [&](Vec2 along, bool right_eye) {
        const Vec3 point = stay.to_world({stay.rect()->area().centre() + along, 0});
        return Vec2(Camera::main()->world_to_screen(right_eye ? point - right : point + right)) +
               Vec2(right_eye ? player.centre().x : 0, 0);
    };
    // The plate is read beside the caption, away from the pointer's marks.
    const auto plates = [&] {
        return std::pair(player.pixel(in_eye({-55, 0}, false)), player.pixel(in_eye({-55, 0}, true)));
    };
    const auto [left_unlit, right_unlit] = plates();
    EXPECT_THAT(left_unlit, IsNear(right_unlit, 0.02f));

    for (const bool right_eye : {false, true}) {
        player.move_mouse(in_eye({40, 0}, right_eye));
        player.step(3);
        const auto [left, right_plate] = plates();
        EXPECT_THAT(left, IsNear(right_plate, 0.02f))
            << "both eyes see the same, pointing in the right half: " << right_eye;
        EXPECT_THAT(left, testing::Not(IsNear(left_unlit, 0.02f))) << "the button under the ray is lit";
        const auto lasers = scenes::find_all<PelloraPointerCollider>();
        const auto laser = std::ranges::find_if(lasers, &PelloraPointerCollider::right);
        ASSERT_TRUE(laser != lasers.end() && (*laser)->hit);
        const Vec3 pointed = stay.to_world({stay.rect()->area().centre() + Vec2(40, 0), 0});
        EXPECT_LT(glm::distance((*laser)->reticle_object->position(), pointed), 0.01f) << "the ray ends on the dialog";
        const SceneObject* marker = scenes::find("HitMarker");
        ASSERT_TRUE(marker && marker->active_in_hierarchy());
        EXPECT_GT(std::abs(glm::dot(marker->up(), stay.forward())), 0.99f) << "the hit marker lies flat on the dialog";
    }

    // The link at 50, 50 lies straight ahead and so behind the dialog, which must take the click
    // instead.
    player.click(player.screen_position(*player.marker("door")));
    EXPECT_THAT(player.visible_texts(), Contains("Quit the app?")) << "the marker behind the dialog is out of reach";
    EXPECT_EQ(player.scene_label(), "Hall");
    player.click(in_eye({40, 0}, true));
    player.step(2);
    EXPECT_FALSE(scenes::find("headset_stay"));
    EXPECT_TRUE(headset().has_focus());
    EXPECT_FALSE(host::is_quitting());
}

/// Turns the head until the point is ahead, and puts the mouse on it in the left half of the window.
void turn_to(TestPlayer& player, Vec3 target) {
    const SceneObject& head = Camera::main()->object();
    const Vec3 now = euler_angles(head.rotation()), wanted = euler_angles(look_rotation(target - head.position()));
    // The remainder takes the shorter way round: from 350 to 10 is 20, not -340. The pitch
    // difference is reversed because a positive angle about x looks down.
    headset().head.turn({std::remainder(wanted.y - now.y, 360), std::remainder(now.x - wanted.x, 360)});
    player.step(2);
    // The left eye sits to the left of the camera, so the target is shifted right by the same
    // amount. The frames before this let the camera take up the new heading; projecting sooner
    // would use the old one.
    player.move_mouse(Camera::main()->world_to_screen(target + head.right() * HeadsetRuntime::eye_offset));
    player.step(2);
}

float brightness(Color color) {
    return color.r + color.g + color.b;
}

bool is_lit(const SceneObject& target) {
    const auto* manager = FocusDataManager::get_instance();
    // Entries that are null or have no collider are passed over, and without a manager nothing
    // counts as lit.
    return manager && std::ranges::any_of(manager->focuses, [&](const FocusData* focus) {
               return focus && focus->is_active() && focus->collider && focus->collider->object().is_below(target);
           });
}

TEST(Headset, WhileADialogStandsNothingElseTakesTheRayTheGazeTheTriggerOrTheGripWhereverTheViewerTurns) {
    for (const bool controllers : {true, false}) {
        for (const Key opened_by : {Key::Escape, Key::Tab}) {
            SCOPED_TRACE(
                concat("controllers: ", controllers, ", opened by ", opened_by == Key::Escape ? "Escape" : "Tab"));
            TestPlayer player(
                two_rooms({10, 50})
                    .marker("hotspots", "east", "Hall", {75, 50}, {{"text", "East"}})
                    .marker("hotspots", "west", "Hall", {25, 50}, {{"text", "West"}}),
                {.platform = "quest-android", .settings = {{"headset_controllers", controllers ? "true" : "false"}}});
            player.settle();
            // Behind the viewer, the table's top at -0.6 + 0.5 = -0.1 carries the carton, whose
            // centre rests at 0. Half a second passes before that position is taken as the
            // reference.
            box("Table", {0, -0.6f, -1}, {2, 1, 2});
            BoxCollider& carton = box("Carton", {0, 0, -1}, Vec3(0.2f));
            VRUtils::make_grabbable(carton);
            player.run_for(500ms);
            const Vec3 resting = carton.object().position();
            const Vec2 aside = player.centre() * Vec2(0.5f, 1.5f);
            turn_to(player, carton.object().position() + Vec3(0, 0.4f, 0));
            const Color bright_behind = player.pixel(aside);

            // The view goes back to the front before the dialog opens. The markers, a quarter turn
            // to either side, and the carton behind are then all away from where it was opened.
            turn_to(player, Vec3(0, 0, 2));
            player.press(opened_by);
            player.step(3);
            ASSERT_THAT(player.visible_texts(),
                        Contains(opened_by == Key::Escape ? "Quit the app?" : "The headset is off"));
            for (const char* id : {"east", "west"}) {
                const SceneObject& marker = *player.marker(id);
                turn_to(player, marker.position());
                EXPECT_FALSE(is_lit(marker)) << id;
                // turn_to has left the cursor on the marker, so the trigger is pulled there.
                // Without controllers the gaze rests for 2.5 s, longer than the 2.1 that follow a
                // link in the gaze test.
                if (controllers) {
                    player.click(input::cursor_position());
                } else {
                    player.run_for(2500ms);
                }
                EXPECT_THAT(player.visible_texts(), Not(testing::AnyOf(Contains("East"), Contains("West")))) << id;
            }
            turn_to(player, carton.object().position() + Vec3(0, 0.4f, 0));
            EXPECT_LT(brightness(player.pixel(aside)), brightness(bright_behind) * 0.6f)
                << "the scene is dimmed behind";
            turn_to(player, carton.object().position());
            EXPECT_FALSE(is_lit(carton.object()));
            set_key(player, Key::G, true);
            player.move_mouse(input::cursor_position() + Vec2(60, -40));
            player.step(3);
            set_key(player, Key::G, false);
            EXPECT_FALSE(carton.object().get<Grabbable>()->is_grabbed());
            EXPECT_THAT(carton.object().position(), IsNear(resting, 0.01f)) << "nothing knocks it about";
            EXPECT_THAT(player.visible_texts(),
                        Contains(opened_by == Key::Escape ? "Quit the app?" : "The headset is off"));
        }
    }
}

TEST(Headset, TakingItOffPausesTheVideoAndSilencesEscape) {
    TestPlayer player(TestProject()
                          .file("film", "video", ".mp4", TestClip().mp4())
                          .add("medias", {{"_id", "Hall"}, {"label", "Hall"}, {"element", "video"}, {"file", "film"}}),
                      quest);
    player.settle();
    const VideoPlayer* video = pellora_cinema::active->active_media_player;
    ASSERT_TRUE(video && video->is_playing());

    // Tab takes the headset off and, pressed again, puts it back on. Escape comes in between, when
    // it must change neither the pause nor the focus.
    player.press(Key::Tab);
    player.press(Key::Escape);
    EXPECT_TRUE(video->is_paused());
    EXPECT_TRUE(headset().has_focus());
    player.press(Key::Tab);
    EXPECT_TRUE(video->is_playing());
}

TEST(PlayerController, WPushesOnAPcOnlyAndNoBodyGoesFasterThanItsLimit) {
    for (const auto& [platform, pushed] : {std::pair("vive-windows", true),
                                           {"oculus-windows", true},
                                           {"quest-android", false},
                                           {"cardboard-ios", false}}) {
        TestEngine engine;
        Core::get_instance().platform = platform;
        SceneObject& player = SceneObject::create("Player");
        player.add<SphereCollider>();
        player.add<RigidBody>().use_gravity = false;
        player.add<PlayerController>();

        input::inject(input::KeyEvent{Key::W, true});
        // Three seconds of W bring the body to its top speed of 4 along z on the two PC platforms.
        // Gravity is off, so it adds nothing to the velocity.
        engine.run_for(3s);
        const RigidBody& body = *player.get<RigidBody>();
        EXPECT_NEAR(body.velocity.z, pushed ? 4 : 0, 1e-4f) << platform;

        // This is far above the limit and at right angles to the push. W is still down, so on a PC
        // the limit has to hold for both parts together.
        player.get<RigidBody>()->velocity = {0, 30, 0};
        engine.step(2);
        EXPECT_LE(glm::length(body.velocity), 4.0001f) << platform;
    }
}

}  // namespace

}  // namespace pellora
