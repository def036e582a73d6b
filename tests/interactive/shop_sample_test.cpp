// The sample shop, played with the desktop headset's right hand.

#include "core/startup/launch.h"
#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "interactive/game/face_score.h"
#include "interactive/game/face_scoring_manager.h"
#include "interactive/game/roles.h"
#include "support/sound_meter.h"
#include "support/test_player.h"
#include "vr/headset/desktop_headset.h"

namespace pellora {
namespace {

using testing::Contains;
using testing::Not;

TestProject shop_project() {
    const auto folder = host::program_folder() / "samples/shop";
    TestProject project;
    project.bundle = Json::parse(*files::read(folder / "bundle.txt"));
    for (const char* name : {"shelf_bundle.glb", "grill_bundle.glb"}) project.media[name] = *files::read(folder / name);
    return project;
}

TEST(ShopHud, CountsFromItsFirstFrameAndNamesTheGrabKeysOnlyWhereTheyGrab) {
    for (const auto& [platform, grabs] : {std::pair("quest-android", true), {"cardboard-android", false}}) {
        // Watched from the launch, so that the first frame that draws the display is the one checked.
        TestPlayer player{shop_project(), {.platform = platform, .launch = false}};
        launch::begin();
        // Gives an empty text while the display, its ApplyUI or its enabled text is not there, so
        // the wait below ends in the first frame that shows anything, and a count that began at 0
        // would be caught.
        const auto shown = [](std::string_view display) -> std::string {
            const SceneObject* node = scenes::find(display);
            const auto* ui = node ? node->get<ApplyUI>() : nullptr;
            return ui && ui->text && ui->text->enabled() ? ui->text->text : "";
        };
        ASSERT_TRUE(player.run_until([&] { return !shown("remained_count_font40_labelTo fix").empty(); }));
        EXPECT_EQ(shown("remained_count_font40_labelTo fix"), "To fix:3") << platform;
        EXPECT_EQ(shown("scoreup_count_font40_labelScore"), "Score:0") << platform;

        player.step(2);
        const SceneObject* hint = scenes::find("controls_hint");
        ASSERT_TRUE(hint && hint->get<Renderer>());
        EXPECT_EQ(hint->get<Renderer>()->enabled(), grabs) << platform;
    }
}

class Shop : public testing::Test {
protected:
    // The game's manager has to exist before the helpers below are used, as game() dereferences
    // what it finds.
    Shop() { player.step(25); }

    static FaceScoringManager& game() { return *scenes::find_first<FaceScoringManager>(); }
    static SceneObject& product(int index) { return *game().dynamics[index]; }
    static Vec3 place_of(std::string_view name) { return scenes::find(name)->position(); }
    static Color tint(const SceneObject& thing) { return thing.get<Renderer>()->material().color; }
    static Vec3 hand() { return place_of("RightHandAnchor"); }

    /// Turns the head there, and puts the mouse on it in the left half of the window.
    void point_at(Vec3 target) {
        const SceneObject& head = Camera::main()->object();
        const Vec3 now = euler_angles(head.rotation()), wanted = euler_angles(look_rotation(target - head.position()));
        // remainder brings a difference into -180 to 180, so the head turns the short way: from
        // 350 to 10 degrees is 20, not -340. The pitch is taken the other way round, now minus
        // wanted.
        const Vec2 degrees{std::remainder(wanted.y - now.y, 360), std::remainder(now.x - wanted.x, 360)};
        static_cast<DesktopHeadset&>(HeadsetRuntime::get_instance()).head.turn(degrees);
        // The camera has to have turned before the screen point is worked out from it.
        player.step();
        // An eye that sits eye_offset to the left sees the target where the middle camera sees a
        // point shifted right by as much.
        player.move_mouse(Camera::main()->world_to_screen(target + head.right() * HeadsetRuntime::eye_offset));
    }
    // Leaves G down until let_go. The ASSERT returns from this helper only, so after a failed grab
    // held keeps what it had before. A handle moves the aim off the centre of the thing, as for
    // the dish.
    void grab(SceneObject& thing, Vec3 handle = {}) {
        point_at(thing.position() + handle);
        input::inject(input::KeyEvent{Key::G, true});
        player.step(2);
        ASSERT_TRUE(thing.get<FaceScore>()->is_held()) << thing.name;
        held = &thing;
    }
    void carry_to(Vec3 target) {
        constexpr float metres_per_notch = 0.04f;
        // The hand may grip a thing away from its centre, so the hand is sent to the target plus
        // that offset, which is measured afresh in each call.
        const Vec3 goal = target + hand() - held->position();
        point_at(goal);
        const Vec3 eye = place_of("LeftEyeAnchor");
        // The wheel moves the hand nearer or farther along the line of sight. A goal 0.2 farther
        // from the left eye than the hand takes 5 notches, and a nearer one gives a negative
        // number.
        input::inject(input::WheelEvent{(glm::distance(goal, eye) - glm::distance(hand(), eye)) / metres_per_notch});
        player.step(3);
    }
    void turn(Key key, int times = 1) {
        while (times--) player.press(key);
    }
    void let_go() {
        player.step(2);
        input::inject(input::KeyEvent{Key::G, false});
        player.run_for(700ms);
    }

    TestPlayer player{shop_project(), {.platform = "quest-android"}};
    Handle<SceneObject> held;
};

TEST_F(Shop, TheShelfIsPutInOrderByHand) {
    SceneObject &askew = product(2), &expired = product(4), &pushed_back = product(7);
    EXPECT_EQ(tint(product(0)), FaceScore::faced);
    EXPECT_EQ(tint(askew), FaceScore::misplaced);

    const Vec3 spot = askew.position();
    // It goes back to its own spot from 2 cm above, so the three turns are what puts it right.
    grab(askew), turn(Key::E, 3), carry_to(spot + axis::up * 0.02f), let_go();
    EXPECT_EQ(tint(askew), FaceScore::faced);
    EXPECT_THAT(askew.position(), IsNear(spot, 0.01f));
    EXPECT_THAT(player.visible_texts(), Contains("To fix:2"));

    grab(pushed_back), carry_to(pushed_back.position() + Vec3(0, 0.01f, -0.12f)), let_go();
    // Two of the three are right by now; the win has to wait for the expired one, which is carried
    // away instead of being straightened.
    EXPECT_THAT(player.visible_texts(), Not(Contains("Well done!")));
    grab(expired), carry_to({0.3f, 1.4f, 0.6f}), let_go();
    EXPECT_THAT(player.visible_texts(), Contains("Well done!"));
}

TEST_F(Shop, StayingInTheHeadsetsQuitDialogLeavesTheGameAsItWas) {
    SceneObject& askew = product(2);
    grab(askew), turn(Key::E, 3), carry_to(askew.position() + axis::up * 0.02f), let_go();
    SceneObject& dropped = product(4);
    grab(dropped), carry_to({0.3f, 1.4f, 0.6f}), let_go();
    player.run_for(3s);
    ASSERT_THAT(player.visible_texts(), testing::IsSupersetOf({"To fix:1", "Score:2"}));
    // Copies the handles, which turn null if the game is started again; the places alone would not
    // show that.
    const auto products = game().dynamics;
    std::vector<Vec3> places;
    for (const Handle<SceneObject>& thing : products) places.push_back(thing->position());
    const int seconds = game().elasped_in_seconds;
    ASSERT_GE(seconds, 4);

    // Staying is tried both ways, with a second Escape and with the button, and each has to leave
    // counts and places alone.
    for (const bool by_key : {true, false}) {
        player.press(Key::Escape);
        player.step(3);
        ASSERT_THAT(player.visible_texts(), Contains("Quit the app?"));
        by_key ? player.press(Key::Escape) : player.click("headset_stay");
        player.step(3);
        EXPECT_THAT(player.visible_texts(),
                    testing::AllOf(Contains("To fix:1"), Contains("Score:2"), Not(Contains("Quit the app?"))))
            << "by key: " << by_key;
        EXPECT_GE(game().elasped_in_seconds, seconds) << "the clock goes on";
        for (std::size_t i = 0; i < products.size(); ++i) {
            ASSERT_TRUE(products[i]) << "the game was not started again";
            EXPECT_THAT(products[i]->position(), IsNear(places[i], 0.01f)) << products[i]->name;
        }
    }

    // A product in the hand stays there while the question stands, and is still held after it.
    SceneObject& carried = product(0);
    grab(carried), carry_to({0, 1.3f, 0.5f});
    const Vec3 in_hand = carried.position();
    player.press(Key::Escape);
    // The mouse and the wheel steer the hand in play, so this shows that neither reaches it while
    // the question is up. G has been down since the grab, and let_go at the end releases it.
    player.move_mouse(input::cursor_position() + Vec2(80, 60));
    input::inject(input::WheelEvent{5});
    player.step(3);
    EXPECT_THAT(carried.position(), IsNear(in_hand, 0.01f));
    player.click("headset_stay");
    player.step(3);
    EXPECT_TRUE(carried.get<FaceScore>()->is_held());
    let_go();
}

TEST_F(Shop, NobodyTakesFromTheShelfWhileTheViewerWaits) {
    const auto products = game().dynamics;
    player.run_for(10s);
    for (const Handle<SceneObject>& thing : products) {
        ASSERT_TRUE(thing);
        // A customer takes a product by making it its own child, so an unchanged parent means that
        // nobody took it.
        EXPECT_EQ(thing->parent(), game().dynamic_root.get()) << thing->name;
    }
    EXPECT_THAT(player.visible_texts(), Contains("To fix:3")) << "nothing has been held yet";
}

TEST_F(Shop, TheCrateRefillsAndTheScannerBeepsOnceForEachBarcode) {
    const Vec3 walker = place_of("customer");
    player.run_for(1s);
    EXPECT_NEAR(place_of("customer").x - walker.x, 0.75f, 0.01f);

    const auto products = game().dynamics.size();
    // The last product is the one in the crate; once it is carried out, a new one is added.
    grab(*game().dynamics.back()), carry_to({0, 1.3f, 0.5f}), let_go();
    EXPECT_EQ(game().dynamics.size(), products + 1);

    SoundMeter meter(player);
    const auto beeps_at = [&](int index) {
        // In and out straight ahead of the barcode, so that the scanner passes near no other.
        const Vec3 barcode = product(index).find("barcode_position")->position(), ahead{0, 0.03f, -0.3f};
        carry_to(barcode + ahead), carry_to(barcode + Vec3(0, 0.03f, -0.06f));
        const bool beeps = !meter.listen_for(2400, 40ms).is_silent();
        return carry_to(barcode + ahead), player.run_for(1100ms), beeps;
    };
    // A barcode beeps when it differs from the one scanned last: 5 beeps, 5 again does not, 6
    // does, and after it 5 does once more.
    grab(*scenes::find("handy_container"));
    carry_to({0, 1.3f, 0.6f});
    EXPECT_TRUE(beeps_at(5));
    EXPECT_FALSE(beeps_at(5));
    EXPECT_TRUE(beeps_at(6));
    EXPECT_TRUE(beeps_at(5));
}

TEST_F(Shop, ASkewerIsGrilledAndServedIn22Steps) {
    point_at(player.marker("to_grill")->position());
    player.click(input::cursor_position());
    player.run_for(1s);
    ASSERT_EQ(player.scene_label(), "The grill");
    EXPECT_FLOAT_EQ(Camera::main()->object().position().y, 1.6f);

    // These are handles, since both things are destroyed at the delivery and have to read as null
    // there.
    const Handle<SceneObject> skewer = scenes::find("momo_complex"), dish = scenes::find("dish_complex");
    const Handle<FaceScore> score = skewer->get<FaceScore>();
    const auto expect_step = [&](int number, int hint, int state) {
        ASSERT_TRUE(score) << "lost before step " << number;
        // Turns the pointer into the conditions to a step number counted from 1.
        EXPECT_EQ(score->latest_condition - score->conditions.data() + 1, number);
        EXPECT_EQ(score->image_hint->texture,
                  resources::load<Texture>(concat("sourceimages/hints/2019-10-19-skevo-hint-", hint)));
        EXPECT_EQ(score->materials[score->get_state_variant()]->main_texture,
                  resources::load<Texture>(concat("sourceimages/momo/", state)))
            << "in step " << number;
    };
    const auto dip = [&](const std::string& pot) {
        carry_to(place_of(pot + "_dry_area")), carry_to(place_of(pot + "_area") + axis::up * 0.03f);
        carry_to(place_of(pot + "_dry_area"));
        EXPECT_TRUE(score->image_progress->enabled());
        player.run_for(2600ms);
    };
    const Vec3 grill = place_of("yakidai_area") + axis::up * 0.02f;

    expect_step(1, 0, 0);
    grab(*skewer);
    // Both rounds run through the same eight steps, the first from 2 to 9 and the second from 10
    // to 17. A dip moves on by two, browning one side by two, the flip by two and browning the
    // other by one; the grab at the end leads on to the next round.
    for (const auto& [first, hint, state, time] : {std::tuple(2, 1, 0, 12s), {10, 7, 2, 9s}}) {
        expect_step(first, hint, state);
        dip("dip_main");
        expect_step(first + 2, hint + 2, state + 1);
        carry_to(grill), let_go(), player.run_for(time);
        expect_step(first + 4, hint + 4, state + 2);
        grab(*skewer), turn(Key::R), carry_to(grill), let_go();
        // The flip turns up the side that is less done, so the picture goes back by one and
        // reaches state + 2 again after the second wait.
        expect_step(first + 6, hint + 3, state + 1);
        player.run_for(time);
        expect_step(first + 7, hint + 5, state + 2);
        grab(*skewer);
    }
    dip("dip_finish");
    expect_step(20, 15, 5);
    carry_to(dish->position() + axis::up * 0.04f), let_go();
    expect_step(21, 16, 5);

    grab(*dish, {0, 0.01f, -0.06f});
    const Vec3 from = dish->position(), to = place_of("delivery_area");
    // Forty short moves take the dish along the whole way. The loop stops once the dish is gone,
    // because carry_to needs held to be there.
    for (int i = 1; i <= 40 && dish; ++i) carry_to(glm::mix(from, to, i / 40.0f));
    EXPECT_FALSE(skewer);
    EXPECT_FALSE(dish);
    EXPECT_THAT(player.visible_texts(), testing::IsSupersetOf({"Served:1", "Profit:¥199"}));
    EXPECT_EQ(game().counts["scoreup"], 21);
}

}  // namespace
}  // namespace pellora
