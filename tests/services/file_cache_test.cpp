#include "core/core.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/files.h"
#include "engine/net/network.h"
#include "engine/render/renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/console/project.h"
#include "model/files/file.h"
#include "services/cache/bundle_file_manager.h"
#include "services/cache/cache_file_manager.h"
#include "services/loaders/extensions.h"
#include "services/loaders/resource_manager.h"
#include "support/console/stand_in_console.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using namespace testing;

class FileCache : public Test {
protected:
    /// Queues a batch of files that lie on the CDN. What happens to it goes into `events`.
    void queue(const std::string& batch, const std::vector<std::string>& names, PelloraDownloadable* target = nullptr) {
        CacheFileRequest request;
        for (const std::string& name : names) {
            const auto& file = records.emplace_back(std::make_shared<PelloraFile>());
            file->hash = name;
            console.put_object("files/" + name, std::string(100'000, name[0]));
            request.set_url(*file, console.url("/cdn/" + name));
        }
        const auto note = [this, batch](const std::string& event) { events.push_back(concat(batch, ' ', event)); };
        cache.start(target, request,
                    {.on_completed = note,
                     .on_progress = [this](const DownloadProgress& now) { progress = now; },
                     .on_failed =
                         [this, note](const std::string& why, const CacheFile& file) {
                             failures.push_back(why);
                             note("failed at " + file.file->hash);
                         },
                     .on_canceled = [note](const CacheFile&) { note("cancelled"); }});
    }
    bool run_until_events(std::size_t count) {
        return player.run_until([&] { return events.size() >= count && !cache.in_downloading(); });
    }
    bool is_cached(const std::string& name) const { return files::is_file(player.data_folder() / name); }

    StandInConsole console;
    TestPlayer player{TestProject().scene("Hall", Color::red), {.settings = console.settings()}};
    CacheFileManager& cache = *Core::get_instance().cache_file_manager;
    Records<PelloraFile> records;
    std::vector<std::string> events, failures;
    DownloadProgress progress;
};

TEST_F(FileCache, BatchesRunOneAfterTheOtherAndEachHearsOnlyOfItsOwnFiles) {
    PelloraFile first_target, second_target;
    console.set_fault("/cdn/b 2", Fault::StallHalfway);
    queue("empty", {});
    queue("first", {"a", "b 2"}, &first_target);
    queue("second", {"c"}, &second_target);

    ASSERT_TRUE(player.run_until([&] { return progress.total_progress == 0.75f; }));
    EXPECT_THAT(events, ElementsAre("empty Completed"));
    EXPECT_EQ(progress.local_progress, 0.5f);
    EXPECT_EQ(first_target.latest_download_progress->proceeded_count, 2);
    EXPECT_EQ(second_target.latest_download_progress, nullptr);
    EXPECT_NEAR(cache.visual_progress(), 0.5, 0.001);
    EXPECT_FALSE(is_cached("b 2"));

    console.set_fault("/cdn/b 2", Fault::None);
    ASSERT_TRUE(run_until_events(3));
    EXPECT_THAT(events, ElementsAre("empty Completed", "first Completed", "second Completed"));
    EXPECT_EQ(*files::read(player.data_folder() / "b 2"), std::string(100'000, 'b'));

    ASSERT_TRUE(player.run_until([&] { return console.requests("/api/signal").size() == 3; }));
    EXPECT_THAT(console.requests("/api/signal"),
                Contains(Field(
                    &Received::fields,
                    Contains(Pair("subcategory", "COMPLETED 100000Bytes " + (player.data_folder() / "a").string())))));
    EXPECT_THAT(console.complaints(), IsEmpty());
}

TEST_F(FileCache, FailedFilesKeepNoneOfTheOthersOutAndTheBatchEndsNamingThem) {
    console.set_fault("/cdn/b", Fault::Truncate);
    console.set_fault("/cdn/d", Fault::Missing);
    queue("first", {"a", "b", "c", "d", "e"});
    ASSERT_TRUE(run_until_events(1));
    EXPECT_TRUE(is_cached("a") && is_cached("c") && is_cached("e"));
    EXPECT_FALSE(is_cached("b") || is_cached("d"));
    EXPECT_THAT(failures, ElementsAre(AllOf(StartsWith("2 of 5 files"), HasSubstr(console.url("/cdn/b")),
                                            HasSubstr(console.url("/cdn/d: HTTP status 404")))));

    console.set_fault("/cdn/b", Fault::None);
    console.set_fault("/cdn/d", Fault::None);
    queue("retry", {"b", "d"});
    queue("nameless", {"../f"});
    ASSERT_TRUE(run_until_events(3));
    EXPECT_THAT(events, ElementsAre("first failed at b", "retry Completed", "nameless failed at ../f"));
    EXPECT_THAT(failures.back(), HasSubstr("/cdn/../f"));
    EXPECT_TRUE(is_cached("b") && is_cached("d"));
}

TEST_F(FileCache, CancellingDeletesTheRunningBatchButNotAFinishedOne) {
    console.set_fault("/cdn/b", Fault::StallHalfway);
    queue("first", {"a", "b", "c"});
    ASSERT_TRUE(player.run_until([&] { return progress.proceeded_count == 1; }));

    cache.cancel_all_large_file_manager();
    queue("second", {"d"});
    ASSERT_TRUE(run_until_events(2));
    cache.cancel_all_large_file_manager();

    EXPECT_THAT(events, ElementsAre("first cancelled", "second Completed"));
    EXPECT_FALSE(is_cached("a") || is_cached("b") || is_cached("c"));
    EXPECT_TRUE(is_cached("d"));
}

TEST_F(FileCache, TheCarriersNetworkCountsOnlyOnceAccepted) {
    network::simulate_reachability(network::Reachability::Carrier);
    EXPECT_FALSE(cache.is_online());
    cache.accept_career_network();
    EXPECT_TRUE(cache.is_online());
    network::simulate_reachability(network::Reachability::None);
    EXPECT_FALSE(cache.is_online());
}

TEST_F(FileCache, APictureThatDoesNotLoadIsDeletedOnlyFromTheCache) {
    const std::string cut_short = Bitmap({8, 8}, Color::red).encode_png().substr(0, 20);
    const auto data = player.data_folder();
    for (const auto& [path, content, deleted] :
         {std::tuple<files::Path, std::string, bool>{data / "page.png", "<html>", true},
          {data / "short.png", cut_short, true},
          {data / "own/photo.png", "<html>", false},
          {data / "../package/packaged.png", "<html>", false}}) {
        ASSERT_TRUE(files::write(path, content));
        auto& image = SceneObject::create("picture").add<RawImage>();
        RawImageExtension::load_from_url(image, "file://" + path.string(), [] { ADD_FAILURE() << "loaded"; });
        player.step(5);
        EXPECT_EQ(image.color.a, 0);
        EXPECT_EQ(files::is_file(path), !deleted) << path;
    }
}

TEST_F(FileCache, PicturesLoadOnceFadeInAndReplaceEachOtherInOrder) {
    console.put_object("files/wide", Bitmap({8, 4}, Color::green).encode_png());
    console.put_object("files/tall", Bitmap({4, 8}, Color::blue).encode_png());
    const std::string wide = console.url("/cdn/wide"), tall = console.url("/cdn/tall");

    auto& image = SceneObject::create("picture").add<RawImage>();
    TextureWithCacheExtension::load_from_urls_with_cache(
        image, wide, [](RawImage& loaded) { RawImageExtension::adjust_ratio(loaded, 100); });
    TextureWithCacheExtension::load_from_urls_with_cache(image, tall,
                                                         [](RawImage&) { ADD_FAILURE() << "loaded twice"; });
    ASSERT_TRUE(player.run_until([&] { return image.texture && image.color.a >= 1; }));
    EXPECT_EQ(image.rect().size(), Vec2(100, 50));
    EXPECT_THAT(console.requests("/cdn"), SizeIs(1));

    SceneObject& screen = SceneObject::create("screen");
    Material& material = screen.add<Renderer>().material();
    std::vector<int> widths_seen;
    TextureExtension::load_from_urls(screen, {wide, tall},
                                     [&] { widths_seen.push_back(material.main_texture->width()); });
    ASSERT_TRUE(player.run_until([&] { return !screen.get<TextureLoadFromUrl>(); }));
    EXPECT_THAT(widths_seen, ElementsAre(8));
    EXPECT_EQ(material.main_texture->width(), 4);
    EXPECT_EQ(material.color, Color::white);
}

TEST_F(FileCache, SoundsTextsAndPackagedPicturesReachTheirCallbacks) {
    console.put_object("files/beep", AudioClip::create(std::vector(8000, 0.5f), 1, 8000)->encode_wav());
    console.put_object("files/words", "Hello");
    SceneObject& object = SceneObject::create("speaker");
    AudioSourceExtension::load_from_url(
        object.add<AudioSource>(), console.url("/cdn/beep"),
        [&](AudioSource&, auto clip) { events.push_back(concat(clip->length(), " s")); });
    StringExtension::load_string_from_url(object, console.url("/cdn/words"),
                                          [&](auto& text) { events.push_back(text); });
    auto& packaged = PelloraResourceManager::get_instance();
    for (const char* path : {"files/nofilter/Hall_picture", "missing"}) {
        packaged.cache_texture_async(
            path, [&, path] { events.push_back(concat("kept ", packaged.textures.contains(path))); });
    }

    ASSERT_TRUE(run_until_events(4));
    EXPECT_THAT(events, UnorderedElementsAre("1 s", "Hello", "kept True", "kept False"));
}

TEST_F(FileCache, AnActionRunsOnceWhenItsTimeRunsOut) {
    console.set_fault("/version", Fault::Stall);
    ActionFromUrl::run(console.url("/version"),
                       [&](const http::Response* reply) { events.push_back(concat(reply != nullptr)); });
    scenes::find_first<ActionFromUrl>()->timeout = 100;

    player.run_for(100ms);
    EXPECT_THAT(events, IsEmpty());
    player.step();
    console.set_fault("/version", Fault::None);
    player.run_for(200ms);
    EXPECT_THAT(events, ElementsAre("False"));
}

TEST_F(FileCache, StoredBundlesAreListedAndAnUnreadableOneIsSkipped) {
    TestProject other;
    other.bundle["data"]["project"]["app_product_name"] = "Other";
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"bundle_a1.txt", "{broken"},
                                     {"bundle_b2.txt", other.bundle.dump()},
                                     {"bundle-old.txt", other.bundle.dump()}}) {
        ASSERT_TRUE(files::write(player.data_folder() / name, text));
    }

    BundleFileManager::get_instance().init();
    for (const auto& project : BundleFileManager::get_instance().load_and_create_projects()) {
        events.push_back(
            concat(project->app_product_name, " in ", files::Path(project->external_bundle_path).filename().string()));
    }
    EXPECT_THAT(events, ElementsAre("Test project in bundle.txt", "Other in bundle_b2.txt"));
}

}  // namespace
}  // namespace pellora
