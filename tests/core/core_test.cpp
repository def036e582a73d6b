#include <sys/stat.h>

#include "core/core.h"

#include "content/kit/kit.h"
#include "content/screens/page.h"
#include "core/events/event_manager.h"
#include "core/events/router.h"
#include "core/preferences/core_storable.h"
#include "core/preferences/encrypt_manager.h"
#include "core/screen/pellora_base.h"
#include "device/intent_plugin.h"
#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/scene/scenes.h"
#include "engine/text/font.h"
#include "engine/ui/graphic.h"
#include "model/branding_id.h"
#include "model/bundle/bundle.h"
#include "services/network/api_manager.h"
#include "support/console/stand_in_console.h"
#include "support/test_player.h"
#include "vr/headset/headset_runtime.h"

namespace pellora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using VRType = VRUtils::VRType;

TestProject one_room() {
    return TestProject().scene("Hall", Color::red);
}

void raise(const std::string& event, const Value& data = {}) {
    EventManager::get_instance().execute(event, data);
}

TEST(Preferences, SurviveARestartEncryptedAndPrivate) {
    TestEngine engine;
    Core::get_instance().update_fov(30);
    Core::get_instance().apikey = "secret-key";
    Core::get_instance().password = "secret-word";
    Core::get_instance().save_storable();

    const auto file = engine.data_folder() / CoreStorable::storable_path;
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(file).permissions() & (perms::group_all | perms::others_all), perms::none);
    EXPECT_THAT(*files::read(file), Not(HasSubstr("secret")));
    EXPECT_THAT(*encrypt_manager::decrypt(*files::read(file)), testing::StartsWith(R"({"class_type":"CoreStorable")"));

    engine.restart();
    EXPECT_EQ(Core::get_instance().fov, 120);
    EXPECT_EQ(Core::get_instance().apikey, "secret-key");
    EXPECT_EQ(Core::get_instance().password, "");
    // A file written anew is another file in the folder; unchanged preferences leave it as it is.
    const auto file_number = [&] {
        struct stat info {};
        stat(file.c_str(), &info);
        return info.st_ino;
    };
    const auto before = file_number();
    Core::get_instance().save_storable();
    EXPECT_EQ(file_number(), before);
    Core::get_instance().update_fov(10);
    Core::get_instance().save_storable();
    EXPECT_NE(file_number(), before);

    for (const std::string& damage :
         {std::string("not Base64!"), std::string(24, 'A'), *encrypt_manager::encrypt("{")}) {
        ASSERT_TRUE(files::write(file, damage));
        engine.restart();
        EXPECT_EQ(Core::get_instance().fov, 90);
        EXPECT_NE(*files::read(file), damage);
    }
}

TEST(Preferences, AreReadAsTheNearestValidViewAndTracking) {
    TestEngine engine;
    using Mode = VRUtils::VRHeadTrakingMode;
    struct Case {
        float stored_fov;
        int stored_mode;
        float fov;
        Mode mode;
    };
    for (const auto& [stored_fov, stored_mode, fov, mode] :
         {Case{5, 7, 10, Mode::Rich}, Case{400, -1, 170, Mode::Rich}, Case{75, 2, 75, Mode::Simple},
          Case{170, 3, 170, Mode::Nothing}}) {
        const Json stored{{"class_type", "CoreStorable"}, {"fov", stored_fov}, {"headtracking_mode", stored_mode}};
        ASSERT_TRUE(
            files::write(engine.data_folder() / CoreStorable::storable_path, *encrypt_manager::encrypt(stored.dump())));
        CoreStorable::load()->populate();
        EXPECT_EQ(Core::get_instance().fov, fov) << stored_fov;
        EXPECT_EQ(Core::get_instance().headtracking_mode, mode) << stored_mode;
    }
}

TEST(Preferences, TheCipherGivesEveryTextBackAndTheFileKeepsWhatCoreDoesNotHold) {
    TestEngine engine;
    for (const std::string text : {"", "a", "sixteen bytes!!!", "Zürich, 東京 ✓"}) {
        EXPECT_EQ(*encrypt_manager::decrypt(*encrypt_manager::encrypt(text)), text);
    }
    EXPECT_EQ(encrypt_manager::encrypt("")->size(), 24u) << "one padded block";

    Core::get_instance().storable->show_list_on_finished = true;
    Core::get_instance().storable->hide_buttons = true;
    Core::get_instance().save_storable();
    engine.restart();
    EXPECT_TRUE(Core::get_instance().storable->show_list_on_finished);
    EXPECT_TRUE(Core::get_instance().storable->hide_buttons);
}

TEST(Core, ConvertsPlayerModes) {
    TestEngine engine;
    Core& core = Core::get_instance();
    const std::pair<void (Core::*)(), std::string_view> conversions[] = {
        {&Core::to_single, "0100411749"}, {&Core::to_leftright, "2522455749"}, {&Core::to_topbottom, "3633866789"},
        {&Core::to_flat, "0023023739"},   {&Core::to_hemi, "1156156769"},      {&Core::to_sphere, "4448448789"},
    };
    for (const auto& [convert, expected] : conversions) {
        std::string results;
        for (int mode = 0; mode < 10; ++mode) {
            core.active_player_mode = static_cast<VRType>(mode);
            (core.*convert)();
            results += concat(static_cast<int>(core.active_player_mode));
        }
        EXPECT_EQ(results, expected);
    }
}

TEST(Core, AHeadsetIsAlwaysInStereoAndSkipsTheHomeScreen) {
    TestEngine engine;
    Core& core = Core::get_instance();
    const struct {
        const char* platform;
        bool phone, standalone, two_eye_shader;
    } platforms[] = {
        {"cardboard-ios", true},         {"{{platform}}", true},           {"quest-android", false, true},
        {"oculus-windows", false, true}, {"vive-osx", false, false, true}, {"daydream-android", false, false, true},
    };
    for (const auto& expected : platforms) {
        SCOPED_TRACE(expected.platform);
        core.platform = expected.platform;
        core.dual_view = false;
        EXPECT_EQ(core.is_vr(), !expected.phone);
        EXPECT_EQ(core.skip_home_enabled(), !expected.phone);
        EXPECT_EQ(core.is_gearvr(), expected.standalone);
        EXPECT_EQ(core.use_shader_dual(), expected.two_eye_shader);
    }
}

TEST(Core, TurnsBucketAddressesIntoCdnAddresses) {
    TestEngine engine;
    Settings& settings = Settings::get_instance();
    const std::string stored = "https://store.test/files/a%2Fb.png";
    EXPECT_EQ(Core::get_instance().to_cdn(stored), "https://store.test/files/a/b.png");

    settings.storage_url = "https://store.test";
    settings.bucket = "files";
    settings.development_bucket = "files-dev";
    settings.cdn_url = "https://cdn.test";
    settings.development_cdn_url = "https://dev.test";
    EXPECT_EQ(Core::get_instance().to_cdn(stored), "https://cdn.test/a/b.png");
    EXPECT_EQ(Core::get_instance().to_cdn("https://store.test/files-dev/c.png"), "https://dev.test/c.png");
}

TEST(Core, ChoosesTheConsoleByModeAndNamesTheLogByThePackage) {
    TestEngine engine;
    Settings& settings = Settings::get_instance();
    settings.console_url = "https://console.test/";
    settings.development_console_url = "https://dev.console.test/";
    Core& core = Core::get_instance();
    const std::pair<const char*, const char*> consoles[] = {
        {"Production", "https://console.test/"},
        {"Development", "https://dev.console.test/"},
        {"Local", "https://dev.console.test/"},
        {"Staging", "https://console.test/"},
    };
    for (const auto& [mode, console] : consoles) {
        core.mode = mode;
        core.init_api();
        EXPECT_EQ(ApiManager::get_instance().endpoint, console) << mode;
    }

    core.project_hash = "project";
    core.package_hash = "0123456789abcdefghij";
    EXPECT_EQ(core.latest_project_hash(), "abcdefghij");
    core.package_hash.pop_back();
    EXPECT_EQ(core.latest_project_hash(), "project");

    PelloraBundle::active_bundle = std::make_shared<PelloraBundle>();
    PelloraBundle::active_bundle->package_hash = "ABCDEFGHIJ";
    EXPECT_EQ(core.latest_package_hash(), core.package_hash) << "ten characters are too few";
    PelloraBundle::active_bundle->package_hash += "K";
    EXPECT_EQ(core.latest_package_hash(), "ABCDEFGHIJK");

    for (const auto& [change, fov] : {std::pair{-100.f, 10.f}, {35.f, 45.f}, {500.f, 170.f}}) {
        core.update_fov(change);
        EXPECT_EQ(core.fov, fov);
    }
}

TEST(Events, ArePageViewsExceptForStartsAndKeys) {
    StandInConsole console;
    TestPlayer player(one_room(), {.settings = console.settings(), .launch = false});
    std::vector<std::string> heard;
    EventManager::get_instance().add_callback("on_bell", [&](const Value&) { heard.emplace_back("first"); });
    EventManager::get_instance().add_callback("on_bell", [&](const Value& data) { heard.push_back(data.to_text()); });

    for (const char* event : {"on_bell_start", "on_file_object", "on_input_p", "on_bell"}) raise(event, "ring");
    EXPECT_THAT(heard, ElementsAre("ring"));
    const auto pages = [&] {
        std::string all;
        for (const Received& hit : console.requests("/collect")) all += hit.field("dp") + ";";
        return all;
    };
    ASSERT_TRUE(player.run_until([&] { return contains(pages(), "on_bell;"); }));
    EXPECT_EQ(console.requests("/collect").size(), 1u) << pages();
}

TEST(Events, HandlersIgnoreDataOfTheWrongKind) {
    TestPlayer player(one_room());
    for (const std::string event : {"on_path_changed", "on_movie_button", "on_focus_button_pressed", "on_about_start",
                                    "on_hotspot_front_close", "on_gyro", "on_gyro_start", "on_authoring_mode"}) {
        for (const Value& data : {Value(), Value(3), Value(&SceneObject::create("plain"))}) raise(event, data);
    }
    player.step(2);
    EXPECT_EQ(scenes::loaded_name(), "cinema_1");
    EXPECT_FALSE(Core::get_instance().authoring_mode);
}

TEST(Events, OptionTogglesShowWhereOfferedInTheDefaultFontAndSwitchTheView) {
    TestPlayer player(one_room().setting(branding_id::enable_on_dualview, true), {.motion_sensors = "mouse"});
    SceneObject& page = kit::canvas(SceneObject::create("page")).object();
    Toggle& dual_view = kit::toggle(page, "on_dualview", "Dual view", kit::at({0, 0}, {300, 44}));
    const Toggle& gyro = kit::toggle(page, "on_gyro", "", kit::at({0, 60}, {300, 44}));
    for (Text* text : dual_view.object().get_all_in_children<Text>()) text->font = Font::bold();
    player.step(2);
    EXPECT_FALSE(gyro.object().active_self());
    ASSERT_TRUE(dual_view.is_on());

    const auto default_font = resources::load<Font>("files/fonts/default_font");
    ASSERT_TRUE(default_font);
    EXPECT_GT(default_font->advance('A'), 0) << "a font with letters of its own";
    const auto texts = dual_view.object().get_all_in_children<Text>();
    ASSERT_FALSE(texts.empty());
    for (const Text* text : texts) EXPECT_EQ(text->font, default_font);

    player.click(dual_view.object());
    EXPECT_FALSE(Core::get_instance().dual_view);
}

TEST(Events, LayoutButtonsSetTheLayoutAndDualViewAndTheCinemaPicksItsLevelScene) {
    TestPlayer player(one_room());
    Core& core = Core::get_instance();
    SceneObject& sheet = kit::canvas(SceneObject::create("sheet")).object();
    const SceneObject& top_bottom = page::option(sheet, "on_video_top_bottom", "3D", kit::at({0, 0}, {200, 44}));
    const SceneObject& single = page::option(sheet, "on_video_single", "2D", kit::at({0, 60}, {200, 44}));
    core.active_player_mode = VRType::Single;
    player.step(2);
    EXPECT_TRUE(single.get<Image>()->enabled());
    EXPECT_FALSE(top_bottom.get<Image>()->enabled());

    player.click(top_bottom);
    EXPECT_EQ(core.active_player_mode, VRType::TopBottom);
    EXPECT_TRUE(top_bottom.get<Image>()->enabled());
    EXPECT_FALSE(single.get<Image>()->enabled());

    raise("on_video_spherical_facebook");
    EXPECT_FALSE(core.dual_view);
    EXPECT_EQ(core.active_player_mode, VRType::TopBottom) << "without a button the layout stays";
    raise("on_video_left_right");
    EXPECT_TRUE(core.dual_view);

    std::string levels;
    for (int mode = 0; mode <= static_cast<int>(VRType::SphericalCube); ++mode) {
        core.active_player_mode = static_cast<VRType>(mode);
        raise("on_cinema");
        levels += concat(core.active_pellora_scene_level_id);
    }
    EXPECT_EQ(levels, "131123312221");
}

TEST(Navigation, BackReturnsToTheSceneBeforeAndQuitsFromAHome) {
    TestPlayer player(one_room());
    for (const char* event : {"on_info", "on_feedback", "on_back"}) {
        raise(event);
        player.step(2);
    }
    EXPECT_EQ(scenes::loaded_name(), "pellora_info");

    Router::get_instance().nagivate("pellora_home");
    player.step(2);
    EXPECT_FALSE(host::is_quitting());
    raise("on_back");
    EXPECT_TRUE(host::is_quitting());
}

TEST(Navigation, BackFromTheFirstSceneOffersAHeadsetsOwnQuitAndGoesHome) {
    for (const auto& [platform, offers_quit] : {std::pair{"quest-android", true}, {"cardboard-android", false}}) {
        SCOPED_TRACE(platform);
        TestPlayer player(one_room(), {.platform = platform});
        ASSERT_EQ(scenes::loaded_name(), "cinema_1");
        raise("on_back");
        player.step(2);
        EXPECT_EQ(HeadsetRuntime::get_instance().has_focus(), !offers_quit);
        EXPECT_FALSE(host::is_quitting());
        EXPECT_EQ(player.scene_label(), "Hall");
    }
}

TEST(Navigation, InTheEditorBackFromAHomeBeginsAgainButFromTheProjectListQuits) {
    TestPlayer player(one_room());
    Core::get_instance().enable_editor_mode = true;
    Core::get_instance().username = "demo";
    for (const char* home : {"pellora_home", "home_grid_editor"}) {
        Router::get_instance().nagivate(home);
        player.step();
        ASSERT_EQ(scenes::loaded_name(), home);
    }
    Router::get_instance().nagivate("pellora_home");
    player.step();
    raise("on_back_with_clear_credential");
    EXPECT_EQ(Core::get_instance().username, "");
    EXPECT_EQ(Router::get_instance().histories.back(), "pellora_begin");
    EXPECT_FALSE(host::is_quitting());

    Router::get_instance().nagivate("home_grid_editor");
    player.step();
    raise("on_back");
    EXPECT_TRUE(host::is_quitting());
}

TEST(Screens, LeadOnByTheirStatus) {
    TestPlayer player(one_room());
    const auto finish_with = [&](parse_base::ParseStatus status, std::string on_failure) {
        auto& screen = SceneObject::create("work").add<parse_base>();
        screen.on_success_level = "pellora_info";
        screen.on_failure_level = std::move(on_failure);
        screen.status = status;
        player.step(3);
        return scenes::loaded_name();
    };
    EXPECT_EQ(finish_with(parse_base::ParseStatus::Failure, ""), "cinema_1");
    EXPECT_EQ(finish_with(parse_base::ParseStatus::Failure, "pellora_feedback"), "pellora_feedback");
    EXPECT_EQ(finish_with(parse_base::ParseStatus::Success, "pellora_feedback"), "pellora_info");
}

TEST(Screens, ShowTheirProgressAndMessageOnTheLoadingTemplates) {
    TestPlayer player(one_room());
    SceneObject& page = kit::canvas(SceneObject::create("page")).object();
    const Text& message = kit::label(page, "progress_text", "", kit::at({0, -140}, {300, 40}));
    auto& screen = page.add<parse_base>();
    screen.add_loading();
    screen.progress_increment_ratio = 0.25f;
    screen.progress_message = "Copying the project";
    player.step(2);

    const Image& bar = *page.find_descendant("Fill")->get<Image>();
    EXPECT_FLOAT_EQ(bar.fill_amount, 0.25f) << "the bar shows the progress before this frame's step";
    EXPECT_EQ(message.text, "Copying the project");
    ASSERT_NE(page.find_descendant("Shade"), nullptr);

    screen.status = parse_base::ParseStatus::Success;
    player.step(2);
    EXPECT_FLOAT_EQ(bar.fill_amount, 1);
}

TEST(Screens, AProjectThatChangedOnTheConsoleLeadsToTheBeginning) {
    TestPlayer player(one_room());
    parse_base::on_dirty_start(5);
    EXPECT_EQ(parse_base::dirty_timeout, 300'000);
    const int armed_at = parse_base::dirty_start;
    player.step(5);
    parse_base::on_dirty_start(3'600'000);
    EXPECT_EQ(parse_base::dirty_timeout, 216'000'000'000) << "the console's default, in 64 bits";
    EXPECT_EQ(parse_base::dirty_start, armed_at) << "arming again keeps the clock";

    auto& list = SceneObject::create("list").add<parse_base>();
    player.step();
    list.is_dirty = true;
    player.step();
    EXPECT_FALSE(list.is_dirty);
    EXPECT_EQ(Router::get_instance().histories.back(), "pellora_begin");
}

TEST(Screens, TakeAFileHandedOverUnlessItsHandOverFailed) {
    TestPlayer player(one_room());
    std::vector<std::string> handed;
    EventManager::get_instance().add_callback("on_intent",
                                              [&](const Value& data) { handed.push_back(data.to_text()); });
    for (const char* uri : {"file:///videos/oberlake-failed.mp4", "file:///videos/my%20trip.mp4"}) {
        IntentPlugin::get_instance().set_path(uri);
        player.step();
        EXPECT_EQ(IntentPlugin::get_instance().get_path(), "");
    }
    EXPECT_THAT(handed, ElementsAre("/videos/my trip.mp4"));
    EXPECT_EQ(Core::get_instance().active_movie_path, "/videos/my trip.mp4");
}

TEST(Screens, WithoutAGyroscopeTheViewIsFlatWhateverTheProjectAsks) {
    for (const bool has_gyroscope : {false, true}) {
        TestPlayer player(one_room(), {.motion_sensors = has_gyroscope ? "mouse" : "system"});
        EXPECT_EQ(Core::get_instance().dual_view, has_gyroscope);
        EXPECT_EQ(Core::get_instance().gyro, has_gyroscope);
    }
}

}  // namespace
}  // namespace pellora
