/*
 * Runs the player against a console inside the test process, whose replies and faults each case
 * sets, and checks what reaches the disk, the store and the screen. The fixture supplies the login
 * and turns callbacks into steps: one helper fetches the project list, another updates the listed
 * project and reports whether it wants to be opened, and both wait by running the player. Cases
 * that update, sync or upload fetch the list first. Core, ApiManager and the other singletons keep
 * their state between calls, so flags and credentials are set or put back within a case.
 */
#include "core/config_manager.h"
#include "engine/base/files.h"
#include "model/bundle/bundle.h"
#include "model/console/project.h"
#include "model/console/project_data_manager.h"
#include "model/loaded_project.h"
#include "services/cache/cache_file_manager.h"
#include "services/network/api_manager.h"
#include "services/network/aws_utils.h"
#include "support/console/stand_in_console.h"

namespace pellora {
namespace {

/// An author who is logged in to a console that has one project.
class Console : public testing::Test {
protected:
    // Runs after the members are built, so the player already exists when the project is added and
    // the login is put into Core.
    Console() {
        project.scene("Hall", Color::green).marker("actions", "call", "Hall", {50, 50}, {{"label", "Call"}});
        console.add_project(project.bundle, project.media);
        Core& core = Core::get_instance();
        core.username = StandInConsole::username;
        core.apikey = StandInConsole::apikey;
    }
    // The body runs before the members are destroyed, so the console can still be asked. A
    // complaint fails even a case whose own checks passed.
    ~Console() override { EXPECT_THAT(console.complaints(), testing::IsEmpty()); }

    // Polls through the player's loop and drives the cache manager on each pass. A failed ASSERT
    // leaves only this helper, not the case that called it, so callers carry on after a wait that
    // gave up.
    void wait_for(const std::function<bool()>& condition) {
        ASSERT_TRUE(player.run_until([&] {
            Core::get_instance().cache_file_manager->update();
            return condition();
        }));
    }

    // Asks for the list anew on each call, and at(0) needs at least one project in it. The wait
    // looks at initialized alone, which a failed fetch reaches too; init_failed tells the two
    // apart.
    PelloraProject& listed_project() {
        ProjectDataManager& list = ProjectDataManager::get_instance();
        list.init();
        wait_for([&] { return list.initialized; });
        return *list.projects.at(0);
    }

    /// Whether the project asks to be opened in the end.
    bool update(PelloraProject& listed) {
        // The flag is static and may still be set from an earlier update in the same case.
        PelloraBundle::open_required = false;
        listed.update_bundle({}, true);
        wait_for([&] { return !listed.updating && !ConfigManager::get_instance().in_updating(); });
        return PelloraBundle::open_required;
    }

    // The order of these members matters: the player is built with the console's settings, and the
    // stored path from the player's data folder.
    StandInConsole console;
    TestProject project;
    LoadedProject player{{}, {.settings = console.settings({{"enable_editor_mode", "true"}})}};
    const files::Path stored = player.data_folder() / "bundle_project123.txt";
};

TEST_F(Console, AProjectIsFetchedAndOpenedAndOpensAgainWithoutTheConsole) {
    console.require_signatures();
    ASSERT_TRUE(update(listed_project()));
    EXPECT_EQ(*files::read(player.data_folder() / "Hall_picture.png"), project.media["Hall_picture.png"]);

    console.stop();
    ASSERT_TRUE(update(listed_project()));
    EXPECT_TRUE(ProjectDataManager::get_instance().init_failed);
    // Loading an empty project first means that the label "Hall" below can come only from the
    // stored text.
    ASSERT_TRUE(player.load(TestProject().bundle.dump()));
    PelloraBundle::hand_over(*files::read(stored));
    PelloraBundle::on_update();
    EXPECT_EQ(player.scene_label(), "Hall");
}

TEST_F(Console, AReplyThatIsNoBundleNeverReplacesAStoredOne) {
    ASSERT_TRUE(update(listed_project()));
    const std::string good = *files::read(stored);
    // In turn: no JSON at all, JSON without data, data whose values have the wrong kinds, and data
    // that has no project and only an inactive media.
    for (const char* reply : {"<html>", R"({"error": "no such project"})", R"({"data": {"project": 5, "scenes": "x"}})",
                              R"({"data": {"medias": [{"_id": "m", "active": false}]}})"}) {
        console.reply("/api/bundle/get_latest", reply);
        EXPECT_FALSE(update(listed_project()));
        EXPECT_EQ(*files::read(stored), good);
    }

    // The same rule for the cached bundle: bundle.txt must survive a useless download, and the
    // store must still become ready.
    ASSERT_TRUE(PelloraBundle::replace_cache(good));
    console.reply("/cdn/bundles/abc", "<html>");
    PelloraBundle::update_with_using_cache("abc");
    wait_for([&] { return player.store().ready_to_initialize; });
    EXPECT_EQ(*files::read(player.data_folder() / "bundle.txt"), good);
}

TEST_F(Console, AfterAFailedDownloadOnlyAViewerStillOpensTheProject) {
    // The fixture's settings turn editor mode on, so this first update runs as the editor and the
    // cut-off download keeps the project closed.
    console.set_fault("/cdn", Fault::Truncate);
    EXPECT_FALSE(update(listed_project()));

    // The fault on /cdn stays set. Only the mode and the first file's streaming flag change, and
    // the project now opens although the picture is still missing.
    Core::get_instance().enable_editor_mode = false;
    Json bundle = console.bundle("project1");
    bundle["data"]["files"][0]["streaming"] = true;
    console.reply("/api/bundle/get_latest", bundle.dump());
    EXPECT_TRUE(update(listed_project()));
    EXPECT_FALSE(files::is_file(player.data_folder() / "Hall_picture.png"));
}

TEST(ProjectIcons, AnUploadedIconIsCachedUnderTheHashWithinItsName) {
    LoadedProject player;
    struct Case {
        std::string url, file_hash, extension;
        bool is_default;
    };
    // A hash is found when exactly 20 characters stand before the underscore: "abcdefghij" and
    // "0123456789" give the last ten. With 19 or 21 characters it stays empty, while the extension
    // is still read. An empty address counts as a default icon.
    for (const auto& [url, file_hash, extension, is_default] :
         {Case{"https://s.test/u/abcdefghij0123456789_icon.png", "0123456789", ".png", false},
          Case{"https://s.test/u/abcdefghij012345678_icon.png", "", ".png", false},
          Case{"https://s.test/u/abcdefghij0123456789x_icon.jpg", "", ".jpg", false},
          Case{"https://s.test/images/defaults/app_icon.png", "", ".png", true}, Case{"", "", "", true}}) {
        const PelloraProject::IconUrl icon(url);
        EXPECT_EQ(std::tuple(icon.file_hash, icon.extension, icon.is_default()),
                  std::tuple(file_hash, extension, is_default))
            << url;
    }

    const PelloraProject::IconUrl icon("https://s.test/u/abcdefghij0123456789_icon.png");
    // The path stays empty until a file named by hash and extension lies in the data folder.
    EXPECT_EQ(icon.local_path(), "");
    ASSERT_TRUE(files::write(player.data_folder() / "0123456789.png", "icon"));
    EXPECT_EQ(icon.local_path(), (player.data_folder() / "0123456789.png").string());
}

TEST_F(Console, TheChangeTestNoticesAnotherStampOrProject) {
    const auto changed = [&](const std::string& list) {
        console.reply("/api/platform/project_list", list);
        // An optional keeps "no answer yet" apart from the answer false. The callback writes to
        // this local, so the wait has to come before the return.
        std::optional<bool> answer;
        ProjectDataManager::get_instance().test_dirty([&](bool dirty) { answer = dirty; });
        wait_for([&] { return answer.has_value(); });
        return answer.value_or(false);
    };
    const std::string list = R"([{"hash": "a", "updatedAt": "1"}])";
    console.reply("/api/platform/project_list", list);
    // Fetches the list that the following answers are compared with.
    listed_project();

    EXPECT_FALSE(changed(list));
    EXPECT_TRUE(changed(R"([{"hash": "a", "updatedAt": "2"}])"));
    EXPECT_TRUE(changed(R"([{"hash": "a", "updatedAt": "1", "dirty": true}])"));
    EXPECT_TRUE(changed("[]"));

    // The list is held in its order, and a console may send it in another.
    const std::string two = R"([{"hash": "b", "order": 2}, {"hash": "a", "order": 1, "updatedAt": "1"}])";
    console.reply("/api/platform/project_list", two);
    listed_project();
    // Sorted by order the held list is a, b, while the reply brings b, a; comparing by position
    // would report a change here.
    EXPECT_FALSE(changed(two));
    EXPECT_TRUE(changed(R"([{"hash": "b", "order": 2}, {"hash": "a", "order": 1, "updatedAt": "2"}])"));
}

TEST_F(Console, ASyncedRecordArrivesUnchangedAndSurvivesLateOrUselessAnswers) {
    listed_project();
    ASSERT_TRUE(player.load(project.bundle.dump()));
    PelloraAction& action = *player.store().actions[0];
    bool done = false, failed = false;
    const auto sync = [&] { action.sync([&](PelloraBase&) { done = true; }, [&] { failed = true; }); };

    // In form encoding a plus means a space, an ampersand splits fields and a percent sign starts
    // an escape, so the label arrives intact only if it is encoded.
    action.label = "a+b & 100%";
    sync();
    // Edited after the sync began and before its answer is handled: the answer must not put the
    // old title back.
    action.title = "edited meanwhile";
    // The exchange clears the flag as it reads it, so the next sync starts from false.
    wait_for([&] { return std::exchange(done, false); });
    EXPECT_EQ(console.synced("Action").at(0)["label"], "a+b & 100%");
    EXPECT_EQ(console.requests("/api/object_sync").at(0).field("project_id"), "project1");
    EXPECT_EQ(action.title, "edited meanwhile");
    EXPECT_FALSE(failed);

    // A copy, since the second answer below carries another id that must not reach the action.
    const std::string id = action._id;
    for (const std::string answer : {R"({"error": "not allowed"})", R"({"_id": "someone else's"})", "[1, 2]"}) {
        SCOPED_TRACE(answer);
        console.reply("/api/object_sync", answer);
        sync();
        wait_for([&] { return std::exchange(done, false); });
        // A useless answer calls both callbacks, and the failure has been reported by the time
        // done is seen.
        EXPECT_TRUE(std::exchange(failed, false));
        EXPECT_EQ(action._id, id);
        EXPECT_EQ(action.label, "a+b & 100%");
        EXPECT_TRUE(action.media);
    }
    // An answer may hold only some fields; the rest stay as they were sent.
    console.reply("/api/object_sync", concat(R"({"_id": ")", id, R"(", "title": "as stored"})"));
    sync();
    wait_for([&] { return done; });
    EXPECT_FALSE(failed);
    // Unlike before, the title was not edited after sending, so the answer's value is taken.
    EXPECT_EQ(action.title, "as stored");
    EXPECT_EQ(action.label, "a+b & 100%");
}

TEST_F(Console, ASyncThatCannotBeSentLeavesTheNextItsTurn) {
    listed_project();
    ASSERT_TRUE(player.load(project.bundle.dump()));
    PelloraAction& action = *player.store().actions[0];
    ApiManager& api = ApiManager::get_instance();
    const std::string apikey = api.apikey;
    bool last_stored = false;

    console.set_fault("/api/object_sync", Fault::Stall);
    action.sync();
    // The first request must have reached the console before the key is removed, or it would find
    // no key either.
    wait_for([&] { return !console.requests("/api/object_sync").empty(); });
    // The next one finds no key when its turn comes; the key is back by the turn of the one after.
    action.sync({}, [&] { api.set_credential(api.username, apikey); });
    action.label = "the last edit";
    action.sync([&](PelloraBase&) { last_stored = true; });
    api.set_credential(api.username, "");
    console.set_fault("/api/object_sync", Fault::None);

    wait_for([&] { return last_stored; });
    // The first and the third sync were sent; the second failed before it became a request.
    EXPECT_EQ(console.requests("/api/object_sync").size(), 2u);
    EXPECT_EQ(console.synced("Action").back()["label"], "the last edit");
}

TEST_F(Console, AnUploadRecordsItsAddressOnlyOnceItHasArrived) {
    listed_project();
    AWSUtils::get_instance().init(StandInConsole::identity_pool, StandInConsole::bucket);
    const TempFolder folder;
    const auto upload = [&] {
        std::optional<Result<std::shared_ptr<PelloraFile>>> result;
        PelloraFile::add_and_upload("voice.wav", folder.write("voice.wav", "sound"),
                                    [&](auto outcome) { result = outcome; });
        wait_for([&] { return result.has_value(); });
        return result.value();
    };

    console.set_fault("/storage", Fault::Fail);
    EXPECT_FALSE(upload());
    // The record is synced even though the upload fails, but with an empty address, so nothing
    // points at contents that are not there.
    EXPECT_EQ(console.synced("File").at(0)["contents_path"], "");

    console.set_fault("/storage", Fault::None);
    const auto stored_file = upload();
    ASSERT_TRUE(stored_file) << stored_file.error();
    const std::string name = "files/" + (*stored_file)->contents_key;
    // The address is the storage path plus the key under "files/", and the object found by that
    // name must hold the bytes of the local file.
    EXPECT_EQ((*stored_file)->contents_path, console.url("/storage/" + name));
    EXPECT_EQ(console.objects(name).at(name), "sound");
}

}  // namespace
}  // namespace pellora
