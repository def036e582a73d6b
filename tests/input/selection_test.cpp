/*
 * Simulates gaze, mouse, wheel and key input in a small scene and checks which named events come
 * out and how far the view turns. Room sets up buttons in space and records event names in the
 * order raised; reading that record also empties it, so a check covers what happened since the one
 * before. The gaze cases run with the phone options, while the mouse cases do without them.
 */
#include <nlohmann/json.hpp>

#include "content/kit/kit.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/host/host.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "input/focus/focus_button_behaviour.h"
#include "model/branding_id.h"
#include "player/cinema/cinema.h"
#include "support/test_device.h"
#include "support/test_player.h"
#include "vr/float_tile.h"

namespace pellora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A bare scene in which buttons are set up by hand, and the events that they raise.
class Room : public TestPlayer {
public:
    explicit Room(PlayerOptions options = {}, TestProject project = {})
        : TestPlayer(project.scene("Hall", Color::blue), std::move(options)) {
        settle();
    }

    FocusButtonBehaviour& button(const std::string& name, Vec3 position) {
        auto& added = SceneObject::create(name).add<FocusButtonBehaviour>();
        added.object().set_position(position);
        added.radius = 1;
        listen(name);
        return added;
    }

    /// Takes the button from under the gaze for a step and puts it back, so that the gaze comes onto it.
    void gaze_onto(FocusButtonBehaviour& button) {
        const Vec3 at = button.object().position();
        button.object().set_position(at + Vec3(20, 0, 0));
        step();
        // Put back without a step, so the gaze comes onto the button in the next step that the
        // caller runs.
        button.object().set_position(at);
    }

    void listen(const std::string& name) {
        EventManager::get_instance().add_callback(name, [this, name](const Value&) { events_.push_back(name); });
    }
    /// Since the last call.
    std::vector<std::string> events() { return std::exchange(events_, {}); }

    float yaw() const {
        // Brings the angle into -180 to 180, so a small turn to the other side reads as -10 and
        // not 350, and differences stay small near zero.
        return std::remainder(euler_angles(pellora_cinema::active->root_touch_object->rotation()).y, 360.0f);
    }

private:
    std::vector<std::string> events_;
};

const PlayerOptions phone{.motion_sensors = "mouse"};
// With a radius of 1, a button 5 to the side at depth 10 is about 27 degrees off the line ahead,
// and the gaze misses it.
const Vec3 ahead{0, 0, 10}, aside{5, 0, 10};

TEST(Gaze, FillsFiresOnceAndDrainsWhenItLeaves) {
    Room room(phone);
    auto& button = room.button("on_lamp", ahead);
    button.refocus = true;
    const auto level = [&] { return button.focus()->current_filling(); };
    room.gaze_onto(button);

    room.run_for(1s);
    // Half full after one second, so a filling takes two; the half second off the button below
    // drains a quarter, at the same rate.
    EXPECT_NEAR(level(), 0.5f, 0.03f);
    button.object().set_position(aside);
    room.run_for(500ms);
    EXPECT_NEAR(level(), 0.25f, 0.03f);

    button.object().set_position(ahead);
    // From 0.25, 1400 ms bring the level to about 0.95, just short of firing; the next 200 ms take
    // it past 1.
    room.run_for(1400ms);
    EXPECT_THAT(room.events(), IsEmpty());
    room.run_for(200ms);
    EXPECT_THAT(room.events(), ElementsAre("on_lamp"));
    room.run_for(5s);
    EXPECT_THAT(room.events(), IsEmpty());

    button.object().set_position(aside);
    room.run_for(2100ms);
    EXPECT_EQ(level(), 0);
    button.object().set_position(ahead);
    room.run_for(2100ms);
    EXPECT_THAT(room.events(), ElementsAre("on_lamp"));
}

TEST(Gaze, AContinuousButtonKeepsFiringAndExtraCollidersNeedAPress) {
    Room room(phone);
    auto& repeating = room.button("on_more", ahead);
    repeating.continuous = true;
    repeating.speed = 0.5f;
    auto& model = room.button("on_model", aside);
    model.disable_collider = true;
    room.step();
    SceneObject& part = SceneObject::create("Part");
    part.set_position(ahead * 2.0f);
    model.add_collider(part.add<BoxCollider>());
    room.gaze_onto(repeating);

    // At half a second for a filling, four fit into 2200 ms with 200 to spare.
    room.run_for(2200ms);
    EXPECT_THAT(room.events(), ElementsAre("on_more", "on_more", "on_more", "on_more"));
    // The press is in the corner of the screen, yet it counts for the model, whose part stands in
    // the line of gaze behind the repeating button.
    room.click({10, 10});
    EXPECT_THAT(room.events(), ElementsAre("on_model"));
}

TEST(Gaze, TheRingInTheMiddleShowsTheFullestButtonToBothEyes) {
    Room room(phone, TestProject().setting(branding_id::display_circle_center, true));
    room.gaze_onto(room.button("on_lamp", ahead));
    room.run_for(1s);
    int rings = 0;
    for (const Image* image : scenes::find("Rig")->get_all_in_children<Image>()) {
        if (image->object().name == "Loading" && std::abs(image->fill_amount - 0.5f) < 0.03f) ++rings;
    }
    EXPECT_EQ(rings, 2);
}

TEST(Mouse, HoverFocusesWithoutFillingAndAClickFiresInOrder) {
    Room room;
    auto& button = room.button("on_lamp", aside);
    button.receiver = &button.object().add_child("on_ring");
    button.on_pressed_action = [](SceneObject&) { EventManager::get_instance().execute("action"); };
    // on_lamp is missing here because button() already listens to it; a second callback would
    // record it twice.
    for (const char* name : {"on_lamp_focus", "on_lamp_defocus", "on_ring", "action"}) room.listen(name);

    room.move_mouse(room.screen_position(button.object()));
    room.run_for(3s);
    EXPECT_THAT(room.events(), ElementsAre("on_lamp_focus"));
    room.click(button.object());
    room.move_mouse({10, 10});
    EXPECT_THAT(room.events(), ElementsAre("on_ring", "action", "on_lamp", "on_lamp_defocus"));
}

TEST(Mouse, AMarkerLooksAsBeforeOnceTheMouseHasLeft) {
    TestPlayer player(TestProject().scene("Hall", Color::blue).link("door", "Hall", "Hall"));
    player.settle();
    const auto picture = [] { return screen::capture().encode_png(); };
    const std::string at_rest = picture();

    player.move_mouse(player.centre());
    player.run_for(1s);
    // Makes sure that hovering changed the picture at all; otherwise the final comparison would
    // prove nothing. EXPECT_TRUE keeps the raw PNG bytes out of a failure message.
    EXPECT_TRUE(picture() != at_rest);
    player.move_mouse({10, 10});
    player.run_for(1s);
    EXPECT_TRUE(picture() == at_rest);
}

TEST(Mouse, AClickWithinOneFrameFiresTheNewestButtonOnce) {
    Room room;
    room.button("on_older", aside);
    // Same direction as the older one but twice as far, so both lie under the mouse and being
    // newest outweighs being nearest.
    const SceneObject& newer = room.button("on_newer", aside * 2.0f).object();
    room.listen("on_back");
    room.step();

    input::inject(input::MoveEvent{room.screen_position(newer)});
    // Press and release are both queued before the one step, so a click must be noticed even
    // though the button is up again when the frame ends.
    for (const bool pressed : {true, false}) {
        input::inject(input::ButtonEvent{MouseButton::Left, pressed});
        input::inject(input::KeyEvent{Key::Escape, pressed});
    }
    room.step();
    EXPECT_THAT(room.events(), ElementsAre("on_back", "on_newer"));
    room.step(3);
    EXPECT_THAT(room.events(), IsEmpty());
}

TEST(Mouse, ADragTurnsTheSceneAndCoastsWithoutFiringWhatItCrosses) {
    Room room({.size = {1280, 360}});
    room.button("on_lamp", ahead);
    int presses_on_nothing = 0;
    Core::get_instance().on_click_none_callback = [&] { ++presses_on_nothing; };

    room.move_mouse({140, 180});
    input::inject(input::ButtonEvent{MouseButton::Left, true});
    room.step();
    // 100 moves of 10 pixels; at about 0.0873 degrees a pixel the drag turns 87.27 degrees.
    for (float x = 150; x <= 1140; x += 10) room.move_mouse({x, 180});
    EXPECT_NEAR(room.yaw(), 87.27f, 0.01f);

    input::inject(input::ButtonEvent{MouseButton::Left, false});
    // Coasting adds about 4.2 degrees and is over within 220 ms, hence the exact comparison a
    // second later.
    room.run_for(220ms);
    const float rested = room.yaw();
    EXPECT_NEAR(rested, 91.44f, 0.05f);
    room.run_for(1s);
    EXPECT_EQ(room.yaw(), rested);
    EXPECT_THAT(room.events(), IsEmpty());
    EXPECT_EQ(presses_on_nothing, 1);
    // The callback refers to a local variable and Core is a singleton, so it must not outlast the
    // test.
    Core::get_instance().on_click_none_callback = {};
}

TEST(Mouse, ADragTurnsAsTheProjectSaysAndNotOverTheTimeline) {
    // As tall as a phone, whose lower 540 pixels belong to the timeline while authoring.
    Room room({.size = {1280, 1080}});
    Core& core = Core::get_instance();
    // At y 300 without authoring the timeline claims nothing, and the reversed drag turns by
    // -8.727. While authoring, 539 is the last row kept from the scene and 540 the first that
    // turns it.
    const struct {
        bool authoring, reversed;
        float y, turn;
    } cases[] = {{false, true, 300, -8.727f}, {true, false, 539, 0}, {true, false, 540, 8.727f}};
    for (const auto& [authoring, reversed, y, turn] : cases) {
        SCOPED_TRACE(y);
        core.authoring_mode = authoring;
        core.enable_reverse_direction_by_default = reversed;
        const float before = room.yaw();
        room.move_mouse({400, y});
        input::inject(input::ButtonEvent{MouseButton::Left, true});
        room.step();
        for (float x = 410; x <= 500; x += 10) room.move_mouse({x, y});
        EXPECT_NEAR(room.yaw() - before, turn, 0.01f);
        input::inject(input::ButtonEvent{MouseButton::Left, false});
        // Lets the coasting end, so the next case measures its turn from rest.
        room.run_for(2s);
    }
    core.authoring_mode = core.enable_reverse_direction_by_default = false;
}

TEST(Mouse, TheWheelZoomsWithinLimits) {
    Room room;
    room.move_mouse(room.centre());
    // The second case goes on from the 50 degrees of the first and runs into the lower limit of 1.
    for (const auto& [notches, field_of_view] : {std::pair(2.0f, 50.0f), {15.0f, 1.0f}}) {
        input::inject(input::WheelEvent{notches});
        room.step(2);
        EXPECT_NEAR(Camera::main()->field_of_view, field_of_view, 0.01f);
    }
    EXPECT_EQ(room.yaw(), 0);
}

TEST(Mouse, WhatBelongsToAScreenCanvasDoesNotReachTheScene) {
    Room room;
    room.button("on_lamp", ahead);
    SceneObject& canvas = kit::canvas(SceneObject::create("Menu")).object();
    kit::panel(canvas, "Panel", kit::at({}, {200, 200}));
    room.step();

    // The panel covers the middle of the screen, in front of the button. Where a press begins
    // decides who gets it for the whole drag.
    room.click(room.centre());
    room.drag(room.centre(), {600, 180});
    EXPECT_THAT(room.events(), IsEmpty());
    EXPECT_EQ(room.yaw(), 0);

    // A drag that began in the scene goes on across the panel.
    room.drag({100, 180}, room.centre());
    EXPECT_GT(room.yaw(), 19);
}

TEST(InputMode, NeitherAnEventsNameNorAClickWithoutACameraFires) {
    Room room;
    room.button("on_lamp", ahead);
    room.click(room.centre());
    room.events();
    for (const char* name : {"fire", "process", "destroy", "on_press", "on_left"})
        EventManager::get_instance().execute(name);
    EXPECT_THAT(room.events(), IsEmpty());

    room.move_mouse({10, 10});
    // With no main camera a screen position cannot be turned into a ray, so the click finds no
    // button.
    Camera::main()->is_main = false;
    room.click(room.centre());
    EXPECT_THAT(room.events(), IsEmpty());
}

TEST(BackKey, GoesBackOnAPhoneQuitsOnDaydreamAndBringsAKioskToTheFront) {
    struct Case {
        const char* platform;
        bool kiosk;
        int brought_to_front;
        bool goes_back, quits;
    };
    for (const auto& [platform, kiosk, brought_to_front, goes_back, quits] :
         {Case{"cardboard-android", false, 0, true, false}, Case{"cardboard-android", true, 1, true, false},
          Case{"daydream-android", false, 0, false, true}}) {
        Room room({.platform = platform});
        const TestDevice& device = TestDevice::install();
        Core::get_instance().enable_kiosk = kiosk;
        room.listen("on_back");
        room.press(Key::Escape);
        room.step();
        EXPECT_EQ(device.times_brought_to_front, brought_to_front) << platform << " kiosk " << kiosk;
        // The bool serves as a count: false gives an empty list, true a single "on_back".
        EXPECT_EQ(room.events(), std::vector<std::string>(goes_back, "on_back")) << platform;
        EXPECT_EQ(host::is_quitting(), quits) << platform;
    }
}

TEST(BoundControls, StayInStepWithTheirMemberAndEachOther) {
    Room room;
    SceneObject& canvas = kit::canvas(SceneObject::create("Menu")).object();
    Slider& slider = kit::slider(canvas, "cf_Core.get_instance().fov", kit::at({0, 100}, {400, 40}), 0, 180);
    InputField& field = kit::input_field(canvas, "cf_Core.get_instance().fov", "", kit::at({}, {400, 40}));
    room.listen("on_propergate");
    room.step();
    EXPECT_EQ(slider.value(), 90);
    EXPECT_EQ(field.text(), "90.00");

    slider.set_value(3.14159f);
    // The member keeps the full value while the field shows two decimals; the field must not write
    // its rounded 3.14 back, nor raise a second event.
    EXPECT_EQ(Core::get_instance().fov, 3.14159f);
    EXPECT_EQ(field.text(), "3.14");
    EXPECT_THAT(room.events(), ElementsAre("on_propergate"));
}

TEST(FloatTile, LiftsTowardsTheGazeAndSettlesAgain) {
    Room room(phone);
    SceneObject& canvas = kit::canvas(SceneObject::create("Menu"), Canvas::Mode::World).object();
    canvas.set_position({0, 0, 3});
    canvas.set_local_scale(0.005f);
    SceneObject& tile = kit::group(canvas, "Tile", kit::at({}, {200, 100}));
    tile.add<FocusButtonBehaviour>().use_box_collider = true;
    tile.add<PelloraFloatTile>();

    room.run_for(1500ms);
    // The tile comes 0.225 towards the viewer, 45 canvas units at a scale of 0.005. Raising the
    // canvas by 5 then takes it out of the gaze, and the tile returns to the canvas plane.
    EXPECT_THAT(tile.position(), IsNear(Vec3(0, 0, 2.775f)));
    EXPECT_THAT(tile.local_scale(), IsNear(Vec3(1.2f)));
    canvas.set_position({0, 5, 3});
    room.run_for(1500ms);
    EXPECT_THAT(tile.position(), IsNear(Vec3(0, 5, 3)));
}

}  // namespace

}  // namespace pellora
