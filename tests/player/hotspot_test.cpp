/*
 * Opens hotspots by click, gaze, polygon and clock, and checks what their panels show and how they
 * close. Without `stick` the hotspots share one panel, found under the object "Hotspot"; with it
 * each has a panel of its own, reached through `opened`. Several tests run both ways because the
 * two kinds are separate views of the same content. The helpers look at the live scene, so they
 * need a player that has settled and, for a panel, a call of open() first.
 */
#include "player/markers/hotspot.h"

#include "content/player/hotspot_card.h"
#include "core/core.h"
#include "engine/host/host.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/data_manager.h"
#include "player/scene/media.h"
#include "player/views/hotspot_views.h"
#include "support/test_player.h"

namespace pellora {
namespace {

constexpr Color wall{0.5f, 0.5f, 0.5f}, poster_blue{0.1f, 0.2f, 0.9f};

/// A hall with a hotspot "note" a little to the right.
TestProject hall_with_note(Json note) {
    TestProject project;
    project.scene("Hall", wall).scene("Garden", Color::green).picture("poster", Bitmap({200, 100}, poster_blue));
    // emplace() leaves an existing key alone, so a caller's own text is kept and "A note" fills in
    // where there is none.
    note.emplace("text", "A note");
    project.marker("hotspots", "note", "Hall", {53, 50}, std::move(note));
    return project;
}

// The id must belong to a hotspot of the loaded project, because the result is dereferenced at
// once.
PelloraHotspot& hotspot(const std::string& id) {
    return *DataManager::get_instance().find_hotspot(id);
}

bool shows(const TestPlayer& player, const std::string& text) {
    // Counts whole texts that are equal, so a longer text that merely contains this one does not
    // count.
    return std::ranges::count(player.visible_texts(), text) > 0;
}

/// Of the picture that is on show, or zero.
Vec2 picture_size() {
    // Several picture views can exist at once; the one on show is the one whose `hotspot` is set.
    // A zero size therefore means that no picture is open.
    for (const auto* view : scenes::find_all<HotspotRawimageBehaviour>()) {
        if (view->hotspot) return view->object().rect()->size();
    }
    return {};
}

/// A part of the shared panel.
SceneObject& shared(std::string_view name) {
    return *scenes::find("Hotspot")->find_descendant(name);
}

void open(TestPlayer& player, std::string_view id) {
    // The panel gets three frames to appear before a test reads its size or pixels.
    player.click_marker(id);
    player.step(3);
}

TEST(Hotspots, PicturesShowAtTheirSizesAndAPressOnThemCloses) {
    // The poster is 200 by 100, and each expected size keeps that shape of two to one. Half of the
    // default 400 by 200 is 200 by 100, while fullscreen widens it to 640 by 320.
    const std::tuple<const char*, int, Vec2> cases[] = {
        {"default", 100, {400, 200}}, {"fullscreen", 100, {640, 320}}, {"default", 50, {200, 100}}};
    for (const bool stick : {false, true}) {
        for (const auto& [layout, percent, size] : cases) {
            SCOPED_TRACE(concat(layout, " ", percent, " stick: ", stick));
            TestPlayer player(
                hall_with_note({{"image", "poster"}, {"stick", stick}, {"layout", layout}, {"image_size", percent}}));
            player.settle();
            open(player, "note");
            EXPECT_EQ(picture_size(), size);
            EXPECT_THAT(player.centre_pixel(), IsNear(poster_blue));
            EXPECT_TRUE(shows(player, "A note"));
            // A panel of its own takes the place of the marker's button until it closes; the
            // shared panel leaves the button active.
            EXPECT_EQ(player.marker("note")->active_self(), !stick);

            player.click(player.centre());
            player.step(2);
            EXPECT_EQ(picture_size(), Vec2());
            EXPECT_THAT(player.pixel(player.centre() + Vec2(50, 20)), IsNear(wall));
            EXPECT_TRUE(player.marker("note")->active_self());
        }
    }
}

TEST(Hotspots, APictureOrVideoThatCannotBeLoadedLeavesTheTextAndTheCloseButton) {
    // Both signs of loading are watched, the card's spinner and the loading ring, so that the same
    // wait serves either kind of panel.
    const auto seems_to_load = [] {
        const auto cards = scenes::find_all<content::HotspotCard>();
        const auto rings = scenes::find_all<HotspotLoadingBehaviour>();
        return std::ranges::any_of(cards, [](const auto* card) { return card->spinner->active_in_hierarchy(); }) ||
               std::ranges::any_of(rings,
                                   [](const auto* ring) { return ring->object().template get<Image>()->enabled(); });
    };
    for (const char* broken : {"poster", "film"}) {
        for (const bool stick : {false, true}) {
            SCOPED_TRACE(concat(broken, " stick: ", stick));
            TestProject project = hall_with_note({{"image", broken}, {"stick", stick}});
            // Forty bytes hold the PNG signature and header, which take 33, but no complete
            // picture data. The film is 9000 equal bytes and no real video, so both names resolve
            // to a file that cannot be decoded.
            project.media["poster.png"].resize(40);
            project.file("film", "video", ".mp4", std::string(9000, '\1'));
            TestPlayer player(project);
            player.settle();
            open(player, "note");
            EXPECT_TRUE(player.run_until([&] { return !seems_to_load(); }));
            EXPECT_TRUE(shows(player, "A note"));

            // The two kinds of panel keep their close buttons in different places: the hotspot's
            // own panel has one by name, the shared one has it as the first child of "controls".
            player.click(stick ? *hotspot("note").opened->find_descendant("CloseDefault")
                               : *shared("controls").child(0));
            player.step(2);
            EXPECT_FALSE(shows(player, "A note"));
        }
    }
}

TEST(Hotspots, TheSharedPanelClosesByItsButtonOrWhenTheSceneIsDraggedAway) {
    TestPlayer player(hall_with_note(Json::object()));
    player.settle();
    const auto is_open = [] { return shared("card").active_self(); };
    open(player, "note");
    EXPECT_TRUE(is_open());
    player.click(*shared("controls").child(0));
    player.step();
    EXPECT_FALSE(is_open());

    open(player, "note");
    // A drag of 100 pixels leaves the note near enough to stay open, and one of 620 pixels turns
    // it far enough away to close.
    player.drag({10, 20}, {110, 20}, 50);
    EXPECT_TRUE(is_open());
    player.drag({10, 20}, {630, 20}, 50);
    EXPECT_FALSE(is_open());
}

TEST(Hotspots, TheSharedPanelShowsNothingOfTheHotspotBefore) {
    TestProject project = hall_with_note({{"image", "poster"}});
    TestPlayer player(project.marker("hotspots", "plain", "Hall", {30, 50}, {{"text", "Only words"}}));
    player.settle();
    open(player, "note");
    // Pressed directly while the first card is still open, so the shared panel passes from one
    // hotspot to the next without being closed between. The poster must go, since the second
    // hotspot has words alone.
    hotspot("plain").on_press();
    player.step(2);
    EXPECT_TRUE(shows(player, "Only words"));
    EXPECT_EQ(picture_size(), Vec2());
}

TEST(Hotspots, AGazeOpensTheSharedPanelAndItFadesOnceTheGazeLeaves) {
    TestProject project = hall_with_note({{"image", "poster"}});
    project.marker("hotspots", "elsewhere", "Hall", {75, 50}, {{"use_hidden_icon", true}});
    TestPlayer player(project, {.motion_sensors = "mouse"});
    player.settle();
    player.look_at("note");
    player.run_for(5s);
    EXPECT_EQ(picture_size(), Vec2(400, 200));
    player.run_for(3s);
    EXPECT_EQ(Core::get_instance().hotspot_visiblity, 1) << "the gaze holds it open through the card";
    EXPECT_FALSE(shared("controls").child(0)->active_self()) << "a gaze could never reach the close button";

    // The hotspot stops being open at once, while its panel fades over about two seconds: half is
    // left after one, and after 2.1 seconds the picture is gone.
    player.look_at("elsewhere");
    player.run_for(1s);
    EXPECT_FALSE(hotspot("note").is_opening);
    EXPECT_NEAR(Core::get_instance().hotspot_visiblity, 0.5f, 0.05f);
    player.run_for(1100ms);
    EXPECT_EQ(picture_size(), Vec2());
}

TEST(Hotspots, AStickPanelClosesOthersUnlessTheyAreKeptOpen) {
    TestProject project = hall_with_note({{"stick", true}});
    project.marker("hotspots", "kept", "Hall", {25, 50},
                   {{"stick", true}, {"text", "Kept"}, {"keep_open_when_another_hotspot_opened", true}});
    project.marker("hotspots", "last", "Hall", {80, 50}, {{"stick", true}, {"text", "Last"}});
    project.marker("hotspots", "empty", "Hall", {0, 50}, {{"stick", true}});
    TestPlayer player(project);
    player.settle();
    // The order matters. `kept` has to outlast two later panels, and `note` is closed by `last`.
    // `empty` has neither text nor picture, and its panel is inactive at the end.
    for (const char* id : {"empty", "kept", "note", "last"}) open(player, id);
    EXPECT_FALSE(hotspot("empty").opened->active_self());
    EXPECT_TRUE(shows(player, "Kept"));
    EXPECT_FALSE(shows(player, "A note"));

    EXPECT_EQ(hotspot("last").opened->find_descendant("CloseFullscreen"), nullptr);
    player.click(*hotspot("last").opened->find_descendant("CloseDefault"));
    EXPECT_FALSE(shows(player, "Last"));
}

TEST(Hotspots, APanelShieldsTheLinksBehindItButNotThoseWithin) {
    TestProject project = hall_with_note({{"stick", true}, {"image", "poster"}});
    // This link leads from the Hall back to the Hall, so the scene's name could not tell whether
    // it was followed. The note's panel still being open after three seconds of gaze tells it
    // instead.
    project.link("behind", "Hall", "Hall", {57, 50}, {{"offset_z", 600}});
    project.link("within", "Hall", "Garden", {49, 48}, {{"parent_hotspot", "note"}});
    TestPlayer player(project, {.motion_sensors = "mouse"});
    player.settle();
    // A link with a parent hotspot belongs to that hotspot's panel: it is inactive while the panel
    // is closed, and once the panel opens it stands about 500 from the origin.
    EXPECT_FALSE(player.marker("within")->active_in_hierarchy());
    open(player, "note");

    player.look_at("behind");
    player.run_for(3s);
    ASSERT_TRUE(hotspot("note").is_stick_opened());
    EXPECT_NEAR(glm::length(player.marker("within")->position()), 500, 1);
    player.click_marker("within");
    EXPECT_EQ(player.scene_label(), "Garden");
}

TEST(Hotspots, ShowAndPlayWindowsFollowTheClock) {
    TestProject project = hall_with_note({{"stick", true},
                                          {"use_play_start", true},
                                          {"play_start", 1000},
                                          {"use_play_end", true},
                                          {"play_end", 2000},
                                          {"use_show_start", true},
                                          {"show_start", 500},
                                          {"use_show_end", true},
                                          {"show_end", 1500}});
    TestPlayer player(project);
    player.settle();
    // Settling has already moved the clock on, so the scene is entered again to catch the time
    // before 500.
    hotspot("note").media->navigate();
    player.step();

    std::vector<std::string> phases;
    for (int frame = 0; frame < 120; ++frame, player.step()) {
        const char* phase = hotspot("note").is_stick_opened()      ? "panel"
                            : player.marker("note")->active_self() ? "button"
                                                                   : "nothing";
        // Notes a phase when it differs from the last one, so the list holds their order and not
        // their length. The button shows from 500 and the panel from 1000; at 1500 the end of the
        // show window takes the panel away, although the play window runs on to 2000.
        if (phases.empty() || phases.back() != phase) phases.push_back(phase);
    }
    EXPECT_THAT(phases, testing::ElementsAre("nothing", "button", "panel", "nothing"));
}

TEST(Hotspots, AClickWithinItsPolygonOpensAHotspot) {
    TestPlayer player(hall_with_note({{"stick", true},
                                      {"polygon_x", {40, 46, 46, 40}},
                                      {"polygon_y", {45, 45, 55, 55}},
                                      {"polygon_faces", {0, 1, 2, 0, 2, 3}}}));
    player.settle();
    // The two triangles form a rectangle from 40 to 46 across, away from the marker at 53. The
    // first click falls beside the rectangle and the second inside it, so the polygon alone opens
    // the note.
    player.click(player.centre() + Vec2(-40, 0));
    EXPECT_FALSE(hotspot("note").is_stick_opened());
    player.click(player.centre() + Vec2(-150, 0));
    EXPECT_TRUE(hotspot("note").is_stick_opened());
}

/// The box around all that the view shows in front of the wall, in pixels.
Vec2 covered_size() {
    const Bitmap shown = screen::capture();
    // The corners start crossed over, low at the far end and high at zero, so that the first
    // differing pixel sets both. With no such pixel the difference is negative and becomes zero
    // below. Every second pixel is enough for a rough size, and differences under 0.06 count as
    // wall.
    Vec2 low(shown.size()), high(0);
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2) {
            const Vec4 difference = glm::abs(shown.pixel(x, y).vec4() - wall.vec4());
            if (std::max({difference.r, difference.g, difference.b}) < 0.06f) continue;
            low = glm::min(low, Vec2(x, y)), high = glm::max(high, Vec2(x, y));
        }
    }
    return glm::max(high - low, Vec2(0));
}

TEST(Hotspots, ALongTextWrapsAndStaysWithinTheView) {
    std::string story;
    // The Chinese sentence has no spaces, so wrapping must also find breaks between its
    // characters.
    for (int i = 0; i < 40; ++i) story += "Many words make a long story. 很长的故事。";
    for (const bool stick : {false, true}) {
        SCOPED_TRACE(concat("stick: ", stick));
        TestPlayer player(hall_with_note({{"text", story}, {"text_size", 20}, {"image", "poster"}, {"stick", stick}}),
                          {.size = {800, 600}});
        player.settle();
        open(player, "note");
        // Points five pixels inside each edge of the 800 by 600 view must still show the wall, so
        // the card reaches none of them.
        for (const Vec2& edge : {Vec2(400, 5), Vec2(400, 595), Vec2(5, 300), Vec2(795, 300)}) {
            EXPECT_THAT(player.pixel(edge), IsNear(wall));
        }
        const auto views = scenes::find_all<HotspotTextBehaviour>();
        // Takes the text view that has a hotspot, which works for the shared panel and for one of
        // its own alike.
        const auto view = std::ranges::find_if(views, [](const auto* view) { return view->hotspot; });
        ASSERT_NE(view, views.end());
        const Text* text = (*view)->object().get<Text>();
        // The height that the wrapped text asks for must fit its box, or lines would run out of
        // it.
        EXPECT_LE(text->preferred_height(), text->rect().size().y);
        // Wider lines, rather than a narrow column that shrinks until it can hardly be read.
        const Vec2 card = covered_size();
        // A card 400 pixels high, for example, has to be more than 300 wide.
        EXPECT_GT(card.x, 0.75f * card.y);
    }
}

}  // namespace
}  // namespace pellora
