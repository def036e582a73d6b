/*
 * Builds a small shop of boxes in a test engine, runs the shelf game on it and reads verdicts from
 * tints, visible texts and counters. A test first adds its products and areas, then calls play,
 * which puts the game on the root and steps five frames before taking its manager; after that,
 * hold and put move products as a hand would. Object names carry settings, such as expireidN8 or
 * area_count2, so renaming a box can change a result.
 */
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "interactive/game/companions.h"
#include "interactive/game/face_score.h"
#include "interactive/game/face_scoring_manager.h"
#include "support/test_engine.h"
#include "vr/headset/grabbable.h"

namespace pellora {
namespace {

using testing::Contains;

// The size goes into the mesh and not into the scale of the node, so a child added to the box is
// not stretched.
SceneObject& add_box(SceneObject& parent, std::string name, Vec3 position, Vec3 size = Vec3(0.1f)) {
    SceneObject& box = parent.add_child(std::move(name));
    box.set_local_position(position);
    MeshData shape;
    shape.append(Mesh::cube()->data(), trs({}, {}, size));
    box.add<Renderer>(Mesh::create(std::move(shape)));
    return box;
}

/// A board at a height of 1 whose line is z = 0, above a floor.
class ShelfGame : public testing::Test {
protected:
    // The board is 0.02 thick around 0.99, so its top lies at 1, and a product 0.1 high placed at
    // 1.05 stands exactly on it. The floor's top lies at 0.
    ShelfGame() {
        add_box(furniture, "board", {0, 0.99f, 0}, {8, 0.02f, 1});
        add_box(furniture, "floor_collider_convex", {0, -0.5f, 0}, {20, 1, 20});
        root.add_child("pellora_stage").add_child("board").set_local_position({0, 1, 0});
    }

    SceneObject& add_product(std::string name, float x, float z = 0, std::shared_ptr<Texture> print = nullptr) {
        SceneObject& product = add_box(products, std::move(name), {x, 1.05f, z});
        product.get<Renderer>()->material().main_texture = print ? print : milk;
        product.add_child("consumedby_text");
        return product;
    }
    FaceScoringManager& play(GameOptions options = {}) {
        auto& configurator = root.add<InteractiveConfigulator>();
        static_cast<GameOptions&>(configurator) = std::move(options);
        engine.step(5);
        return *configurator.face_scoring_manager;
    }
    void hold(SceneObject& product, Vec3 position, Quat rotation = {}) {
        // add_product gives a box no Grabbable, so play has to come first. A product already in
        // the hand is not grabbed again, which lets several calls in a row form one long grip.
        if (auto* grabbable = product.get<Grabbable>(); !grabbable->is_grabbed()) grabbable->grab();
        product.set_position(position);
        product.set_rotation(rotation);
        engine.step();
    }
    void put(SceneObject& product, Vec3 position, Quat rotation = {}) {
        hold(product, position, rotation);
        product.get<Grabbable>()->release();
        engine.step(3);
    }
    static Color tint(const SceneObject& product) { return product.get<Renderer>()->material().color; }

    TestEngine engine;
    std::shared_ptr<Texture> milk = Texture::solid(Color::white);
    SceneObject& root = SceneObject::create("shop");
    SceneObject& furniture = root.add_child("pellora_static");
    SceneObject& products = root.add_child("pellora_dynamic");
};

TEST_F(ShelfGame, ProductsShowTheirVerdict) {
    struct Case {
        const char* name;
        float x, z, turn;
        Color verdict;
    };
    // The first three stand in one column 0.105 apart, which leaves 5 mm between boxes 0.1 deep.
    // Only the N5 at the back is wrong there, as it is due before the N8 ahead of it. A depth of
    // 0.04 passes and a lone product at 0.06 does not; a turn of 29 degrees passes and 31 does
    // not. The container stays white, so it gets no verdict even at 90 degrees.
    const Case cases[] = {
        {"on the line_expireidN8", 0, 0.04f, 0, FaceScore::faced},
        {"behind it and due sooner_expireidN5", 0, 0.145f, 0, FaceScore::out_of_order},
        {"in front of it and due later_expireidN9", 0, -0.065f, 0, FaceScore::faced},
        {"off the line", 0.5f, 0.06f, 0, FaceScore::misplaced},
        {"turned a little", 1, 0, 29, FaceScore::faced},
        {"turned too far", 1.5f, 0, 31, FaceScore::misplaced},
        {"turned container", 2, 0, 90, Color::white},
        {"expired_expireidY20", 2.5f, 0, 0, FaceScore::overdue},
        {"milk", 3, 0, 0, FaceScore::faced},
        {"juice behind milk", 3, 0.105f, 0, FaceScore::misplaced},
    };
    for (const Case& c : cases) {
        const auto print = contains(c.name, "juice") ? Texture::solid(Color::red) : nullptr;
        add_product(c.name, c.x, c.z, print).set_local_rotation(euler(0, c.turn, 0));
    }
    play();
    for (const Case& c : cases) EXPECT_EQ(tint(*products.find(c.name)), c.verdict) << c.name;
}

TEST_F(ShelfGame, LabelsShowWhenAProductIsDue) {
    time::set_utc_milliseconds(1'600'084'800'000);  // noon on 14 September 2020
    setenv("TZ", "UTC", 1), tzset();
    add_product("a_expireidN5", 0).add_child("expireid_text");
    add_product("b_expireidY20", 1), add_product("c_expireid10", 2), add_product("d_expireidsoon", 3);
    play();
    for (const char* text : {"N5", "20. 09. 15 午前7時", "20. 09. 14 午後10時", "20. 09. 15 午前12時"}) {
        EXPECT_THAT(engine.visible_texts(), Contains(text));
    }
    // The fourth product's date is the word soon, which is no number; it must not count as
    // expired.
    EXPECT_FALSE(products.child(3)->get<FaceScore>()->expired);
}

TEST_F(ShelfGame, TheWinComesOnceWhenAllIsRightAndEndsWithTheModel) {
    SceneObject& stray = add_product("stray", 0, 0.3f);
    SceneObject& old = add_product("old_expireidY20", 1);
    root.add_child("pellora_ui").add_child("remained_count_labelLeft");
    FaceScoringManager& game = play();
    EXPECT_THAT(engine.visible_texts(), Contains("Left:2")) << "counted before anything is held";
    EXPECT_FALSE(scenes::find("Win_dialogs"));

    put(stray, {0, 1.05f, 0});
    EXPECT_THAT(engine.visible_texts(), Contains("Left:1"));
    EXPECT_EQ(game.counts["scoreup"], 1);
    // The board reaches from z = -0.5 to 0.5, so at -1 the old product is clear of it. The win is
    // not there at once but has come a second later, when the product can no longer be grabbed.
    put(old, {1, 1.05f, -1});
    EXPECT_FALSE(scenes::find("Win_dialogs"));
    engine.run_for(1s);
    EXPECT_FALSE(old.get<Grabbable>());
    EXPECT_THAT(engine.visible_texts(), Contains("Well done!"));

    put(stray, {0, 1.05f, 0.3f}), put(stray, {0, 1.05f, 0});
    EXPECT_EQ(std::ranges::count(engine.visible_texts(), "Well done!"), 1);
    root.destroy();
    engine.step();
    EXPECT_THAT(scenes::active().roots(), testing::IsEmpty());
}

TEST_F(ShelfGame, AProductDestroyedWhileWrongStaysWrong) {
    SceneObject& stray = add_product("stray", 0, 0.3f);
    SceneObject& other = add_product("other", 1);
    FaceScoringManager& game = play();
    stray.get<FaceScore>()->apply_failed();
    put(other, {1, 1.05f, 0});
    // The other product stood right all along, so the one counted here is stray: its failure has
    // not taken it off the count.
    EXPECT_EQ(game.counts["remained"], 1);
    EXPECT_TRUE(scenes::find("EffectFailed"));
    engine.run_for(2100ms);
    EXPECT_FALSE(scenes::find("EffectFailed"));
}

TEST_F(ShelfGame, DisplaysShowWhatTheirNamesAskFor) {
    FaceScoringManager& game = play();
    game.counts["success"] = 3, game.counts["failed"] = 1;
    // The clock jumps 3725 seconds, shown as 01:02:05. Three successes in 3725 / 3600 = 1.035
    // hours make 2.9 an hour.
    time::set_utc_milliseconds(time::utc_milliseconds() + 3'725'000);
    engine.step();
    const std::tuple<const char*, const char*, Color> cases[] = {
        {"profit_count_currencyJPY_colorauto_labelProfit", "Profit:¥498", Color::black},
        {"cost_count_currencyUSD_colorauto (Instance)", "$-396", Color::red},
        {"clock_info_labelTime_colorred", "Time:01:02:05", Color::red},
        {"successperhour_info", "2.9", Color::white},
        {"unknown_count_labelHello", "Hello", Color::white}};
    for (const auto& [name, shown, color] : cases) {
        Text text;
        game.apply_display_text(name, text);
        EXPECT_EQ(text.text, shown);
        EXPECT_EQ(text.color, color) << name;
    }
}

TEST_F(ShelfGame, SpawnAreasRefillAndEachCopyScoresOnce) {
    SceneObject& pattern = add_product("drink", 3);
    SceneObject& spawns = root.add_child("pellora_spawn");
    add_box(spawns, "drink_area_count2", {0, 1.05f, 0.3f}, {1, 0.6f, 0.4f});
    add_box(spawns, "nothing_area", {2, 1, 0});
    spawns.add_child("drink_area_without_a_mesh");
    FaceScoringManager& game = play();
    EXPECT_FALSE(pattern.active_self());
    // These are the pattern, now switched off, and the two copies that count2 asks for. The area
    // that matches no product and the one without a mesh add nothing.
    ASSERT_EQ(products.child_count(), 3);

    SceneObject& copy = *products.child(1);
    EXPECT_EQ(copy.get_all<Collider>().size(), 1u);
    put(copy, {1, 1.05f, 0});
    EXPECT_EQ(products.child_count(), 4);
    EXPECT_EQ(game.counts["scoreup"], 1);
    products.child(2)->destroy();
    engine.step(2);
    EXPECT_EQ(products.child_count(), 4);
}

TEST_F(ShelfGame, ACustomerAtTheShelfTakesSixProducts) {
    random::seed(1);
    SceneObject& customer = root.add_child("pellora_character");
    customer.set_sibling_index(0);
    customer.set_position({0, 0, -1.1f});
    for (int i = 0; i < 8; ++i) add_product("milk", i * 0.15f - 0.5f);
    play();
    // At 1.1 from the line the customer takes nothing in 5 seconds; at 0.9 it takes six of the
    // eight products, which become its children.
    engine.run_for(5s);
    EXPECT_EQ(customer.child_count(), 0);

    customer.set_position({0, 0, -0.9f});
    engine.run_for(20s);
    ASSERT_EQ(customer.child_count(), 6);
    EXPECT_THAT(customer.child(5)->local_position(), IsNear(Vec3(0.3f, 1.3f, -0.002f)));
}

class Training : public ShelfGame {
protected:
    // The skewer and the bystander are made by member initialisers, so they are in place before
    // this body runs and calls play.
    Training() {
        SceneObject& areas = root.add_child("pellora_area");
        for (const auto& [name, x] : {std::pair("dip_main", 1), {"dip_finish", 2}}) {
            add_box(areas, concat(name, "_area"), {x, 1.05f, 0}, Vec3(0.2f));
            add_box(areas, concat(name, "_dry_area"), {x, 1.5f, 0}, Vec3(0.2f));
        }
        add_box(areas, "yakidai_area", grill, Vec3(0.2f));
        skewer.get<Renderer>()->material().name = "momo_statable_bottom";
        play({.enable_color_feedback = false, .interactive_system_name = "baker"});
    }
    void sauce_and_brown() {
        // The skewer goes through the pot and up to the dry area in one grip, since letting go on
        // the way to the grill counts as a failure.
        hold(skewer, {1, 1.05f, 0}), hold(skewer, {1, 1.05f, 0}), hold(skewer, {1, 1.5f, 0});
        engine.run_for(2600ms);
        put(skewer, grill);
        engine.run_for(12s);
    }
    std::string action() const { return skewer.get<FaceScore>()->latest_condition->action; }
    int failures() const { return root.get<FaceScoringManager>()->counts["failed"]; }

    const Vec3 grill{-1, 1.05f, 0};
    SceneObject& skewer = add_product("momo", 0);
    SceneObject& bystander = add_product("bystander", 3);
};

TEST_F(Training, LettingGoAtThePotFails) {
    EXPECT_TRUE(skewer.find("dynamic_status"));
    EXPECT_FALSE(bystander.find("dynamic_status"));
    put(skewer, {0.5f, 1.05f, 0});
    EXPECT_EQ(failures(), 1);
    EXPECT_FALSE(scenes::find("momo"));
}

TEST_F(Training, ASkewerLeftOnTheGrillBurns) {
    sauce_and_brown();
    // The blend is at 0.95 after 19 seconds, about 0.05 a second, so the failure has to fall
    // within the next 1.1 seconds, around the moment it would reach 1.
    engine.run_for(19s);
    EXPECT_NEAR(std::get<float>(skewer.get<Renderer>()->material().uniforms["_Blend"]), 0.95f, 0.02f);
    EXPECT_EQ(failures(), 0);
    engine.run_for(1100ms);
    EXPECT_EQ(failures(), 1);
}

TEST_F(Training, AFlipCountsFromTheFirstGrab) {
    sauce_and_brown();
    hold(skewer, grill), hold(skewer, grill);
    // 100 degrees is too little, so the flip is still awaited. The second grip adds only 20
    // degrees and yet passes: the turn is measured from the first grip, at 0, and reaches 120.
    put(skewer, grill, euler(0, 100, 0));
    EXPECT_EQ(action(), "flip");
    put(skewer, grill, euler(0, 120, 0));
    EXPECT_EQ(action(), "wait");
}

}  // namespace
}  // namespace pellora
