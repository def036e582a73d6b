#include "core/config_manager.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/utils/date_utils.h"
#include "core/utils/time_utils.h"
#include "engine/base/files.h"
#include "engine/base/time.h"
#include "services/network/api_manager.h"
#include "services/network/aws_utils.h"
#include "services/network/cdn_signer.h"
#include "services/network/http_server.h"
#include "support/console/stand_in_console.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using namespace testing;

class ConsoleClient : public Test {
protected:
    /// Calls `begin` with a completion, and runs until that has been called.
    void wait_for(const auto& begin) {
        int calls = 0;
        begin([&calls](const auto&...) { ++calls; });
        ASSERT_TRUE(player.run_until([&] { return calls > 0; }));
        player.step(2);
        EXPECT_EQ(calls, 1);
    }
    Received last(const std::string& path) const {
        const auto requests = console.requests(path);
        return requests.empty() ? Received{} : requests.back();
    }
    void TearDown() override { EXPECT_THAT(console.complaints(), IsEmpty()); }

    StandInConsole console;
    TestPlayer player{TestProject().scene("Hall", Color::red), {.settings = console.settings()}};
    ApiManager& api = ApiManager::get_instance();
};

TEST_F(ConsoleClient, TheTransportSendsExactlyTheseBytes) {
    console.on("/page", [](const Received&) { return Reply{"text", 200, {{"Set-Cookie", "visit=1"}}}; });
    const std::string page = console.url("/page");

    wait_for([&](auto done) { HttpTask::get_async(page, done); });
    EXPECT_THAT(last("/page").header("User-Agent"), Optional(EndsWith("Chrome/69.0.3469.2 Safari/537.36")));

    wait_for([&](auto done) { HttpTask::post_async(page, {{"a", "é"}, {"b", "x y"}}, done); });
    EXPECT_EQ(last("/page").body, "a=?&b=x y&");
    EXPECT_THAT(last("/page").headers, AllOf(IsSupersetOf({Pair("content-type", "application/x-www-form-urlencoded"),
                                                           Pair("content-length", "10"), Pair("cookie", "visit=1")}),
                                             Each(testing::Key(Not(AnyOf("user-agent", "accept", "expect"))))));

    wait_for([&](auto done) { HttpTask::post_async(page, {}, done); });
    EXPECT_EQ(last("/page").header("Content-Length"), "0");

    const std::string file = player.data_folder() / "page.txt";
    wait_for([&](auto done) { HttpTask::download_async(page, file, done); });
    EXPECT_THAT(last("/page").headers, Each(testing::Key(Not(AnyOf("user-agent", "cookie")))));
    EXPECT_EQ(*files::read(file), "text");
    EXPECT_EQ(HttpTask::progress[page], 1);
    EXPECT_EQ(HttpTask::active_pogress, 0);
}

TEST_F(ConsoleClient, FormsCarryTheCredentialsAndNoValueCanAddAField) {
    console.reply("/echo", "");
    const auto body_of = [&](Form form) {
        wait_for([&](auto done) { api.post("echo", form, done); });
        return last("/echo").body;
    };

    EXPECT_EQ(body_of({{"id", "ab-1_2.3"}}), "id=ab-1_2.3&username=&");
    api.set_credential("ann b@x", "key1");
    EXPECT_EQ(body_of({{"id", "1&apikey=x"}, {"json", R"({"a":"+ %"})"}}),
              "id=1%26apikey%3Dx&json=%7B%22a%22%3A%22%2B%20%25%22%7D&username=ann+b%40x&apikey=key1&");
    EXPECT_EQ(body_of({{"username", "publisher"}, {"apikey", "key2"}}), "username=publisher&apikey=key2&");
}

TEST_F(ConsoleClient, AFailedFormPostGoesOfflineButAFailedJsonPostDoesNot) {
    api.post_object("missing", CdnSign(), [](const std::string&) { ADD_FAILURE() << "answered"; });
    ASSERT_TRUE(player.run_until([&] { return contains(player.log(), "missing: HTTP status 404"); }));
    EXPECT_FALSE(ConfigManager::get_instance().offline());

    wait_for([&](auto done) {
        api.post("missing", {}, [done](const auto& reply) {
            EXPECT_EQ(reply, std::nullopt);
            done();
        });
    });
    EXPECT_TRUE(ConfigManager::get_instance().offline());
}

TEST_F(ConsoleClient, OnlyAReplyWithAKeyLogsIn) {
    const auto log_in = [&](const std::string& user) {
        std::string outcome;
        const auto keep = [&](const std::string& text) { outcome = text; };
        api.get_credential_with_password(user, StandInConsole::password, keep, keep);
        EXPECT_TRUE(player.run_until([&] { return !outcome.empty(); }));
        return outcome;
    };

    EXPECT_EQ(log_in("stranger"), "apikey.email_not_found");
    EXPECT_EQ(ApiManager::PelloraApikey::last_error, "apikey.email_not_found");
    for (const Fault fault : {Fault::Fail, Fault::Garbage}) {
        console.set_fault("/api/apikey", fault);
        EXPECT_EQ(log_in(StandInConsole::username), "apikey.server_error");
    }
    EXPECT_FALSE(api.is_credential_ready());

    console.set_fault("/api/apikey", Fault::None);
    EXPECT_EQ(log_in(StandInConsole::username), StandInConsole::apikey);
    EXPECT_TRUE(api.is_credential_ready());
    EXPECT_THAT(player.log(),
                Not(AnyOf(HasSubstr(StandInConsole::apikey), HasSubstr(concat("=", StandInConsole::password)))));

    console.reply("/api/apikey/get", "{}");
    EXPECT_EQ(log_in(StandInConsole::username), "apikey.server_error");
}

TEST_F(ConsoleClient, SignaturesAreAskedForOnceRenewedInTheirLastHourAndUsedToTheirLastSecond) {
    CdnSigner& signer = CdnSigner::get_instance();
    const std::string url = console.url("/cdn/content/a.png");
    const auto update = [&] { wait_for([&](auto done) { signer.update_certificates({url, "", url}, {}, done); }); };

    const std::size_t at_start_up = console.requests("/api/cdn/sign").size();
    update();
    update();
    ASSERT_THAT(console.requests("/api/cdn/sign"), SizeIs(at_start_up + 1));
    EXPECT_EQ(last("/api/cdn").field("urls_text"), R"({"class_type":"CdnSignApiUrls","urls":[")" + url + R"("]})");
    const std::string signed_url = signer.sign_url(url);
    EXPECT_THAT(signed_url, AllOf(StartsWith(url), HasSubstr("&Signature=")));
    EXPECT_THAT(player.log(), Not(HasSubstr("Signature=")));

    const std::int64_t expires = signer.get_cache(url)->expires;
    for (const auto& [seconds_left, renew, use] :
         {std::tuple{3600, false, true}, {3599, true, true}, {0, true, true}, {-1, true, false}}) {
        time::set_utc_milliseconds((expires - seconds_left) * 1000);
        EXPECT_EQ(signer.is_update_needed(url), renew) << seconds_left;
        EXPECT_EQ(signer.sign_url(url), use ? signed_url : url) << seconds_left;
    }

    console.reply("/api/cdn/sign", Json{{"error", "expired"}, {"signs", {{{"url", url}, {"expires", 1}}}}}.dump());
    update();
    EXPECT_EQ(signer.get_cache(url)->expires, expires);
}

TEST_F(ConsoleClient, ASignatureThatTheSystemClockOutranIsRenewed) {
    // The running program follows the system's clock: here one that the test sets.
    const auto system_clock = std::make_shared<std::atomic<std::int64_t>>(time::system_utc_milliseconds());
    time::follow([system_clock] { return system_clock->load(); });
    CdnSigner& signer = CdnSigner::get_instance();
    const std::string url = console.url("/cdn/content/a.png");
    const auto update = [&] { wait_for([&](auto done) { signer.update_certificates({url}, {}, done); }); };
    update();
    const std::size_t asked = console.requests("/api/cdn/sign").size();
    const std::int64_t expires = signer.get_cache(url)->expires;
    ASSERT_THAT(signer.sign_url(url), HasSubstr("&Signature="));

    constexpr std::int64_t asleep = 7 * 3'600'000;
    const int stamp = TimeUtils::now_in_milliseconds();
    *system_clock += asleep;
    player.step();
    EXPECT_EQ(DateUtils::to_unixtime(DateUtils::utc_now()), *system_clock / 1000);
    EXPECT_LT(TimeUtils::elapsed_in_milliseconds(stamp), 1000) << "a timing across the jump";
    ASSERT_GT(*system_clock / 1000, expires);
    EXPECT_EQ(signer.sign_url(url), url);

    const std::string renewed = url + "?Expires=2&Signature=renewed";
    console.reply(
        "/api/cdn/sign",
        Json{{"error", ""}, {"signs", {{{"url", url}, {"signed_url", renewed}, {"expires", expires + asleep}}}}}
            .dump());
    update();
    EXPECT_THAT(console.requests("/api/cdn/sign"), SizeIs(asked + 1));
    EXPECT_EQ(signer.sign_url(url), renewed);
}

TEST_F(ConsoleClient, OfflineAKeptSignatureIsStillUsedAndNoNewOneIsAskedForUntilTheNextFetch) {
    CdnSigner& signer = CdnSigner::get_instance();
    ConfigManager& config = ConfigManager::get_instance();
    const std::string kept = console.url("/cdn/content/kept.png"), fresh = console.url("/cdn/content/fresh.png");
    const auto update = [&] { wait_for([&](auto done) { signer.update_certificates({kept, fresh}, {}, done); }); };
    const auto fetched = [&] { return player.run_until([&] { return !config.in_updating(); }); };
    wait_for([&](auto done) { signer.update_certificates({kept}, {}, done); });
    const std::string kept_signed = signer.sign_url(kept);
    ASSERT_NE(kept_signed, kept);

    console.set_fault("/api/platform/app_config", Fault::Fail);
    config.init();
    EXPECT_TRUE(config.offline()) << "a fetch begins by going offline";
    ASSERT_TRUE(fetched());
    ASSERT_TRUE(config.offline());
    const std::size_t asked = console.requests("/api/cdn/sign").size();
    update();
    EXPECT_THAT(console.requests("/api/cdn/sign"), SizeIs(asked));
    EXPECT_EQ(signer.sign_url(kept), kept_signed);
    EXPECT_EQ(signer.sign_url(fresh), fresh);

    console.set_fault("/api/platform/app_config", Fault::None);
    config.init();
    ASSERT_TRUE(fetched());
    ASSERT_FALSE(config.offline());
    update();
    EXPECT_THAT(console.requests("/api/cdn/sign"), SizeIs(asked + 1));
    EXPECT_EQ(last("/api/cdn").field("urls_text"), R"({"class_type":"CdnSignApiUrls","urls":[")" + fresh + R"("]})");
    EXPECT_THAT(signer.sign_url(fresh), HasSubstr("&Signature="));
}

TEST_F(ConsoleClient, UploadsArriveSignedAndOnlyUnwatchedOnesAreDeleted) {
    const TempFolder folder;
    const std::string log = folder.write("log.txt", "samples"),
                      voice = folder.write("voice.wav", std::string("a\0b", 3));

    AWSUtils::get_instance().upload(log, "");
    wait_for(
        [&](auto done) { AWSUtils::get_instance().upload(voice, "content/é 1.wav", StandInConsole::bucket, done); });
    ASSERT_TRUE(player.run_until([&] { return !files::is_file(log); }));

    EXPECT_THAT(console.objects(""),
                ElementsAre(Pair("files/content/é 1.wav", std::string("a\0b", 3)), Pair("logs/log.txt", "samples")));
    EXPECT_TRUE(files::is_file(voice));
    EXPECT_THAT(console.requests("/identity"), SizeIs(2)) << "one identity and one set of credentials serve both";
}

TEST_F(ConsoleClient, AFailedUploadKeepsTheFileAndTheNextCanSucceed) {
    const TempFolder folder;
    const std::string file = folder.write("log.txt", "samples");

    for (const auto& [path, fault] :
         {std::pair{"/identity", Fault::Fail}, {"/identity", Fault::Garbage}, {"/storage", Fault::Fail}}) {
        console.set_fault(path, fault);
        wait_for([&](auto failed) { AWSUtils::get_instance().upload(file, "", "", {}, failed); });
        console.set_fault(path, Fault::None);
        EXPECT_TRUE(files::is_file(file));
    }
    wait_for([&](auto failed) { AWSUtils::get_instance().upload(file + ".missing", "", "", {}, failed); });
    wait_for([&](auto done) { AWSUtils::get_instance().upload(file, "", "", done); });
    EXPECT_THAT(console.objects(""), SizeIs(1));
}

TEST_F(ConsoleClient, TheRemoteControlFiresTheEventThatAPathNames) {
    SceneObject& object = SceneObject::create("remote");
    auto& server = object.add<PelloraHttpServer>();
    server.port = 0;
    server.OnRequest = std::bind_front(&PelloraRequestHandler::OnRequest, &object.add<PelloraRequestHandler>());
    int fired = 0;
    EventManager::get_instance().add_callback("on_test",
                                              [&](const engine::Value& data) { fired += !!data.as<RequestContext>(); });
    player.step();

    // Those in between reach no handler, or one that wants a scene object.
    for (const char* path :
         {"/on_test?from=remote", "/", "/on_focus_button_pressed", "/on_hotspot_front_close", "/on_test"}) {
        wait_for([&](auto done) {
            HttpTask::post_async(concat("http://127.0.0.1:", server.port, path), {{"a", "b"}},
                                 [done](const auto& reply) {
                                     EXPECT_EQ(reply ? *reply : reply.error(), "Pellora app accepted");
                                     done();
                                 });
        });
    }
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace pellora
