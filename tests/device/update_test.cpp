#include <openssl/evp.h>

#include "core/binding/json_fill.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/files/file_io_local.h"
#include "device/enduser_device_manager.h"
#include "device/update_manager.h"
#include "engine/base/files.h"
#include "engine/net/crypto.h"
#include "engine/scene/scenes.h"
#include "support/console/stand_in_console.h"
#include "support/test_player.h"

namespace pellora {
namespace {

/// An Ed25519 key pair.
class Publisher {
public:
    std::string public_key_in_hex() const {
        // A raw Ed25519 public key is 32 bytes. OpenSSL takes `size` as the room available and
        // writes the length used back into it.
        std::string key(32, 0);
        std::size_t size = key.size();
        EVP_PKEY_get_raw_public_key(key_.get(), bytes(key), &size);
        return crypto::to_hex(key);
    }

    /// `content`, followed by its signature.
    std::string sign(std::string content) const {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // An Ed25519 signature is 64 bytes, so a signed "build 49" is 8 + 64 = 72 bytes long.
        std::string signature(64, 0);
        std::size_t size = signature.size();
        // The digest stays null because Ed25519 does its own hashing and OpenSSL refuses a named
        // one. For the same reason the content is signed in a single call and not fed in pieces.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get());
        EVP_DigestSign(context.get(), bytes(signature), &size, bytes(content), content.size());
        return content + signature;
    }

private:
    // Points into the string's own buffer, so the string must neither be resized nor go away while
    // OpenSSL uses the pointer. It needs a string that can be written to, which is why `sign`
    // takes its content by value.
    static unsigned char* bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

    // Each Publisher makes a new key, so a second one can play a foreign signer.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                             EVP_PKEY_free};
};

// Counts matches that do not overlap, since the search resumes behind the last one: "aa" is found
// twice in "aaaa". `part` must not be empty, or the search would stay at the same position.
std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

/// A kiosk headset with build 48, for which the console has planned an update.
struct KioskUpdate : testing::Test {
    KioskUpdate() {
        // The default answer, which a test can replace before it starts the player.
        console.reply("/api/enduser_device_update/checkout", R"({"_id": "update1", "checkout": true})");
        // The script has to be executable for the player to launch it.
        std::filesystem::permissions(installer, std::filesystem::perms::owner_all);
    }

    // The announced size is a parameter of its own, so that a test can announce another size than
    // the package has. `count` is the build number that the player holds against its own 48. A
    // later call replaces both the package and the answer.
    void publish(int build, const std::string& package, std::size_t announced_size) {
        console.put_object(concat(StandInConsole::bucket, "/kiosk.apk"), package);
        const Json task{{"count", build},
                        {"file_size", announced_size},
                        {"package_path", console.url(concat("/storage/", StandInConsole::bucket, "/kiosk.apk"))}};
        console.reply("/api/editor_kiosk_latest", task.dump());
    }

    /// Starts the kiosk, logged in, on its project list.
    void start(const std::string& installer_setting, const std::string& key) {
        // Destroys an earlier player before the arguments for the next one are evaluated, so that
        // tests can call this in a loop and two players never overlap.
        player.reset();
        player.emplace(TestProject(), PlayerOptions{.platform = "quest-android",
                                                    .settings = console.settings({{"enable_editor_mode", "true"},
                                                                                  {"enable_kiosk", "true"},
                                                                                  {"installer", installer_setting},
                                                                                  {"update_public_key", key}})});
        Core& core = Core::get_instance();
        core.username = StandInConsole::username;
        core.apikey = StandInConsole::apikey;
        // The credentials go into the stored state and the player restarts, so it comes up logged
        // in without passing through the login scenes.
        core.save_storable();
        player->restart();
    }

    void start(const std::string& installer_setting) { start(installer_setting, publisher.public_key_in_hex()); }
    void start() { start(installer); }

    void accept_the_offer() {
        // A failed ASSERT leaves only this helper, and the test itself goes on to its next line.
        ASSERT_TRUE(player->run_until([] { return scenes::find("on_download") != nullptr; }));
        player->step(2);
        EventManager::get_instance().execute("on_download");
    }

    std::size_t downloads() const { return console.requests("/cdn/kiosk.apk").size(); }
    std::size_t said(std::string_view line) const { return count_of(player->log(), line); }

    // Gives an empty object as long as nothing has been synced, so `comes_to_record` can poll from
    // the start and read an absent flag as false.
    Json record() const {
        const auto records = console.synced("EnduserDeviceUpdate");
        return records.empty() ? Json::object() : records.front();
    }
    bool comes_to_record(const char* flag) {
        return player->run_until([&] { return record().value(flag, false); });
    }

    const Publisher publisher;
    const TempFolder folder;
    // The script writes its arguments to a temporary file and then renames it, so the report is
    // complete as soon as it exists. Its name contains a space, which the launch has to cope with.
    // It is declared after `folder` because it is initialised from it.
    const files::Path installer =
        folder.write("the installer", "#!/bin/sh\necho \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.ran\"\n");
    const files::Path installer_report = folder.path() / "the installer.ran";
    StandInConsole console;
    // Declared last and therefore destroyed first, while the console and the folder that it uses
    // still exist.
    std::optional<TestPlayer> player;
};

TEST_F(KioskUpdate, ANewerSignedBuildReachesTheInstaller) {
    const std::string package = publisher.sign("build 49");
    publish(49, package, package.size());
    start();
    accept_the_offer();
    ASSERT_TRUE(player->run_until([&] { return files::is_file(installer_report); }));

    const std::string path = file_io_local::get_instance().get_sdcard_files_path() + "/downloaded.apk";
    // The whole argument line is compared, including the line break that `echo` adds.
    EXPECT_EQ(*files::read(installer_report),
              concat("--path ", path, " --app_id ", Core::get_instance().packaged_app_id, "\n"));
    // The stored file is the package as published, with the signature still at its end.
    EXPECT_EQ(*files::read(path), package);
    for (const char* step : {"download_started", "download_completed", "installer_started"})
        EXPECT_EQ(record()[step], true) << step;
    EXPECT_THAT(console.complaints(), testing::IsEmpty());
}

TEST_F(KioskUpdate, AShortTamperedOrForeignPackageDoesNot) {
    const std::string good = publisher.sign("build 49");
    // The first package is one byte short, 71 instead of 72. The second has the right length but a
    // changed first byte. The third has the right length and content but another signer's
    // signature.
    for (const std::string& package : {good.substr(1), "B" + good.substr(1), Publisher().sign("build 49")}) {
        publish(49, package, good.size());
        start();
        accept_the_offer();
        ASSERT_TRUE(player->run_until([&] { return contains(player->log(), "the package is not installed"); }));
        // Gives a launch that should not happen half a second to show itself.
        player->run_for(500ms);
        // An absent key would read as null and not equal false, so this also proves that a record
        // with the flag was synced.
        EXPECT_EQ(record()["installer_started"], false);
        EXPECT_FALSE(files::is_file(installer_report));
    }
}

TEST_F(KioskUpdate, APackageRefusedForItsSignatureIsNotFetchedAgainButTheNextBuildIs) {
    // Both packages have the same length, so the size check passes and the signature decides.
    publish(49, Publisher().sign("build 49"), publisher.sign("build 49").size());
    start();
    accept_the_offer();
    ASSERT_TRUE(player->run_until([&] { return said("its signature is wrong") > 0; }));
    ASSERT_TRUE(player->run_until([&] { return said("editor_kiosk_latest done") == 2; })) << "the list's next visit";
    // A second download or a new offer would have twelve seconds to appear.
    player->run_for(12s);
    EXPECT_EQ(downloads(), 1u);
    EXPECT_FALSE(scenes::find("on_download"));
    EXPECT_EQ(record()["installer_started"], false);

    const std::string package = publisher.sign("build 50");
    publish(50, package, package.size());
    // The same player goes on, so whatever it remembers of the refused build 49 is still in place
    // when it asks again and finds build 50.
    UpdateManager::get_instance().on_init();
    accept_the_offer();
    EXPECT_TRUE(player->run_until([&] { return files::is_file(installer_report); }));
}

TEST_F(KioskUpdate, APackageCutShortIsFetchedAgainOnTheListsNextVisit) {
    const std::string package = publisher.sign("build 49");
    // Delivers 36 bytes where 72 are announced.
    publish(49, package.substr(0, package.size() / 2), package.size());
    start();
    accept_the_offer();
    ASSERT_TRUE(player->run_until([&] { return said("it is not of the announced size") > 0; }));
    // The whole package has to be in place before the list's second visit, which offers the same
    // build again. Unlike a wrong signature, a wrong size does not rule the build out.
    publish(49, package, package.size());
    ASSERT_TRUE(player->run_until([&] { return said("editor_kiosk_latest done") == 2; })) << "the list's next visit";
    accept_the_offer();
    EXPECT_TRUE(player->run_until([&] { return files::is_file(installer_report); }));
    EXPECT_EQ(downloads(), 2u);
}

TEST_F(KioskUpdate, WithoutAKeySelfUpdateIsOffAndNothingIsDownloaded) {
    const std::string package = publisher.sign("build 49");
    publish(49, package, package.size());
    // "abcd" is proper hexadecimal but yields two bytes, where a raw key has 32.
    for (const std::string key : {"", "not a key", "abcd"}) {
        start(installer, key);
        ASSERT_TRUE(player->run_until([&] { return said("checkout done") > 0; })) << key;
        UpdateManager::get_instance().on_init();
        ASSERT_TRUE(player->run_until([&] { return said("checkout done") == 2; })) << key;
        player->run_for(12s);
        // Two checkouts have been answered by now, yet the notice appears once.
        EXPECT_EQ(said("self-update is off"), 1u) << key;
        EXPECT_THAT(console.requests("/api/editor_kiosk_latest"), testing::IsEmpty()) << key;
        EXPECT_EQ(downloads(), 0u) << key;
        EXPECT_FALSE(scenes::find("on_download")) << key;
    }
}

TEST_F(KioskUpdate, TheLatestBuildIsRecordedAsSuchButAFailedRequestIsNot) {
    // The announced build equals the installed 48, so there is nothing to download and the package
    // can be empty.
    publish(48, "", 0);
    console.set_fault("/api/editor_kiosk_latest", Fault::Fail);
    start();
    ASSERT_TRUE(player->run_until([&] { return contains(player->log(), "editor_kiosk_latest done"); }));
    // A request that failed says nothing about the latest build, so it must not count as proof
    // that the installed one is current.
    EXPECT_FALSE(UpdateManager::get_instance().latest_enduser_update->verified);

    console.set_fault("/api/editor_kiosk_latest", Fault::None);
    start();
    ASSERT_TRUE(comes_to_record("verified"));
    EXPECT_EQ(record()["reason"], "latest_version_is_installed");
    EXPECT_FALSE(scenes::find("on_download"));
}

TEST_F(KioskUpdate, WithoutAnInstallerNoBuildIsAskedFor) {
    const std::string package = publisher.sign("build 49");
    publish(49, package, package.size());
    // Covers a setting without a path and a path at which no file exists.
    for (const std::string& setting : {std::string(), (folder.path() / "no installer").string()}) {
        start(setting);
        ASSERT_TRUE(player->run_until([&] { return contains(player->log(), "checkout done"); }));
        player->run_for(1s);
        EXPECT_THAT(console.requests("/api/editor_kiosk_latest"), testing::IsEmpty()) << setting;
        EXPECT_FALSE(scenes::find("on_download"));
    }
}

TEST_F(KioskUpdate, TheRunAfterAnInstallationVerifiesIt) {
    // The record says that an earlier run already started the installer, so this run has to
    // confirm the result and not look for another build.
    console.reply("/api/enduser_device_update/checkout",
                  R"({"_id": "update1", "checkout": true, "installer_started": true})");
    start();
    ASSERT_TRUE(comes_to_record("verified"));
    EXPECT_EQ(record()["build_version_after"], "48");
    EXPECT_THAT(console.requests("/api/editor_kiosk_latest"), testing::IsEmpty());
}

TEST_F(KioskUpdate, TheStateReportListsLargeFilesWithTheirTrueSize) {
    // Lies above 2,147,483,647, the largest signed 32-bit number. Cut to 32 bits it would become
    // -1,294,967,296.
    constexpr std::int64_t size = 3'000'000'000;
    start();
    const files::Path film = player->data_folder() / "film.mp4";
    ASSERT_TRUE(files::write(film, ""));
    // Extends the empty file to its full length without the test writing three gigabytes.
    std::filesystem::resize_file(film, size);
    EnduserDeviceManager::get_instance().init_state();

    // The entry is searched for as text, so the report must hold these three keys with no other
    // between them.
    const std::string entry = Json{{"class_type", "EnduserDeviceFile"}, {"path", film}, {"size", size}}.dump();
    EXPECT_TRUE(player->run_until([&] {
        return std::ranges::any_of(console.requests("/api/enduser_device/state"), [&](const Received& report) {
            return contains(report.field("state_json_string"), entry);
        });
    }));
}

TEST(EnduserDevice, AProjectIsWrittenWithItsBundleAsText) {
    EnduserDeviceProject project;
    project.bundle_string = R"({"medias":[]})";
    // The bundle is JSON itself but goes out as a string with escaped quotes, not as a nested
    // object. Comparing the full text also rules out further keys.
    EXPECT_EQ(JsonFill::instance_to_json_string(project),
              R"({"class_type":"EnduserDeviceProject","bundle_string":"{\"medias\":[]}"})");
}

}  // namespace
}  // namespace pellora
