/*
 * Feeds the player bundles with randomly damaged values and checks that it gets through them and
 * can still show a sound project afterwards. A project rich in cross-references is the starting
 * point; each round alters a copy of its bundle, loads it into the one running player, goes home
 * and clicks the markers. State left by one round therefore meets the next. Nothing is asserted
 * within the rounds, since a damaged bundle may show anything or nothing; surviving them and the
 * final load is the test.
 */
#include <random>

#include "engine/base/files.h"
#include "model/loaded_project.h"

namespace pellora {
namespace {

/// Small, but with most of the keys that steer the player.
TestProject busy_project() {
    TestProject project;
    // The records refer to each other by id, so one changed value can break a chain: "note" hangs
    // on "sign", "dial" on "lever", and each scene leads to the other. The door's three corners,
    // (28, 48), (32, 48) and (30, 52), form one triangle around its position.
    project
        .scene("Hall", Color::red,
               {{"timeout", "simple"},
                {"timeout_duration", 9000},
                {"destination", "Garden"},
                {"offset_y", 0},
                {"subtitle_file", "lines"},
                {"fill_back_enabled", true},
                {"fill_back_length", 40}})
        .scene("Garden", Color::green,
               {{"panoramic", "360"},
                {"geometry", "default"},
                {"element", "image"},
                {"question_destination", "Hall"},
                {"folder", "floor"},
                {"music", "lines"}})
        .file("lines", "text", ".srt", "1\n00:00:00,000 --> 00:00:09,000\nWelcome\n", {{"streaming", false}})
        .link("door", "Hall", "Garden", {30, 50},
              {{"size", 80},
               {"label_size", 14},
               {"offset_z", 500},
               {"polygon_x", {28, 32, 30}},
               {"polygon_y", {48, 48, 52}},
               {"polygon_faces", {0, 1, 2}}})
        .marker("hotspots", "sign", "Hall", {50, 50},
                {{"stick", true},
                 {"text", "Hello"},
                 {"text_size", 12},
                 {"image", "Garden_picture"},
                 {"image_size", 100},
                 {"score", 1},
                 {"parent_hotspot", nullptr}})
        .marker("hotspots", "note", "Hall", {55, 50},
                {{"text", "Note"},
                 {"parent_hotspot", "sign"},
                 {"use_play_start", true},
                 {"play_start", 50},
                 {"play_end", 900},
                 {"layout", "default"}})
        .marker("actions", "call", "Hall", {60, 50},
                {{"method", "webopen"}, {"icon", "Hall_picture"}, {"icon_size", 100}, {"label", "Call"}})
        .marker("inputs", "lever", "Hall", {70, 50},
                {{"input_count", 2},
                 {"input_target", 1},
                 {"input_default", 0},
                 {"icon0", "Hall_picture"},
                 {"effect_press", "ping"},
                 {"relative_input", nullptr}})
        .marker("inputs", "dial", "Hall", {75, 50},
                {{"input_count", 3}, {"input_type", "button"}, {"relative_input", "lever"}})
        .marker("meshes", "statue", "Hall", {80, 50}, {{"file", "lines"}})
        .marker("links", "back", "Garden", {50, 50})
        .add("effects", {{"_id", "ping"}, {"audio0", "lines"}})
        .add("folders", {{"_id", "floor"}, {"label", "Floor"}})
        .add("questions", {{"media", "Garden"}, {"question_text", "Why?"}, {"choice_count", 2}, {"answer_choice", 1}})
        .add("translations", {{"hotspot", "sign"}, {"key", "text"}, {"language", "en"}, {"text", "Hi"}})
        .setting(branding_id::focus_fill_seconds, 2)
        .setting(branding_id::enable_preloading, true)
        .setting(branding_id::billboard, {{"media", "Hall"}, {"text", "Look"}, {"text_size", 22}, {"start_at", 0}});
    return project;
}

/// Replaces a few values of the records by ones of another kind, extreme ones, or the ids of other records.
std::string mutated(Json bundle, std::mt19937& random) {
    // The numbers reach the limits of 32-bit integers and, with 1e300, go beyond what a float can
    // hold. The names are ids that exist in the project, so a reference may end up at a record of
    // another kind or at its own.
    const Json replacements = Json::parse(R"([null, true, false, 0, -1, 1, 7, 15, 50, 2147483647, -2147483648, 1e30,
        -1e30, 1e-30, 1e300, "", "nan", "Hall", "Garden", "sign", "note", "lever", "dial", "lines", "Hall_picture",
        "video", "3d", "cube", "_id", "file", "rgba(,,", "../x", "template_media", [], [9, -1, 4], {}])");
    // Works for arrays and objects alike, as it steps from begin(), and returns a reference so
    // that the choice can be assigned to. The container must not be empty, because the remainder
    // is taken by its size.
    const auto pick = [&](auto& container) -> auto& {
        return *std::next(container.begin(), random() % container.size());
    };
    // Between one and eight changes; several may fall on the same record or value.
    for (int changes = 1 + random() % 8; changes > 0; --changes) {
        Json& list = pick(bundle["data"]);
        // An entry that is not an array is treated as a record itself. Only values inside records
        // are replaced, so the lists keep their length.
        Json& record = list.is_array() ? pick(list) : list;
        pick(record) = pick(replacements);
    }
    const std::string text = bundle.dump();
    // About one text in ten is cut. The remainder is below the full size, so a text of 5000 bytes
    // keeps 0 to 4999 and always loses its end.
    return random() % 10 == 0 ? text.substr(0, random() % text.size()) : text;
}

/// Each seed gives other bundles; `--gtest_shuffle --gtest_repeat=N` tries new ones.
TEST(HostileBundles, NoneStopsThePlayer) {
    const TestProject project = busy_project();
    TestPlayer player(project, {.size = {160, 90}});
    // Without shuffling the seed is 1, so a failure comes back on the next run; with it, the seed
    // is the one GoogleTest uses for the run.
    std::mt19937 random(GTEST_FLAG_GET(shuffle) ? testing::UnitTest::GetInstance()->random_seed() : 1);

    for (int round = 0; round < 40; ++round) {
        DataManager::get_instance().init_customizes_with_bundle(mutated(project.bundle, random));
        // Translations go in after the bundle that holds them and before the first scene is shown.
        DataManager::get_instance().apply_transations();
        Core::get_instance().to_home(false);
        player.step(14);
        for (const char* id : {"sign", "note", "call", "dial", "lever", "statue", "door", "back"}) {
            // A damaged bundle may have lost the marker, or the player may be in another scene
            // after an earlier click.
            if (player.marker(id)) player.click_marker(id);
        }
        player.step(4);
    }

    // Changes a copy, because the project itself is const. This load must succeed, whatever the
    // forty rounds left behind.
    ASSERT_TRUE(LoadedProject::load(TestProject(project).setting(branding_id::app_name, "Sound again").bundle.dump()));
    Core::get_instance().to_home(false);
    player.settle();
    EXPECT_EQ(player.scene_label(), "Hall");
    // The door belongs to the Hall, so its marker shows that the scene's contents are back and not
    // just its label.
    EXPECT_TRUE(player.marker("door"));
}

}  // namespace
}  // namespace pellora
