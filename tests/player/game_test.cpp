/*
 * Plays lock puzzles and a small treasure hunt through to their ends. The locks chain inputs by
 * `relative_input`, and the tests click or gaze at them until the scene changes. The hunts collect
 * hotspots worth 3 points each and read the outcome from HudManager, from the colours in the view
 * and from the events that StandInConsole has tracked. The console must exist before its player,
 * whose settings come from it.
 */
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/branding_id.h"
#include "model/data_manager.h"
#include "player/hud/hud_manager.h"
#include "player/inputs/input.h"
#include "player/markers/hotspot_holder.h"
#include "player/scene/media.h"
#include "player/views/overlays.h"
#include "support/console/stand_in_console.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using namespace testing;

/// Adds an input that counts to three and leads to the Vault.
void add_wheel(TestProject& project, const std::string& id, float x, int target, Json fields = Json::object()) {
    // update() replaces keys that `fields` already holds, so the count, the target and the
    // destination here win over the caller's.
    fields.update({{"input_count", 3}, {"input_target", target}, {"destination", "Vault"}});
    project.marker("inputs", id, "Door", {x, 50}, fields);
}

TestProject door_and_vault() {
    return TestProject().scene("Door", Color::black).scene("Vault", Color::white);
}

// With a count of three the values run 0, 1, 2 and back to 0. Four clicks take the head through 1,
// 2 and 0 to its target 1. The third wheel rests at its target 0 untouched, so the lock waits for
// the second wheel alone, which needs two clicks to reach 2.
TEST(Inputs, ALockLeadsOnOnlyWhenEveryWheelIsRight) {
    TestProject project = door_and_vault();
    project.picture("zero", Bitmap({8, 8}, Color::red)).picture("one", Bitmap({8, 8}, Color::green));
    add_wheel(project, "head", 40, 1, {{"icon0", "zero"}, {"icon1", "one"}});
    add_wheel(project, "second", 50, 2, {{"relative_input", "head"}});
    add_wheel(project, "third", 60, 0, {{"relative_input", "head"}});
    TestPlayer player(project);
    player.settle();

    // The head goes right round; its third value has no icon of its own.
    for (const Color shown : {Color::green, Color::green, Color::red, Color::green}) {
        player.click_marker("head");
        player.run_for(700ms);
        EXPECT_THAT(player.centre_pixel(), IsNear(shown));
    }
    // The label carries this text although no visible text contains it, which the next check
    // confirms.
    EXPECT_EQ(player.marker("head")->get<HotspotHolder>()->label->text, "0-1-1/3 True");
    EXPECT_THAT(player.visible_texts(), Each(Not(HasSubstr("True"))));

    player.click_marker("second");
    EXPECT_EQ(player.scene_label(), "Door");
    player.click_marker("second");
    EXPECT_EQ(player.scene_label(), "Vault");
}

TEST(Inputs, ASteadyGazeStepsOncePerFill) {
    TestProject project = door_and_vault();
    // Steps from 0 run through 1 and 2 and do not meet the target -1, so the lock stays shut and
    // the gaze can go on in the same scene.
    add_wheel(project, "wheel", 40, -1);
    TestPlayer player(project, {.motion_sensors = "mouse"});
    player.settle();

    player.look_at("wheel");
    player.run_for(1s);
    // The value is read 1, 3 and 5 seconds into the gaze. One fill ends between two readings, so a
    // fill that stepped twice would skip a number.
    for (const int value : {0, 1, 2}) {
        EXPECT_EQ(DataManager::get_instance().find_input("wheel")->input_value, value);
        player.run_for(2s);
    }
}

TEST(Inputs, ARingOfInputsWithANegativeValueCanStillBeSolved) {
    TestProject project = door_and_vault();
    // Each input names the other, so a walk along the chain has to stop by itself. From -2 the
    // first input needs two steps to reach 0, whether it passes -1 or wraps round to 2; the second
    // starts at its target.
    add_wheel(project, "a", 40, 0, {{"relative_input", "b"}, {"input_value", -2}});
    add_wheel(project, "b", 60, 0, {{"relative_input", "a"}});
    TestPlayer player(project);
    player.settle();

    player.click_marker("a");
    EXPECT_EQ(player.scene_label(), "Door");
    player.click_marker("a");
    EXPECT_EQ(player.scene_label(), "Vault");
}

/// A hall with two hotspots that are worth 3 each.
TestProject treasure_hunt() {
    TestProject project;
    project.scene("Hall", Color::black).picture("coin", Bitmap({8, 8}, Color::white));
    for (const auto& [id, x] : {std::pair{"left", 25.f}, {"right", 75.f}}) {
        project.marker("hotspots", id, "Hall", {x, 50}, {{"score", 3}, {"icon", "coin"}, {"text", "Found"}});
    }
    return project;
}

/// Opens a hotspot, and closes it by looking at the other.
void collect(TestPlayer& player, std::string_view id) {
    player.click_marker(id);
    player.run_for(1s);
    // The second spent looking at the other hotspot does not score it: after two calls for `left`
    // the total is still 3, with 3 left.
    player.look_at(id == "left" ? "right" : "left");
    player.run_for(1s);
}

/// From 1 (alike) to 21 (black on white); body text wants 4.5 or more.
float contrast(Color a, Color b) {
    // Each channel is made linear before the weights for red, green and blue apply, as relative
    // luminance is defined on linear light. Black on white then gives 1.05 / 0.05 = 21.
    const auto luminance = [](Color c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    // The braces pick the form of minmax that returns values; the form with two arguments would
    // return references to temporaries that are gone by the next line.
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    return (light + 0.05f) / (dark + 0.05f);
}

/// The game's end shows on a background of the outcome's hue that its text can be read on.
void expect_a_legible_end(bool success) {
    const auto* info = scenes::find_first<ProjectInfoBehaviour>();
    ASSERT_TRUE(info && info->background->enabled());
    const Color shown = info->background->color;
    // The outcome's channel, green for success and red otherwise, must exceed one and a half times
    // the larger of the other two. With 0.2 as the larger one, 0.4 passes because the limit is
    // 0.3.
    EXPECT_GT(success ? shown.g : shown.r, 1.5f * std::max(success ? shown.r : shown.g, shown.b));
    EXPECT_GE(contrast(info->text->color, shown), 4.5f);
}

// Waits for an event named after the reason and parses its properties, which are JSON text inside
// JSON. Without such an event the result is null, so the caller's comparison fails instead of
// reading a missing entry.
Json game_end(TestPlayer& player, const StandInConsole& console, const std::string& reason) {
    if (!player.run_until([&] { return !console.tracked(reason).empty(); })) return {};
    return Json::parse(console.tracked(reason)[0]["track_properties"].get<std::string>());
}

TEST(Game, EachMarkerScoresOnceUntilTheGoalEndsTheGame) {
    StandInConsole console;
    TestPlayer player(
        treasure_hunt()
            .setting(branding_id::use_score_goal, true)
            .setting(branding_id::enable_project_info, true)
            .setting(branding_id::project_info_text,
                     "{{score_total}} of {{score_goal}}, {{score_remained_in_scene}} left, {{time_remained}}"),
        {.settings = console.settings()});
    player.settle();

    // Collecting `left` twice counts 3 points once, which is short of the goal of 5. The click on
    // `right` then makes 6, which ends the game, takes the markers away and is reported as 6, not
    // cut to the goal.
    collect(player, "left");
    collect(player, "left");
    EXPECT_THAT(player.visible_texts(), Contains("3 of 5, 3 left, 0:00"));
    EXPECT_FALSE(HudManager::get_instance().completed);

    player.click_marker("right");
    EXPECT_TRUE(HudManager::get_instance().success);
    EXPECT_EQ(player.marker("left"), nullptr);
    player.step();
    expect_a_legible_end(true);
    EXPECT_EQ(game_end(player, console, "score_goal")["score"], 6);
}

TEST(Game, TheTimeLimitEndsTheGameWithoutSuccess) {
    StandInConsole console;
    TestPlayer player(treasure_hunt()
                          .setting(branding_id::use_time_limit, true)
                          .setting(branding_id::time_limit_minutes, "0.125")
                          .setting(branding_id::enable_project_info, true),
                      {.settings = console.settings()});
    player.settle();
    const HudManager& hud = HudManager::get_instance();

    // Settling has used up some of the time, so the wait is worked out from what remains: it stops
    // 40 ms before the limit, and the next 80 ms cross it. The reported time is still exactly
    // 7500.
    player.run_for(std::chrono::milliseconds(hud.time_remained - 40));
    EXPECT_NE(player.marker("left"), nullptr);
    player.run_for(80ms);
    EXPECT_TRUE(hud.completed && !hud.success);
    EXPECT_EQ(player.marker("left"), nullptr);
    player.step();
    expect_a_legible_end(false);
    EXPECT_EQ(hud.apply("{{time_limit}}"), "0:07");
    EXPECT_EQ(game_end(player, console, "time_limit")["elapsed_time"], 7500);
}

TEST(Game, AScoredMarkerDims) {
    TestPlayer player(treasure_hunt()
                          .setting(branding_id::scored_handling, "dim_icon_only")
                          .setting(branding_id::dim_color, "rgba(0,0,255,1)"));
    player.settle();
    // collect() leaves the view on the right coin, which has not scored and is still white. The
    // left one has scored and wears the dim colour.
    collect(player, "left");
    EXPECT_THAT(player.centre_pixel(), IsNear(Color::white));
    player.look_at("left");
    EXPECT_THAT(player.centre_pixel(), IsNear(Color::blue));
}

TEST(Game, ScoredMarkersStayAwayAndTheLastOneRevealsTheExitWithoutTheInfoPanel) {
    TestPlayer player(treasure_hunt()
                          .setting(branding_id::scored_handling, "remove")
                          .link("exit", "Hall", "Hall", {50, 50}, {{"use_show_after_opened_all", true}}));
    player.settle();

    collect(player, "left");
    // Enters the Hall afresh, which would bring `left` back if its removal were not remembered.
    PelloraMedia::active_media->navigate();
    player.settle();
    EXPECT_EQ(player.marker("left"), nullptr);
    EXPECT_FALSE(player.marker("exit")->active_self());

    player.click_marker("right");
    player.step();
    EXPECT_TRUE(player.marker("exit")->active_self());
}

}  // namespace
}  // namespace pellora
