#pragma once

#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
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

    /// From the project list.
    void open_project(const std::string& name = "Test project") {
        ASSERT_TRUE(comes_to_show(name));
        click_text(name);
        ASSERT_TRUE(reaches("cinema_1"));
        editor->settle();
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
