/*
 * Edits markers and scenes through the property sheet and compares the record in memory, the
 * record on the console and the picture on screen. The fixture publishes a small project, logs in
 * and opens it; a test then opens the sheet on a marker, presses a row and works in the panel that
 * the row opens. Faults and prepared answers on the sync path show what happens to an edit that
 * the console does not store. A derived fixture adds records whose values are easily damaged by a
 * save, and checks that an edit changes the edited field and nothing else.
 */
#include <condition_variable>

#include "core/binding/instance_holder.h"
#include "editor/sheet/property_manager.h"
#include "editor/test_editor.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/records/action.h"
#include "player/inputs/input.h"
#include "player/markers/hotspot.h"
#include "player/markers/link.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

class PropertySheet : public EditorTest {
protected:
    void SetUp() override {
        TestProject project;
        project.scene("Hall", Color::hex(0x406080)).scene("Garden", Color::green).scene("Cellar", Color::blue);
        project.link("door", "Hall", "Garden", {42, 50}, {{"label", "Door"}, {"label_override", true}});
        project.marker("hotspots", "note", "Hall", {42, 40}, {{"label", "Note"}, {"marker_type", "text"}});
        // Ten pictures are one more than the file picker shows on a page.
        for (int number = 1; number <= 10; ++number)
            project.picture(concat("photo", number), Bitmap({8, 8}, Color::red));
        // Has to come before the project is handed to the console, or the added records would not
        // be published.
        add_records(project);
        console.add_project(project.bundle, project.media);
        start();
        log_in();
        open();
    }

    // `SetUp` calls both hooks, not the constructor, so the override of a derived fixture takes
    // effect.
    virtual void add_records(TestProject& project) {}
    virtual void open() { open_project(); }

    static PropertyManager& sheet() { return PropertyManager::get_instance(); }
    // Looks the record up at each call, so no reference is carried over when the project is loaded
    // again. The position holds because the fixture adds this link first.
    static PelloraLink& door() { return *DataManager::get_instance().links.at(0); }
    static PelloraHotspot& note() { return *DataManager::get_instance().hotspots.at(0); }

    // The marker must be on screen, because the sheet takes the record from the holder on its
    // scene object.
    void open_sheet(const std::string& marker_id, const std::string& tab = "Basic") {
        sheet().open(editor->marker(marker_id)->get<InstanceHolder>(), "edit");
        editor->step(2);
        click_text(tab);
    }

    // Finds a row by the field that it edits and not by its caption. The reference lasts only as
    // long as the row, so it is fetched anew for each press. An unknown key throws, which fails
    // the test with the key's name.
    static SceneObject& row(const std::string& key) {
        for (InstanceHolder* binding : scenes::find_all<InstanceHolder>()) {
            if (binding->property_name == key) return binding->object();
        }
        throw std::runtime_error("no row for " + key);
    }

    /// At that fraction of its width.
    void press(const SceneObject& control, float along = 0.5f) {
        // The point is taken in the control's own coordinates: for an area that starts at x = -100
        // and is 200 wide, 0.75 gives 50. It is then carried through the camera to the screen, so
        // that the click takes the same way as a user's.
        const Rect area = control.rect()->area();
        editor->click(Vec2(Camera::main()->world_to_screen(control.to_world({area.x + area.width * along, 0, 0}))));
        editor->step(3);
    }
    void press(const std::string& name, float along = 0.5f) {
        ASSERT_TRUE(scenes::find(name)) << name;
        press(*scenes::find(name), along);
    }
};

TEST_F(PropertySheet, TogglesAndSlidersWriteInPlace) {
    open_sheet("door", "Look");
    // Read before the edit, because the marker is expected to grow while the sheet stays open.
    const float scale = editor->marker("door")->local_scale().x;
    press(row("size"), 0.75f);
    EXPECT_NEAR(door().size, 155, 2);
    EXPECT_TRUE(stored("Link", "size", door().size));
    editor->settle();
    EXPECT_GT(editor->marker("door")->local_scale().x, 1.5f * scale);

    press(row("use_hidden_icon"));
    EXPECT_TRUE(door().use_hidden_icon);
    EXPECT_TRUE(stored("Link", "use_hidden_icon", true));
}

TEST_F(PropertySheet, TheTextPanelWritesWithGoAndNotWhenClosed) {
    open_sheet("door");
    press(row("label"));
    editor->type("s");
    // Closing the panel without Go discards the typed "s".
    press("on_text_manager_close");
    EXPECT_EQ(door().label, "Door");

    press(row("label"));
    // One letter comes from the on-screen key and the rest from the keyboard: "Door", "w" and "ay"
    // make "Doorway". Had the discarded "s" survived, the label would be "Doorsway".
    press("on_input_w");
    editor->type("ay\n");
    EXPECT_TRUE(stored("Link", "label", "Doorway"));
    editor->settle();
    // The new text must reach the marker in the scene as well as the row in the sheet.
    EXPECT_EQ(editor->marker("door")->get_in_children<Text>()->text, "Doorway");
    EXPECT_EQ(row("label").get_in_children<Text>()->text, "Doorway");
}

TEST_F(PropertySheet, ColourAndPositionPanelsWriteEveryStepAndStayOpen) {
    open_sheet("door", "Look");
    press(row("label_color"));
    // Near its left end the slider gives about 0, in its middle 0.5. Red is not touched and stays
    // at 1.
    press("on_property_color_green", 0.02f);
    press("on_property_color_blue", 0.5f);
    EXPECT_THAT(door().label_color, IsNear(Color{1, 0, 0.5f}));
    EXPECT_TRUE(stored("Link", "label_color", PelloraBase::color_to_text(door().label_color)));
    press("on_color_manager_close");

    click_text("Basic");
    const Vec2 before = editor->screen_position(*editor->marker("door"));
    press(row("offset"));
    // Each arrow moves the marker by one: two steps up take y from 50 to 48, one step back takes x
    // from 42 to 41.
    for (const char* arrow : {"arrow_upward", "arrow_upward", "arrow_back"}) click_text(Font::icon(arrow));
    EXPECT_EQ(door().offset_y_ratio, 48);
    EXPECT_TRUE(stored("Link", "offset_x_ratio", 41));
    const Vec2 after = editor->screen_position(*editor->marker("door"));
    // The ratio is counted from the top while the screen's y grows upwards, so a smaller ratio
    // means a larger y.
    EXPECT_GT(after.y, before.y + 10);
    EXPECT_LT(after.x, before.x - 10);
    press("on_position_manager_close");

    press(row("position"));
    press("on_property_position_z_plus");
    press("on_position_manager_close");
    EXPECT_TRUE(shows("(0.00, 0.00, 1.00)"));
    EXPECT_TRUE(stored("Link", "position_z", 1));
}

TEST_F(PropertySheet, PickersWriteTheChosenSceneOptionAndFile) {
    open_sheet("door", "Link");
    press(row("destination"));
    click_text("Cellar");
    // In memory the destination is a reference to the scene, on the console it is the scene's id.
    // The two texts agree because these scenes have their label as id.
    EXPECT_EQ(door().destination->label, "Cellar");
    EXPECT_TRUE(stored("Link", "destination", "Cellar"));

    open_sheet("note", "Content");
    press(row("label_size"), 0.5f);
    EXPECT_EQ(note().label_size, 24) << "a slider also fits a field of whole numbers";
    press(row("layout"));
    click_text("Full screen");
    EXPECT_TRUE(stored("Hotspot", "layout", "fullscreen"));

    press(row("image"));
    ASSERT_TRUE(comes_to_show("photo9.png"));
    // Nine files fill the first page, so the tenth needs the next one.
    EXPECT_FALSE(shows("photo10.png"));
    editor->step(2);
    press("on_page_next");
    click_text("photo10.png");
    // The list shows file names, but the record stores the file's id.
    EXPECT_TRUE(stored("Hotspot", "image", "photo10"));
    editor->settle();
    ASSERT_TRUE(note().image);
    // The path kept beside the image has to follow the new choice, or the marker would go on
    // showing the old file.
    EXPECT_EQ(note().image_contents_path, note().image->contents_path);
}

TEST_F(PropertySheet, AFileListThatCannotBeHadIsTold) {
    // Covers a failed request, an answer cut short, a body that is not JSON, and a JSON list whose
    // entries are not records.
    const std::pair<Fault, const char*> answers[] = {
        {Fault::Fail, nullptr}, {Fault::Truncate, nullptr}, {Fault::None, "<html>"}, {Fault::None, R"([1, "two"])"}};
    for (const auto& [fault, body] : answers) {
        SCOPED_TRACE(body ? body : "a fault");
        // A prepared body stays in force for later rounds. The faults therefore come first, while
        // the console still gives its ordinary answer, which `Truncate` needs to have something to
        // cut.
        if (body) console.reply("/api/project_file_list", body);
        console.set_fault("/api/project_file_list", fault);
        open_sheet("note", "Content");
        press(row("image"));
        EXPECT_TRUE(comes_to_show("The project's files could not be listed."));
        press("on_file_manager_close");
    }
}

TEST_F(PropertySheet, ASceneHasItsOwnRowsAndCannotBeRemoved) {
    // Without a marker the sheet edits the scene that is being shown.
    sheet().open(nullptr, "edit");
    editor->step(2);
    EXPECT_FALSE(scenes::find("on_property_remove"));
    press(row("timeout"));
    click_text("Go on");
    // The option's caption and its stored value differ: "Go on" is saved as "simple".
    EXPECT_TRUE(stored("Media", "timeout", "simple"));

    press("on_property_close");
    EXPECT_FALSE(sheet().is_opening() || scenes::find("placeholder"));
}

TEST_F(PropertySheet, RemovingAMarkerTakesAConfirmation) {
    open_sheet("door");
    press("on_property_remove");
    // Closing the question instead of confirming it must leave the marker as it was.
    press("on_remove_manager_close");
    EXPECT_TRUE(door().active);

    press("on_property_remove");
    press("on_remove_confirmed");
    EXPECT_FALSE(sheet().is_opening());
    EXPECT_FALSE(editor->marker("door"));
    // A removal does not delete the record but stores it as inactive.
    EXPECT_TRUE(stored("Link", "active", false));
}

TEST_F(PropertySheet, WhatTheConsoleDoesNotStoreIsToldAndARemovedMarkerComesBack) {
    // The last answer is proper JSON but carries another id than the record that was sent, so it
    // does not count as a confirmation.
    const std::pair<Fault, const char*> answers[] = {{Fault::Fail, nullptr},
                                                     {Fault::Garbage, nullptr},
                                                     {Fault::Truncate, nullptr},
                                                     {Fault::None, R"({"_id": "x"})"}};
    for (const auto& [fault, body] : answers) {
        SCOPED_TRACE(body ? body : "a fault");
        if (body) console.reply("/api/object_sync", body);
        console.set_fault("/api/object_sync", fault);
        const std::size_t sent = console.requests("/api/object_sync").size();
        open_sheet("door", "Look");
        // The notice of the previous round must be gone, or the check below would pass without a
        // new one.
        EXPECT_FALSE(shows("could not be stored"));
        press(row("use_hidden_icon"));
        EXPECT_TRUE(comes_to_show("The change could not be stored on the console."));
        // Exactly one more request: the refused edit is reported and not sent again.
        EXPECT_EQ(console.requests("/api/object_sync").size(), sent + 1);

        click_text("Basic");
        press("on_property_remove");
        press("on_remove_confirmed");
        // The removal is shown at once and taken back when the refusal arrives, so the record has
        // to become active again.
        ASSERT_TRUE(editor->run_until([&] { return door().active; }));
        editor->settle();
        EXPECT_TRUE(editor->marker("door"));
    }
}

TEST_F(PropertySheet, EditsStillOnTheirWayWhenTheAuthorLeavesReachTheProject) {
    open_sheet("door", "Look");
    // Keeps the answers pending, so that both edits are still on their way when the author leaves
    // the project.
    console.set_fault("/api/object_sync", Fault::Stall);
    press(row("use_hidden_icon"));
    press(row("size"), 0.75f);
    // Copied now, because the link may no longer be loaded once the project list is shown.
    const float size = door().size;
    press("on_property_close");
    editor->press(Key::Escape);
    ASSERT_TRUE(reaches("home_grid_editor"));

    console.set_fault("/api/object_sync", Fault::None);
    const auto door_in_project = [&] { return console.bundle("project1")["data"]["links"].at(0); };
    ASSERT_TRUE(editor->run_until([&] { return door_in_project().value("size", 0.0) == size; }));
    EXPECT_EQ(door_in_project()["use_hidden_icon"], true);
    // The id must be that of the project in which the edit was made, although the editor has left
    // it by the time the requests are answered.
    for (const Received& sent : console.requests("/api/object_sync")) EXPECT_EQ(sent.field("project_id"), "project1");
}

TEST_F(PropertySheet, AConvertedMarkerGoesOnlyOnceItsReplacementIsStored) {
    const auto convert_to_action = [&] {
        open_sheet("note");
        press("on_property_convert");
        // The button to confirm appears only after a target type has been chosen.
        EXPECT_FALSE(scenes::find("on_convert_confirmed"));
        click_text("Action");
        press("on_convert_confirmed");
    };
    const auto& actions = DataManager::get_instance().actions;

    console.set_fault("/api/object_sync", Fault::Fail);
    convert_to_action();
    ASSERT_TRUE(editor->run_until([&] { return contains(editor->log(), "was not converted"); }));
    // With the replacement refused, the hotspot stays as it was and no half-made action is left in
    // the list.
    EXPECT_TRUE(note().active && editor->marker("note") && actions.empty());

    console.set_fault("/api/object_sync", Fault::None);
    convert_to_action();
    // The hotspot is retired as the last step, so waiting for this leaves the action already
    // stored.
    ASSERT_TRUE(stored("Hotspot", "active", false));
    EXPECT_TRUE(stored("Action", "label", "Note"));
    editor->settle();
    EXPECT_FALSE(editor->marker("note"));
    // The replacement is a record with an id of its own, under which its marker is found.
    EXPECT_TRUE(editor->marker(actions.at(0)->_id));
}

/// Records that hold what an edit must leave as it is: colours with alpha, numbers that a float does not hold, keys
/// that the player does not know, and a hotspot in two languages.
class WriteBack : public PropertySheet {
protected:
    /// The link's values that no edit of another field may change.
    static const std::vector<std::pair<std::string, Json>>& gate_values() {
        // One list serves both to build the link and to check it. Stored as a float, 42.1 would
        // come back as about 42.0999985. An alpha of 0.5 is 127.5 of 255, so a trip through a byte
        // would turn it into about 0.498 or 0.502.
        static const std::vector<std::pair<std::string, Json>> values = {{"use_label", false},
                                                                         {"background_color", "rgba(0,0,0,0.8)"},
                                                                         {"label_color", "rgba(128,64,200,0.5)"},
                                                                         {"offset_x_ratio", 42.1},
                                                                         {"offset_y_ratio", 48.02082824707031},
                                                                         {"show_start", 1.1},
                                                                         {"polygon_x", {1.5, 2.25}},
                                                                         {"use_show_after_opened_all", true},
                                                                         {"sticker", {{"shape", "star"}}}};
        return values;
    }

    void add_records(TestProject& project) override {
        Json gate = {{"label", "Gate"}};
        for (const auto& [key, value] : gate_values()) gate[key] = value;
        project.link("gate", "Hall", "Cellar", {60, 50}, gate);
        project.marker("hotspots", "sign", "Hall", {30, 60},
                       {{"label", "Welcome"}, {"text", "Welcome to the hall"}, {"marker_type", "text"}});
        // The hotspot's own texts are English, and these records hold the French ones for the same
        // two fields.
        project.add("translations", {{"hotspot", "sign"}, {"key", "label"}, {"language", "fr"}, {"text", "Bienvenue"}});
        project.add("translations",
                    {{"hotspot", "sign"}, {"key", "text"}, {"language", "fr"}, {"text", "Bienvenue dans le hall"}});

        project.marker("hotspots", "board", "Hall", {70, 60}, {{"label", "Board"}});
        project.add("inputs", {{"_id", "switch"}, {"media", "Hall"}});
        // The numbered keys are gathered into lists when the record is read: four icons and one
        // sound. The parent and the input each gain an entry for this hotspot as well, which gives
        // the save test four lists to watch.
        project.marker("hotspots", "inner", "Hall", {50, 60},
                       {{"parent_hotspot", "sign"},
                        {"relative_input", "switch"},
                        {"icon0", "photo1"},
                        {"icon1", "photo2"},
                        {"icon2", "photo3"},
                        {"icon3", "photo4"},
                        {"audio0", "photo5"}});
    }

    /// A project in two languages asks for one first.
    void open() override { open_project("Test project", "English"); }

    // The fixture's first link comes before this one, so it is found by id and not by position.
    // The id must exist, as the result is dereferenced without a check.
    static PelloraLink& gate() {
        return **std::ranges::find(DataManager::get_instance().links, "gate", &PelloraLink::_id);
    }
    static PelloraHotspot& hotspot(const std::string& id) { return *DataManager::get_instance().find_hotspot(id); }

    // Runs unchanged against both kinds of console. The request must therefore carry the full
    // record, because a console that replaces drops every key that was not sent.
    void toggle_changes_only_that_field() {
        const Json before = in_console("links", "gate");
        open_sheet("gate", "Look");
        press(row("use_hidden_icon"));
        ASSERT_TRUE(stored("Link", "use_hidden_icon", true));
        const Json after = in_console("links", "gate");
        // A lost key reads as null here, so it shows up as a plain mismatch with the key's name.
        for (const auto& [key, value] : gate_values()) EXPECT_EQ(after.value(key, Json()), value) << key;
        // Keys that the link never had, which the player has defaults for.
        for (const char* key : {"polygon_color", "offset_z"}) EXPECT_FALSE(after.contains(key)) << key;
        expect_only_changed(before, after, {"use_hidden_icon"});
        // The request is checked by itself, because a console that merges would hide a key that
        // was left out. `class_type` is the one addition and is taken off before the comparison.
        Json sent = Json::parse(console.requests("/api/object_sync").back().field("json_object"));
        EXPECT_EQ(sent["class_type"], "PelloraLinkReader");
        sent.erase("class_type");
        expect_only_changed(before, sent, {"use_hidden_icon"});

        // A colour that the author sets keeps its alpha.
        press(row("label_color"));
        press("on_property_color_green", 0.02f);
        press("on_color_manager_close");
        ASSERT_TRUE(
            editor->run_until([&] { return in_console("links", "gate")["label_color"] != before["label_color"]; }));
        // Red, blue and alpha must be exactly as they were. Only the green part is open, as it
        // depends on where the slider was hit.
        EXPECT_THAT(in_console("links", "gate")["label_color"].get<std::string>(),
                    testing::MatchesRegex(R"(rgba\(128,[0-9]+,200,0\.5\))"));
        expect_only_changed(before, in_console("links", "gate"), {"use_hidden_icon", "label_color"});

        // However many edits follow, and whatever the link shows meanwhile.
        for (const bool hidden : {false, true, false}) {
            editor->settle();
            press(row("use_hidden_icon"));
            // The first toggle left the field at true, so the three presses give false, true and
            // false.
            ASSERT_TRUE(stored("Link", "use_hidden_icon", hidden));
        }
        expect_only_changed(before, in_console("links", "gate"), {"use_hidden_icon", "label_color"});
    }
};

TEST_F(WriteBack, OneToggleChangesOnlyThatFieldOnAConsoleThatMerges) {
    toggle_changes_only_that_field();
}

TEST_F(WriteBack, OneToggleChangesOnlyThatFieldOnAConsoleThatReplaces) {
    // Has to be set before the first edit, so that no record is merged on the way.
    console.replace_synced_records();
    toggle_changes_only_that_field();
}

TEST_F(WriteBack, TheOwnTextIsTheLastSavedInEveryLanguageAndAnEditInFrenchIsFrench) {
    open_sheet("sign");
    press(row("label"));
    editor->type("!\n");
    ASSERT_TRUE(stored("Hotspot", "label", "Welcome!"));
    // Each switch overwrites the text on display. The second trip shows that the first one did not
    // put an outdated or French text in place of the hotspot's own.
    for (int trip = 1; trip <= 2; ++trip) {
        choose_language("fr");
        EXPECT_EQ(hotspot("sign").label, "Bienvenue");
        choose_language("en");
        EXPECT_EQ(hotspot("sign").label, "Welcome!") << "trip " << trip;
    }
    // The state to compare with for the rest of the test; it already holds the edited English
    // label.
    const Json saved = in_console("hotspots", "sign");
    open_sheet("sign", "Look");
    press(row("use_hidden_icon"));
    ASSERT_TRUE(stored("Hotspot", "use_hidden_icon", true));
    expect_only_changed(saved, in_console("hotspots", "sign"), {"use_hidden_icon"});

    // While French is shown, a toggle sends no French, and a text that the author edits is the French one.
    choose_language("fr");
    // Counted before the two edits, so that exactly their answers are awaited below.
    const std::size_t before = syncs();
    open_sheet("sign", "Look");
    press(row("use_hidden_icon"));
    click_text("Basic");
    press(row("label"));
    editor->type("s\n");
    answered(before, 2);
    // The console's hotspot must still hold the English texts, although French was shown during
    // both edits.
    expect_only_changed(saved, in_console("hotspots", "sign"), {"use_hidden_icon"});
    EXPECT_EQ(in_console("hotspots", "sign")["use_hidden_icon"], false);
    EXPECT_EQ(hotspot("sign").label, "Bienvenues");
    // The other translated field was not edited and must not change along with the label.
    EXPECT_EQ(hotspot("sign").text, "Bienvenue dans le hall");
    choose_language("en");
    EXPECT_EQ(hotspot("sign").label, "Welcome!");
    EXPECT_EQ(hotspot("sign").text, "Welcome to the hall");
    // Switching away and back shows that the French edit was kept and not merely displayed.
    choose_language("fr");
    EXPECT_EQ(hotspot("sign").label, "Bienvenues");
}

TEST_F(WriteBack, AChangeThatTheConsoleRefusesLateIsUndoneAndToldWhereverTheAuthorIs) {
    std::mutex mutex;
    std::condition_variable changed;
    bool answer = false;
    // Holds the refusal back until the test sets `answer`, which keeps the edit pending while the
    // sheet is closed. The handler waits on another thread than the test, hence the mutex and the
    // condition variable.
    console.on("/api/object_sync", [&](const Received&) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return answer; });
        return Reply{"", 500};
    });
    const Json before = in_console("links", "gate");
    open_sheet("gate", "Look");
    press(row("use_hidden_icon"));
    EXPECT_TRUE(gate().use_hidden_icon);
    press("on_property_close");
    EXPECT_FALSE(sheet().is_opening());
    {
        // The flag changes under the lock, so the handler cannot miss it between its check and its
        // wait. The block ends before the notification, so the woken handler finds the mutex free.
        const std::lock_guard lock(mutex);
        answer = true;
    }
    changed.notify_all();

    EXPECT_TRUE(comes_to_show("The change could not be stored on the console."));
    // The toggle had taken effect at once, and the late refusal has to undo it even though the
    // sheet is gone.
    EXPECT_FALSE(gate().use_hidden_icon) << "what is shown is what is stored";
    EXPECT_EQ(in_console("links", "gate"), before);
}

TEST_F(WriteBack, ListsAreRebuiltFromTheRecordAtEverySave) {
    // The reference is kept through all the saves, so a save must update this record in place and
    // not put a new one there.
    PelloraHotspot& inner = hotspot("inner");
    const PelloraInput& input = *DataManager::get_instance().find_input("switch");
    // Icons, sounds and the input's entries must keep their number throughout. Only the children
    // of the two possible parents vary.
    const auto expect_sizes = [&](std::size_t children, std::size_t board_children) {
        EXPECT_EQ(inner.icons.size(), 4u);
        EXPECT_EQ(inner.audios.size(), 1u);
        EXPECT_EQ(hotspot("sign").children.size(), children);
        EXPECT_EQ(hotspot("board").children.size(), board_children);
        EXPECT_EQ(input.relative_inputs.size(), 1u);
    };
    expect_sizes(1, 0);
    // A save that appended to the lists would make eight icons out of four the first time and
    // twelve the second.
    for (int save = 1; save <= 2; ++save) {
        const std::size_t before = syncs();
        // Gives each save a real change to send.
        inner.use_hidden_icon = !inner.use_hidden_icon;
        inner.sync();
        answered(before, 1);
        expect_sizes(1, 0);
    }
    // The move has to take the hotspot out of the old parent's list and put it into the new one's,
    // which turns the sizes from 1 and 0 into 0 and 1.
    inner.parent_hotspot = &hotspot("board");
    inner.sync();
    ASSERT_TRUE(stored("Hotspot", "parent_hotspot", "board"));
    editor->settle();
    expect_sizes(0, 1);
    // The new parent must hold the very same object and not a copy.
    EXPECT_EQ(hotspot("board").children.at(0).get(), &inner);
}

}  // namespace
}  // namespace pellora
