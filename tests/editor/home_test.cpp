#include "core/config_manager.h"
#include "core/preferences/core_storable.h"
#include "editor/home/forge_manager.h"
#include "editor/test_editor.h"
#include "engine/base/files.h"
#include "model/records/plain_records.h"

namespace pellora {
namespace {

using namespace testing;

class EditorHome : public EditorTest {
protected:
    void add_projects(int count) {
        for (int number = 1; number <= count; ++number) {
            // The number in the scene's label matches the one in the project's name, so "Room2"
            // proves that "Tour 2" was opened. The picture is plain green, which the pixel checks
            // rely on.
            TestProject project = TestProject().scene(concat("Room", number), Color::green);
            project.bundle["data"]["project"]["app_product_name"] = concat("Tour ", number);
            console.add_project(project.bundle, project.media);
        }
    }

    // Needs at least one project, since it waits for "Tour 1" to appear.
    void reach_list(int projects) {
        add_projects(projects);
        start();
        log_in();
        ASSERT_TRUE(comes_to_show("Tour 1"));
    }
};

TEST_F(EditorHome, AWrongThenARightPasswordReachTheListAndAreKeptNowhere) {
    add_projects(1);
    start();
    ASSERT_EQ(scenes::loaded_name(), "editor_username");
    log_in("guesswork");
    ASSERT_TRUE(reaches("editor_username"));
    EXPECT_TRUE(shows("not accepted"));

    editor->type("demo\n");
    ASSERT_TRUE(reaches("editor_password"));
    editor->run_for(200ms);
    // Entering the name again must not send the old password along, so the count is still one.
    EXPECT_EQ(console.requests("/api/apikey/get").size(), 1u) << "the rejected password was sent again";
    // This time the password goes in through the on-screen keys, whose names end in the character
    // they type.
    for (const char key : std::string_view(StandInConsole::password)) editor->click(concat("on_input_", key));
    editor->click("on_input_go");
    ASSERT_TRUE(comes_to_show("Tour 1"));

    editor->restart();
    ASSERT_TRUE(comes_to_show("Tour 1"));
    // The restart adds no third request, so the login was restored from what the editor had
    // stored.
    EXPECT_EQ(console.requests("/api/apikey/get").size(), 2u);

    // Gathers what the editor leaves behind: its log, the targets of its `/collect` requests and
    // the content of its data folder.
    std::string everything = editor->log();
    for (const Received& hit : console.requests("/collect")) everything += hit.target;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(editor->data_folder())) {
        // Entries that cannot be read as a file, such as folders, are passed over.
        if (const auto bytes = files::read(entry.path())) everything += *bytes;
    }
    // The API key must not appear in plain text, although the restart above managed without asking
    // for it again. "on_input_" is in the list because the name of a pressed key would give away a
    // character of the password.
    for (const char* secret : {"guesswork", StandInConsole::password, StandInConsole::apikey, "on_input_"}) {
        EXPECT_FALSE(contains(everything, secret)) << secret;
    }
}

TEST_F(EditorHome, SevenProjectsPageAsSixAndOneAndAPressedOneDownloadsAndOpens) {
    reach_list(7);
    EXPECT_TRUE(shows("Tour 6") && !shows("Tour 7"));
    EXPECT_FALSE(scenes::find("on_page_previous"));
    editor->click("on_page_next");
    EXPECT_TRUE(shows("Tour 7") && !shows("Tour 6"));
    EXPECT_FALSE(scenes::find("on_page_next"));
    editor->click("on_page_previous");

    // Holds the download halfway, so that the progress text stays on screen until it has been
    // checked.
    console.set_fault("/cdn", Fault::StallHalfway);
    click_text("Tour 2");
    ASSERT_TRUE(comes_to_show("Files: 1 / 1"));
    EXPECT_FALSE(shows("Tour 1"));
    console.set_fault("/cdn", Fault::None);
    ASSERT_TRUE(reaches("cinema_1"));
    editor->settle();
    EXPECT_EQ(editor->scene_label(), "Room2");
    EXPECT_THAT(editor->pixel({100, 100}), IsNear(Color::green));

    editor->press(Key::Escape);
    EXPECT_TRUE(comes_to_show("Tour 1"));
}

TEST_F(EditorHome, AFailedFetchBringsThePageBackForAnotherTry) {
    reach_list(2);
    // The bundle is fetched before the media files, so the two rounds fail at different stages of
    // opening a project.
    for (const char* path : {"/api/bundle", "/cdn"}) {
        console.set_fault(path, Fault::Fail);
        click_text("Tour 2");
        ASSERT_TRUE(comes_to_show("could not be opened")) << path;
        EXPECT_TRUE(shows("Tour 1"));
        console.set_fault(path, Fault::None);
        // The failed request can leave the editor counting itself as offline. The next attempt
        // waits until that has passed, so that it really goes to the console.
        ASSERT_TRUE(editor->run_until([] { return !ConfigManager::get_instance().offline(); }));
    }
    open_project("Tour 2");
    EXPECT_EQ(editor->scene_label(), "Room2");
}

TEST_F(EditorHome, AProjectWithNoSceneThatCanBeShownIsToldAndTheListComesBack) {
    TestProject broken = TestProject().scene("Room", Color::green);
    broken.bundle["data"]["project"]["app_product_name"] = "Broken";
    // The project's one scene now refers to a file id that no file record has, which leaves
    // nothing to show.
    broken.bundle["data"]["medias"][0]["file"] = "a file that is not in the project";
    console.add_project(broken.bundle, broken.media);
    reach_list(1);
    click_text("Broken");
    ASSERT_TRUE(comes_to_show("“Broken” could not be opened."));
    EXPECT_TRUE(shows("Tour 1"));
    open_project("Tour 1");
    EXPECT_EQ(editor->scene_label(), "Room1");
}

TEST_F(EditorHome, AFileWhoseUploadNeverFinishedDoesNotKeepTheProjectShut) {
    TestProject project = TestProject().scene("Room", Color::green);
    project.bundle["data"]["project"]["app_product_name"] = "Tour 1";
    // The bundle lists this file, but no content for it is given to the console. The scene does
    // not depend on it.
    project.bundle["data"]["files"].push_back(
        {{"_id", "voice"}, {"hash", "a1b2c3"}, {"name", "voice.wav"}, {"extension", ".wav"}});
    console.add_project(project.bundle, project.media);
    start();
    log_in();
    open_project("Tour 1");
    EXPECT_EQ(editor->scene_label(), "Room");
}

TEST_F(EditorHome, AFileMissingOnTheCdnKeepsNoneOfTheOthersOutOfTheCacheAndARetryFetchesOnlyIt) {
    TestProject project = TestProject().scene("Room", Color::green);
    project.bundle["data"]["project"]["app_product_name"] = "Tour 1";
    // The scene's picture and 18 notes make 19 files.
    std::vector<std::string> names{"Room_picture.png"};
    for (int number = 1; number <= 18; ++number) {
        project.file(concat("note", number), "text", ".txt", concat("Note ", number));
        names.push_back(concat("note", number, ".txt"));
    }
    console.add_project(project.bundle, project.media);
    const std::string missing = "/cdn/content/note3.txt";
    console.set_fault(missing, Fault::Missing);
    // Looks into the data folder at each call, so the same lambda serves before and after the
    // retry.
    const auto cached = [&] {
        std::vector<std::string> found;
        std::ranges::copy_if(names, std::back_inserter(found),
                             [&](const std::string& name) { return files::is_file(editor->data_folder() / name); });
        return found;
    };

    start();
    log_in();
    ASSERT_TRUE(comes_to_show("Tour 1"));
    click_text("Tour 1");
    ASSERT_TRUE(comes_to_show("“Tour 1” could not be opened."));
    // One failure must not stop the other downloads: 19 files less the missing one leaves 18.
    EXPECT_THAT(cached(), AllOf(SizeIs(18), Not(Contains("note3.txt"))));
    EXPECT_THAT(editor->log(), HasSubstr("1 of 19 files did not arrive: " + console.url(missing)));

    console.set_fault(missing, Fault::None);
    open_project("Tour 1");
    EXPECT_THAT(cached(), SizeIs(19));
    for (const std::string& name : names) {
        // Files already in the cache are not requested again. The missing one is asked for twice,
        // once in vain and once in the retry.
        EXPECT_THAT(console.requests("/cdn/content/" + name), SizeIs(name == "note3.txt" ? 2 : 1)) << name;
    }
}

TEST_F(EditorHome, OfflineAndWithoutAKeyTheStoredProjectsAreListed) {
    reach_list(2);
    // Opening the project is what stores it on the device. "Tour 1" is never opened and so cannot
    // be listed later.
    open_project("Tour 2");
    console.stop();
    // Takes the stored login away, so the restarted editor has neither a console nor a key.
    std::filesystem::remove(editor->data_folder() / CoreStorable::storable_path);

    editor->restart();
    ASSERT_TRUE(comes_to_show("Tour 2"));
    EXPECT_FALSE(shows("Tour 1"));
    open_project("Tour 2");
    EXPECT_THAT(editor->pixel({100, 100}), IsNear(Color::green));
}

TEST_F(EditorHome, TheHomeLinkOfTheFirstSceneLeadsBackToTheProjectList) {
    reach_list(1);
    open_project("Tour 1");
    editor->click_marker("");  // the home link, which has no id
    ASSERT_TRUE(reaches("home_grid_editor"));
    EXPECT_TRUE(comes_to_show("Tour 1"));
}

TEST_F(EditorHome, TheConsoleCanHaveTheFirstProjectOpenByItself) {
    console.configure({{"enable_skip_3d_model", true}});
    reach_list(2);
    // No bundle may be requested during the first 29 seconds. The wait below then covers the rest
    // of the delay.
    editor->run_for(29s);
    EXPECT_THAT(console.requests("/api/bundle"), testing::IsEmpty());
    ASSERT_TRUE(reaches("cinema_1"));
    EXPECT_EQ(editor->scene_label(), "Room1");
}

TEST_F(EditorHome, AConsoleThatAsksForChecksWithoutPauseIsAskedOnceASecond) {
    console.configure({{"enable_skip_3d_model", true}, {"whispersync_internval", 0}});
    reach_list(1);
    const auto checks = [&] { return console.requests("/api/platform/project_list").size(); };
    // Checks made while the list was being reached are left out of the count.
    const std::size_t listed = checks();
    editor->run_for(3s);
    ASSERT_TRUE(editor->run_until([&] { return checks() >= listed + 2; }));
    // At one check a second, about three fall into the three seconds. The bounds of two and four
    // leave room for a check at either edge, while checks without a pause would go far beyond
    // them.
    EXPECT_LE(checks(), listed + 4);
}

TEST_F(EditorHome, ConversionJobsAreFetchedEvenWithoutAToken) {
    // This answer is not valid JSON, so no token can be read from it. The jobs have to arrive all
    // the same.
    console.reply("/api/forge/token", "no token");
    console.reply("/api/object_list", R"([{"_id":"job1","urn":"urn:a"}])");
    reach_list(1);
    const ForgeManager& forge = ForgeManager::get_instance();
    ASSERT_TRUE(editor->run_until([&] { return forge.initialized; }));
    EXPECT_EQ(forge.forge_jobs.at(0)->urn, "urn:a");
    EXPECT_FALSE(forge.latest_forge_token);
}

}  // namespace
}  // namespace pellora
