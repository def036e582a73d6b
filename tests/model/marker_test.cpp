#include <cstdlib>

#include "engine/base/files.h"
#include "engine/host/desktop.h"
#include "engine/render/renderer.h"
#include "model/loaded_project.h"
#include "support/test_device.h"

namespace pellora {
namespace {

TestProject two_rooms() {
    return TestProject().scene("Hall", Color::black).scene("Garden", Color::green);
}

TEST(Markers, OneIsVisibleOnlyWithinItsWindow) {
    TestPlayer player(
        two_rooms().link("door", "Hall", "Garden", {50, 50},
                         {{"use_show_start", true}, {"show_start", 2000}, {"use_show_end", true}, {"show_end", 3000}}));
    player.settle();
    // Steps until the scene's clock reaches the time and cannot turn it back, so calls must ask
    // for rising times. The last step may overshoot, hence times 100 away from the limits at 2000
    // and 3000.
    const auto visible_at = [&](int scene_time) {
        while (PelloraMedia::active_media->get_elapsed_time() < scene_time) player.step();
        return player.marker("door")->active_self();
    };
    EXPECT_FALSE(visible_at(1900));
    EXPECT_TRUE(visible_at(2100));
    EXPECT_FALSE(visible_at(3100));
}

TEST(Markers, ThePlayWindowOpensAndClosesTheContent) {
    struct Recorder : PelloraAction {
        void on_next() override { events += "open "; }
        void on_press_close() override { events += "close "; }
        std::string events;
    };
    TestPlayer player(two_rooms());
    Recorder marker;
    marker.method = "none";
    marker.use_play_start = marker.use_play_end = true;
    marker.play_start = 1000.7f;
    marker.play_end = 2000;
    marker.create(nullptr);

    // 1000 still lies before 1000.7, 1001 opens, and 2000 is inside because the end is inclusive.
    // The jump back to 500 closes, 1500 opens again and 2001 closes; 2500 adds nothing, as the
    // content is closed already.
    for (const int time : {1000, 1001, 2000, 500, 1500, 2001, 2500}) {
        marker.events += concat(time, " ");
        marker.update(time);
    }
    EXPECT_EQ(marker.events, "1000 1001 open 2000 500 close 1500 open 2001 close 2500 ");

    marker.active = false;
    marker.update(2600);
    EXPECT_FALSE(marker.get_object());
}

TEST(Markers, APolygonPressesItsMarkerAndSkipsFacesWithMissingCorners) {
    // Corner 3 has an x but no y. Face 0 1 3 names that corner, -1 0 1 a negative one, and the
    // final 0 is no whole triangle, so the mesh keeps just 0 1 2.
    TestPlayer player(two_rooms().link("door", "Hall", "Garden", {10, 50},
                                       {{"polygon_x", {45, 55, 50, 70}},
                                        {"polygon_y", {55, 55, 40}},
                                        {"polygon_faces", {0, 1, 3, -1, 0, 1, 0, 1, 2, 0}},
                                        {"polygon_color", "rgba(0,0,255,1)"}}));
    player.settle();
    player.run_for(1s);
    const auto& polygon = DataManager::get_instance().links[0]->collision_polygon;
    EXPECT_THAT(polygon->get<Renderer>()->mesh->data().triangles, testing::ElementsAre(0, 1, 2));
    // The marker stands at x 10, far from the triangle between 45 and 55, so a press here reaches
    // the link through its polygon.
    const Vec2 inside = player.centre() + Vec2(0, 40);
    EXPECT_THAT(player.pixel(inside), IsNear(Color::blue));

    player.click(inside);
    player.settle();
    EXPECT_EQ(player.scene_label(), "Garden");
}

TEST(Markers, AnActionDialsOrOpensItsPageButNeverAFileOrAShare) {
    TestProject project = two_rooms().marker("actions", "call", "Hall", {40, 50}, {{"phone_number", "+1 555"}});
    const std::pair<const char*, const char*> pages[] = {{"web", "https://example.test/?a=1&b"},
                                                         {"file", "file:///etc/passwd"},
                                                         {"share", "smb://server/share"},
                                                         {"option", "https://example.test/a\n--help"},
                                                         {"attachment", "mailto:a@example.test?%61ttach=/etc/passwd"},
                                                         {"mail", "mailto:someone@example.org?subject=Hello"}};
    // x grows before it is used: 50 for the first page, then 58, up to 90 for the sixth.
    for (float x = 42; const auto& [id, url] : pages) {
        project.marker("actions", id, "Hall", {x += 8, 50}, {{"method", "webopen"}, {"url", url}});
    }
    TestPlayer player(project);
    TestDevice& device = TestDevice::install();
    player.settle();
    for (const char* id : {"call", "web", "file", "share", "option", "attachment", "mail"}) player.click_marker(id);
    EXPECT_THAT(device.opened_urls, testing::ElementsAre("tel://+1 555", "https://example.test/?a=1&b",
                                                         "mailto:someone@example.org?subject=Hello"));
    // Four of the seven presses are refused, and a log split at four matches gives five pieces.
    EXPECT_EQ(split(player.log(), "Not opening ").size(), 5u) << "one line for each refusal";
}

TEST(Markers, AnActionsPageReachesTheBrowserAsItStandsAndNeverAsAnOption) {
    TestPlayer player(two_rooms());
    // A browser that notes how many arguments it got, and what they were.
    const TempFolder bin;
    // The script writes to one name and then renames it, so the wait below cannot find a file that
    // is half written.
    const auto browser =
        bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.new\" && mv \"$0.new\" \"$0.seen\"\n");
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    // The folder goes in front of the old PATH, so that this xdg-open is found before an installed
    // one.
    ASSERT_EQ(setenv("PATH", concat(bin.path().string(), ":", std::getenv("PATH")).c_str(), 1), 0);

    EXPECT_FALSE(desktop::open_url("--help"));
    // A shell would split or run parts of this text; a count of one argument and an equal text
    // show that none did.
    const std::string url = "https://example.test/?a=1&b;echo $(id) `id` > x 'q\"";
    ASSERT_TRUE(desktop::open_url(url));
    ASSERT_TRUE(player.run_until([&] { return files::is_file(browser.string() + ".seen"); }));
    EXPECT_EQ(*files::read(browser.string() + ".seen"), "1\n" + url + "\n");
}

}  // namespace
}  // namespace pellora
