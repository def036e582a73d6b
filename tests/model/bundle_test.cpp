/*
 * Loads projects written in code through LoadedProject or a whole TestPlayer and checks the
 * records, settings, screens and log lines that come out. One helper gives a bundle with many
 * kinds of record and some broken references, another a project with steps before its first scene.
 * The records live in one shared store, which a good load replaces as a whole, so tests hold a
 * Handle where a record may disappear.
 */
#include "model/bundle/bundle.h"

#include "core/binding/json_fill.h"
#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "model/levels/branding_level.h"
#include "model/levels/template_level.h"
#include "model/loaded_project.h"

namespace pellora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TestProject every_kind() {
    TestProject project;
    // c is added first but has order 3, so it ends up last; a and b share order 1 and stay as they
    // were added. The scene ghost names a missing file, which keeps it out of the scene list, and
    // several records point to it to show what becomes of such a reference.
    project
        .scene("c", Color::red,
               {{"order", 3},
                {"destination", "ghost"},
                {"question_destination", "a"},
                {"question_destination_optional", "b"}})
        .scene("a", Color::red, {{"order", 1}, {"panoramic", "cubic"}})
        .scene("b", Color::red, {{"order", 1}})
        .add("medias", {{"_id", "ghost"}, {"file", "missing"}})
        .file("left", "video", ".mp4", "",
              {{"parent", "a_picture"}, {"rendition_id", "cubic_left"}, {"streaming", true}})
        .file("other", "video", ".mp4", "", {{"parent", "a_picture"}, {"rendition_id", "hls"}})
        .marker("hotspots", "sign", "a", {10, 20},
                {{"text", "Hello"}, {"image", "a_picture"}, {"destination", "ghost"}})
        .marker("actions", "call", "a", {}, {{"parent_hotspot", "sign"}, {"icon1", "left"}, {"effect_press", "ping"}})
        .marker("links", "wraps", "c", {}, {{"parent_hotspot", "sign"}})
        .link("to_ghost", "a", "ghost")
        .marker("links", "in_ghost", "ghost", {})
        .marker("inputs", "lever", "a", {})
        .add("inputs", {{"_id", "loose"}, {"relative_input", "lever"}})
        .add("meshes", {{"_id", "statue"}, {"media", "b"}})
        .add("effects", {{"_id", "ping"}})
        .add("questions", {{"_id", "quiz"}, {"media", "b"}})
        .add("folders", {{"_id", "floor"}, {"label", "Floor"}})
        .add("tasks", {{"_id", "build"}})
        .add("translations", {{"hotspot", "sign"}, {"key", "text"}, {"language", "fr"}, {"text", "Bonjour"}})
        .add("translations", {{"hotspot", "sign"}, {"key", "image"}, {"language", "fr"}, {"file", "b_picture"}})
        .add("translations", {{"media", "b"}, {"key", "label"}, {"language", "xx"}, {"text", "?"}})
        .add("translations", {{"media", "b"}, {"key", "order"}, {"language", "fr"}});
    return project;
}

TEST(Bundle, LoadsEveryKindOfRecordWithItsReferences) {
    LoadedProject player(every_kind());
    const DataManager& store = player.store();

    EXPECT_EQ(Core::get_instance().project_hash, "project123");
    ASSERT_THAT(ids(store.medias), ElementsAre("a", "b", "c"));
    EXPECT_FALSE(store.medias[2]->destination);
    EXPECT_EQ(store.medias[2]->question_destination, store.medias[0].get());
    EXPECT_EQ(store.medias[2]->question_destination_optional, store.medias[1].get());
    // Only the cubic_left file becomes a rendition of a, not the one marked hls, and its streaming
    // flag comes out false although the record says true.
    EXPECT_THAT(ids(store.medias[0]->renditions), ElementsAre("left"));
    EXPECT_FALSE(store.find_file("left")->streaming);

    // Three links come from the bundle and three are home links, one for each scene, placed after
    // them. In the routes below a dash is an empty reference: to_ghost has lost its destination
    // and in_ghost its scene.
    ASSERT_EQ(store.links.size(), 3u + 3u);
    std::vector<std::string> routes;
    for (const auto& link : store.links) routes.push_back(join(ids(std::array{link->media, link->destination}), ">"));
    EXPECT_THAT(routes, ElementsAre("c>a", "a>-", "->-", "a>-", "b>-", "c>-"));
    EXPECT_EQ(store.links.back()->label, "Home");

    EXPECT_THAT(ids(store.hotspots[0]->children), ElementsAre("wraps", "call"));
    // The hotspot still has the ghost record as its destination, unlike scene c above, whose
    // destination is null.
    EXPECT_EQ(store.hotspots[0]->destination->_id, "ghost");
    EXPECT_EQ(store.hotspots[0]->background_color, Color::white);
    EXPECT_EQ(store.hotspots[0]->polygon_color, (Color{1, 1, 0, 0.5f}));
    EXPECT_THAT(ids(store.actions[0]->icons), ElementsAre("-", "left", "-", "-"));
    EXPECT_EQ(store.actions[0]->effect_press, store.effects[0].get());
    EXPECT_THAT(ids(store.inputs[0]->relative_inputs), ElementsAre("loose"));
    EXPECT_EQ(store.inputs[0]->destination->_id, "c");
    EXPECT_FALSE(store.inputs[1]->destination);
    EXPECT_EQ(store.meshes[0]->offset_y_ratio, 50);
    EXPECT_EQ(store.questions[0]->media->_id, "b");
    EXPECT_TRUE(store.folders[0]->active);
}

TEST(Bundle, SettingsDropTheModelScenesAndTheHomeLinks) {
    TestProject project;
    project.scene("Hall", Color::red)
        .file("plan", "model", ".nwd", "")
        .add("medias", {{"_id", "Plan"}, {"file", "plan"}, {"order", 1}});
    LoadedProject player(project);
    EXPECT_THAT(ids(player.store().medias), ElementsAre("Hall", "Plan"));
    EXPECT_EQ(player.store().links.size(), 2u) << "one home link per scene";

    // Changes the project and loads it again into the same player. Plan is dropped because its
    // file is a .nwd, and Hall loses its home link because the button is off.
    project.setting(branding_id::skip_nwd_scenes, true).setting(branding_id::enable_home_button, false);
    ASSERT_TRUE(player.load(project.bundle.dump()));
    EXPECT_THAT(ids(player.store().medias), ElementsAre("Hall"));
    EXPECT_THAT(player.log(), HasSubstr("nwd file is removed"));
    EXPECT_TRUE(player.store().links.empty());
}

TEST(Bundle, AChosenLanguageSwapsTextsAndFilesUntilAnotherIsChosen) {
    LoadedProject player(every_kind());
    const auto languages = PelloraTranslation::get_available_languages();
    ASSERT_EQ(languages.size(), 2u);  // "xx" has no level
    const PelloraHotspot& sign = *player.store().hotspots[0];

    languages[1]->on_focus_button_pressed(nullptr);
    EXPECT_EQ(sign.text, "Bonjour");
    EXPECT_EQ(sign.image->_id, "b_picture");
    // The translation of the order brings no text, so the number stays as it was.
    EXPECT_EQ(player.store().medias[1]->order, 1);

    // The first language is the bundle's own. Going back to it has to restore the first text and
    // file, so these must outlive the swap.
    languages[0]->on_focus_button_pressed(nullptr);
    EXPECT_EQ(sign.text, "Hello");
    EXPECT_EQ(sign.image->_id, "a_picture");
}

TEST(Bundle, RecordsAreWrittenBackWithIdsAndColourTexts) {
    LoadedProject player(every_kind());
    const auto written = [](const PelloraBase& record) {
        const auto reader = record.create_reader();
        record.fill(*reader);
        return JsonFill::instance_to_json(reader.get());
    };
    PelloraAction& action = *player.store().actions[0];
    // Channels are cut and not rounded: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75 gives
    // 63. The alpha of 0.3 comes out as 1. A reference is written as the id of its record, or null
    // when empty.
    action.label_color = {1, 0.5f, 0.25f, 0.3f};
    action.size = 40;
    const Json json = written(action);
    const Json expected{{"class_type", "PelloraActionReader"},
                        {"_id", "call"},
                        {"media", "a"},
                        {"icon", nullptr},
                        {"icon1", "left"},
                        {"parent_hotspot", "sign"},
                        {"label_color", "rgba(255,127,63,1)"},
                        {"size", 40},
                        {"method", "phonecall"}};
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(json.at(key), value) << key;

    PelloraMedia& scene = *player.store().medias[2];
    scene.timeout_duration = 2500;
    EXPECT_EQ(written(scene)["question_destination"], "a");
    EXPECT_EQ(written(scene)["question_destination_optional"], "b");
    EXPECT_EQ(written(scene)["timeout_duration"], 2500);

    // Spaces do not matter, and the alpha is a fraction while the colours run to 255. A part that
    // is not given stays 1, here blue and alpha, and a text that is no rgba(...) gives white.
    EXPECT_EQ(PelloraBaseReader::text_to_color("rgba( 255, 0,0 ,0.5)"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(PelloraBaseReader::text_to_color("rgba(255,0)"), (Color{1, 0, 1, 1}));
    EXPECT_EQ(PelloraBaseReader::text_to_color("#ff0000"), Color::white);
}

TEST(Bundle, WhatIsNoBundleLeavesTheProjectAsItWas) {
    LoadedProject player(every_kind());
    // A handle turns null when its record is destroyed, so it shows whether a failed load has
    // touched the old records.
    const Handle<PelloraMedia> scene = player.store().medias[0];
    const std::string whole = every_kind().bundle.dump();

    // These are an empty text, half a bundle, very deep nesting, a list in place of an object,
    // data that is a number and links that are a number. The last two are valid JSON with a hash
    // of their own, which must not replace project123.
    for (const std::string& text : {std::string(), whole.substr(0, whole.size() / 2), std::string(100000, '['),
                                    std::string("[]"), std::string(R"({"project_hash": "other", "data": 5})"),
                                    std::string(R"({"project_hash": "other", "data": {"links": 5}})")}) {
        EXPECT_FALSE(player.load(text)) << text.substr(0, 60);
        EXPECT_TRUE(scene);
        EXPECT_EQ(Core::get_instance().project_hash, "project123");
    }
    EXPECT_THAT(player.log(), HasSubstr("The bundle is not valid"));

    // The same text loads well, yet the old scene and the old link must both be gone: a load
    // replaces the records and does not merge into them.
    const Handle<PelloraBase> child = player.store().links[0];
    EXPECT_TRUE(player.load(whole));
    EXPECT_FALSE(scene || child) << "the old records were kept";
}

TEST(Bundle, CyclesAreCutAndDuplicatesTakeTheFirstOnesValues) {
    TestProject project;
    project.scene("Hall", Color::red)
        .marker("hotspots", "self", "Hall", {}, {{"parent_hotspot", "self"}})
        .marker("hotspots", "hen", "Hall", {}, {{"parent_hotspot", "egg"}})
        .marker("hotspots", "egg", "Hall", {}, {{"parent_hotspot", "hen"}})
        .marker("actions", "twin", "Hall", {}, {{"label", "first"}})
        .marker("actions", "twin", "Hall", {}, {{"label", "second"}});
    LoadedProject player(project);

    // A record cannot be its own parent. Between hen and egg the parent of the first is kept, and
    // that of the second, which would close the ring, is cut.
    EXPECT_FALSE(player.store().hotspots[0]->parent_hotspot);
    EXPECT_EQ(player.store().hotspots[1]->parent_hotspot->_id, "egg");
    EXPECT_FALSE(player.store().hotspots[2]->parent_hotspot);
    // Both records stay in the list, but the second twin reads the first one's label.
    EXPECT_EQ(player.store().actions[1]->label, "first");
}

TEST(Bundle, OddValuesAreSaidInTheLogAndGiveWayToSoundOnes) {
    struct Case {
        const char* what;
        Json fields;
        float size;
        int choices;
        const char* complaint;
    };
    // A size that is absent or negative becomes 80. A question has four choice slots: a count of 5
    // with the last slot empty gives 3, a count of 9 gives 4, and a count of 2 hides two. An empty
    // choice with filled ones after it still counts, so that case gives 4.
    const Case cases[] = {
        {"negative size", {{"size", -40}}, 80, 4, "has the size -40"},
        {"plain size", {{"size", 30}}, 30, 4, nullptr},
        {"no size", Json::object(), 80, 4, nullptr},
        {"too many choices", {{"choice_count", 5}, {"choice_3", ""}}, 80, 3, "has 5 choices but gives 3"},
        {"more than the slots", {{"choice_count", 9}}, 80, 4, "has 9 choices but gives 4"},
        {"an empty choice between", {{"choice_count", 4}, {"choice_1", ""}}, 80, 4, nullptr},
        {"fewer than given", {{"choice_count", 2}}, 80, 2, nullptr},
    };
    for (const auto& [what, fields, size, choices, complaint] : cases) {
        SCOPED_TRACE(what);
        Json question = {{"_id", "quiz"},     {"media", "Hall"},     {"choice_0", "One"},
                         {"choice_1", "Two"}, {"choice_2", "Three"}, {"choice_3", "Four"}};
        // Fields with a choice_count belong to the question and the rest to the five markers, so
        // one table serves both, and the side that is not meant keeps its defaults.
        if (fields.contains("choice_count")) question.update(fields);
        const Json marker = fields.contains("choice_count") ? Json::object() : fields;
        TestProject project;
        project.scene("Hall", Color::red).add("questions", question);
        for (const char* list : {"hotspots", "links", "actions", "meshes", "inputs"})
            project.marker(list, list, "Hall", {}, marker);
        LoadedProject player(project);
        const DataManager& store = player.store();
        EXPECT_EQ(store.hotspots[0]->size, size);
        EXPECT_EQ(store.links[0]->size, size);
        EXPECT_EQ(store.actions[0]->size, size);
        EXPECT_EQ(store.meshes[0]->size, size);
        EXPECT_EQ(store.inputs[0]->size, size);
        EXPECT_EQ(store.questions[0]->shown_choice_count(), choices);
        if (complaint) {
            EXPECT_THAT(player.log(), HasSubstr(complaint));
        } else {
            EXPECT_THAT(player.log(), testing::Not(HasSubstr("; it ")));
        }
    }
}

TEST(Bundle, ADamagedCacheGivesWayToThePackageAndThatToTheBuiltInProject) {
    TestProject project;
    // The name points out of the data folder; the cache stays at bundle.txt and nothing may be
    // written at that path.
    project.scene("Hall", Color::red).bundle["bundle_cache_name"] = "../elsewhere.txt";
    TestPlayer player(project);
    const auto cache = player.data_folder() / "bundle.txt";
    // This text breaks off in the middle. The restart has to fall back on the package and write
    // the cache anew from it.
    ASSERT_TRUE(files::write(cache, "{\"data\": {\"med"));

    player.restart();
    EXPECT_EQ(player.scene_label(), "Hall");
    EXPECT_EQ(*files::read(cache), project.bundle.dump());
    EXPECT_FALSE(files::is_file(player.data_folder() / "../elsewhere.txt"));

    ASSERT_TRUE(files::write(player.package_folder() / "bundle.txt", "<html>"));
    player.restart();
    player.settle();
    EXPECT_THAT(player.visible_texts(), testing::Contains("No project here yet"));
}

TEST(Settings, TheProjectsOwnComeFirstThenTheGlobalOnesThenTheDefaults) {
    using namespace branding_id;
    TestProject project;
    project.setting(use_time_limit, {{"enable", false}, {"text", "true"}, {"removed", true}})
        .setting(score_goal, 12)
        .setting(score_goal, 99)
        .setting(time_limit_minutes, "soon")
        .setting(link_icon, {{"file", "arrow"}})
        .picture("arrow", Bitmap({2, 2}, Color::red))
        .add("global_brandings", {{"branding_level_id", use_time_limit}, {"enable", true}})
        .add("global_brandings", {{"branding_level_id", app_name}, {"text", "Museum"}});
    LoadedProject player(project);

    // The enable field decides, so the result is false in spite of the text, the removed mark, the
    // global record and the default.
    EXPECT_FALSE(PelloraBranding::get_bool(use_time_limit, true));
    // Of two records for one setting the first counts, 12 and not 99. The text soon is no number,
    // so the next line gets the default 3.
    EXPECT_EQ(PelloraBranding::get_int(score_goal, 5), 12);
    EXPECT_EQ(PelloraBranding::get_float(time_limit_minutes, 3), 3);
    EXPECT_EQ(PelloraBranding::get_text(app_name, true), "Museum");
    // The project sets no home label. Here true asks for the built-in text, false for an empty
    // one, and a text passed in is given back as it is.
    EXPECT_EQ(PelloraBranding::get_text(home_label, true), "Home");
    EXPECT_EQ(PelloraBranding::get_text(home_label, false), "");
    EXPECT_EQ(PelloraBranding::get_text(home_label, "Start"), "Start");
    EXPECT_EQ(PelloraBranding::get(link_icon)->file->_id, "arrow");
    for (const int id : {home_icon, hotspot_icon, action_icon}) {
        EXPECT_TRUE(PelloraBranding::get(id)->file->resource_load_as_texture_2d()) << id;
    }
}

TEST(Levels, EveryTemplateNamesScreensThatExist) {
    LoadedProject player;
    ASSERT_THAT(player.store().template_levels, testing::Not(testing::IsEmpty()));
    EXPECT_FALSE(PelloraTemplateLevel::get_home_template()->app_2d);
    for (const auto& level : player.store().template_levels) {
        EXPECT_TRUE(!level->app_2d || scenes::exists(level->scene_name)) << level->scene_name;
        EXPECT_TRUE(!level->app_3d || resources::load<Template>("Prefabs/canvas/" + level->canvas_name))
            << level->canvas_name;
    }
}

TEST(Levels, APlaceholderDescribesAnEditorControl) {
    PelloraBrandingLevel level;
    Slider slider;
    level.placeholder = "10|max,2|min,1|step";
    level.update_ui(slider);
    // One unknown word makes the slider refuse the whole placeholder: stride is not step, so
    // neither 50 nor 0 is taken and the values of the first text stay.
    level.placeholder = "50|max,0|min,1|stride";
    level.update_ui(slider);
    EXPECT_EQ(std::tuple(slider.min_value, slider.max_value, slider.whole_numbers), std::tuple(2, 10, true));

    Dropdown dropdown;
    level.update_ui(dropdown);
    EXPECT_THAT(dropdown.options, ElementsAre("max", "min", "stride"));
    EXPECT_EQ(level.convert_color_to_preset({0.5f, 0.5f, 0.5f}), 1);
    EXPECT_EQ(level.convert_color_to_preset({0.3f, 0.3f, 0.3f}), -1);
}

TestProject with_steps() {
    TestProject project;
    const auto step = [&](int kind, int template_level_id, int order, bool removed = false) {
        project.setting(kind, {{"_id", concat("step", template_level_id)},
                               {"template_level_id", template_level_id},
                               {"order", order},
                               {"removed", removed}});
    };
    step(branding_id::home_template, template_id::home_grid, 0);
    step(branding_id::additional_template, 5, 2);
    step(branding_id::additional_template, template_id::flat_view_only, 3);
    step(branding_id::additional_template, 4, 1);
    step(branding_id::additional_template, 6, 0, true);
    step(branding_id::additional_template, template_id::editor_username, 4);
    step(branding_id::additional_template, 9, 5);
    project.setting(550, {{"_id", "picture"}, {"parent", "step5"}})
        .setting(branding_id::download_background, {{"parent", "step5"}});
    // The French translation brings in the language step, for which there is no call above.
    return project.scene("Hall", Color::red).add("translations", {{"language", "fr"}});
}

std::vector<int> step_templates() {
    std::vector<int> all;
    for (const auto& step : LoadedProject::store().before_template_brandings) all.push_back(step->template_level_id);
    return all;
}

TEST(Steps, APhoneWalksItsScreensInOrderAndSkipsTheFlatOneInDualView) {
    LoadedProject player(with_steps());
    // The steps come sorted by their order: 4, 5, then the flat view. The home grid is not shown
    // on a phone, step 6 is removed, the editor's step and level 9 do not appear, and the language
    // step comes last.
    ASSERT_THAT(step_templates(), ElementsAre(4, 5, 3, template_id::language));
    const auto& steps = player.store().before_template_brandings;
    EXPECT_THAT(ids(steps[1]->children), ElementsAre("picture"));

    // In dual view, next goes from the second step past the flat third one to the fourth, while
    // back from there does stop at the flat one.
    Core::get_instance().dual_view = true;
    PelloraBranding::active_branding = steps[1];
    PelloraBranding::on_next_branding();
    EXPECT_EQ(PelloraBranding::active_branding, steps[3].get());
    steps[3]->back();
    EXPECT_EQ(PelloraBranding::active_branding, steps[2].get());

    PelloraBranding::active_branding = steps[3];
    PelloraBranding::on_next_branding();
    EXPECT_EQ(player.scene_label(), "Hall");
}

TEST(Steps, AHeadsetGetsOnlyThoseWithA3dForm) {
    LoadedProject player(with_steps(), {.platform = "quest-android"});
    // The same project gives two steps here, and the home grid, left out on the phone, is the
    // first.
    ASSERT_THAT(step_templates(), ElementsAre(template_id::home_grid, template_id::language));
    EXPECT_TRUE(player.store().before_template_brandings[0]->template_media->file->resource_load_as_texture_2d());
}

TEST(Steps, AChosenFolderStartsTheFirstScene) {
    LoadedProject player(TestProject()
                             .scene("Hall", Color::red, {{"order", 2}})
                             .scene("Garden", Color::green, {{"order", 1}})
                             .add("folders", {{"_id", "floor"}}));
    // Hall is the active scene, yet the folder starts Garden, which has the lower order.
    PelloraMedia::active_media = player.store().medias[1];
    player.store().folders[0]->on_focus_button_pressed(nullptr);
    EXPECT_EQ(PelloraFolder::active_folder, player.store().folders[0].get());
    EXPECT_EQ(player.scene_label(), "Garden");
}

TEST(Steps, AChosenFolderOnAHeadsetGoesOnToTheNextStep) {
    LoadedProject player(with_steps().add("folders", {{"_id", "floor"}}), {.platform = "quest-android"});
    const auto& steps = player.store().before_template_brandings;
    PelloraBranding::active_branding = steps[0];
    // With a step still to come, the same call goes on to that step and not to a scene.
    player.store().folders[0]->on_focus_button_pressed(nullptr);
    EXPECT_EQ(PelloraBranding::active_branding, steps[1].get());
}

}  // namespace
}  // namespace pellora
