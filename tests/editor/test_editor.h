#pragma once

#include <set>

#include "core/core.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/data_manager.h"
#include "support/console/stand_in_console.h"
#include "support/test_player.h"

namespace pellora {

/// A console to add projects to, and the editor that is started on it.
class EditorTest : public testing::Test {
protected:
    void start() {
        const auto settings = console.settings({{"enable_editor_mode", "true"}, {"verbose", "true"}});
        editor.emplace(TestProject(), PlayerOptions{.settings = settings, .size = {1280, 720}});
    }

    [[nodiscard]] bool reaches(const std::string& scene) {
        const bool reached = editor->run_until([&] { return scenes::loaded_name() == scene; });
        editor->step(2);
        return reached;
    }

    bool shows(const std::string& text) const {
        return std::ranges::any_of(editor->visible_texts(), [&](const auto& shown) { return contains(shown, text); });
    }
    [[nodiscard]] bool comes_to_show(const std::string& text) {
        return editor->run_until([&] { return shows(text); });
    }

    void log_in(const std::string& password = StandInConsole::password) {
        editor->type(concat(StandInConsole::username, "\n"));
        ASSERT_TRUE(reaches("editor_password"));
        editor->type(password + "\n");
    }

    /// Clicks the control whose label reads so.
    void click_text(const std::string& text);

    /// From the project list; a project in several languages asks for one first.
    void open_project(const std::string& name = "Test project", const std::string& language = "") {
        ASSERT_TRUE(comes_to_show(name));
        click_text(name);
        if (!language.empty()) {
            ASSERT_TRUE(comes_to_show(language));
            click_text(language);
        }
        ASSERT_TRUE(reaches("cinema_1"));
        editor->settle();
    }

    /// As the language button does.
    void choose_language(const std::string& language) {
        Core::get_instance().language = language;
        DataManager::get_instance().apply_transations();
        editor->step(2);
    }

    /// The console's copy of a record of the project; null when it has none.
    Json in_console(const std::string& list, const std::string& id) const {
        const Json bundle = console.bundle("project1");
        for (const Json& record : bundle["data"][list]) {
            if (record.value("_id", "") == id) return record;
        }
        return nullptr;
    }

    std::size_t syncs() const { return console.requests("/api/object_sync").size(); }
    /// Waits for the answers to `count` more syncs than the `before` that had been sent.
    void answered(std::size_t before, std::size_t count) {
        ASSERT_TRUE(editor->run_until([&] { return syncs() >= before + count; }));
        editor->settle();
    }

    /// Every field of `before` but those `changed` is in `after` as it was, and nothing else is new.
    static void expect_only_changed(const Json& before, const Json& after, const std::set<std::string>& changed) {
        for (const auto& [key, value] : before.items()) {
            if (!changed.contains(key)) {
                EXPECT_EQ(after.value(key, Json()), value) << key;
            }
        }
        for (const auto& [key, value] : after.items()) {
            EXPECT_TRUE(before.contains(key) || changed.contains(key)) << key << " is new: " << value.dump();
        }
    }

    /// Waits until the console's copy of a record has that value.
    [[nodiscard]] bool stored(const std::string& class_name, const std::string& key, const Json& value) {
        return editor->run_until([&] {
            return std::ranges::any_of(console.synced(class_name),
                                       [&](const Json& record) { return record.value(key, Json()) == value; });
        });
    }

    void TearDown() override { EXPECT_THAT(console.complaints(), testing::IsEmpty()); }

    StandInConsole console;
    std::optional<TestPlayer> editor;
};

inline void EditorTest::click_text(const std::string& text) {
    editor->click_text(text);
    editor->step(2);
}

}  // namespace pellora
