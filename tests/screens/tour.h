/*
 * Builds small projects and wraps clicks, scene changes and lookups by name for the screen tests.
 * The functions that change a project take it by value and return the result, so calls can be
 * nested. Those that act on the player step three frames afterwards, so that a check can follow at
 * once.
 */
#pragma once

#include "core/events/router.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/branding_id.h"
#include "screens/widgets/ugui_extension.h"
#include "support/test_player.h"

/// What the tests of the screens share.
namespace pellora::tour {

/// The rows of "Levels/PelloraTemplateLevel".
enum TemplateId {
    home = 1,
    home_with_pictures = 2,
    gyro_choice = 3,
    dual_view_choice = 4,
    instructions = 5,
    network_question = 6,
    home_with_options = 7,
    folder_list = 8,
    download = 9,
    grid = 10,
    ring_in_player = 14,
    ring = 15,
    download_or_stream = 16,
    sign_in = 18,
    waiting = 20,
};

/// Scenes "Room 1", "Room 2", ..., of which the first is red and the others green.
inline TestProject rooms(int count) {
    TestProject project;
    for (int number = 1; number <= count; ++number) {
        project.scene(concat("Room ", number), number == 1 ? Color::red : Color::green);
    }
    return project;
}

inline TestProject with_home(TestProject project, TemplateId id) {
    return project.setting(branding_id::home_template, {{"template_level_id", id}});
}

inline TestProject with_step(TestProject project, TemplateId id) {
    // The plus turns the enumerator into a plain number, so sign_in gives the id "step18".
    // Different steps thus get different ids and can stand side by side in one project.
    return project.setting(branding_id::additional_template, {{"_id", concat("step", +id)}, {"template_level_id", id}});
}

inline void open(TestPlayer& player, std::string scene) {
    Router::get_instance().nagivate(std::move(scene));
    player.step(3);
}

// True as soon as an object of that name is found; whether it is covered or transparent is not
// looked at.
inline bool shows(std::string_view object) {
    return scenes::find(object) != nullptr;
}

inline std::string text_of(std::string_view object) {
    const auto* text = uGUIExtension::find<Text>(object);
    // A missing text yields a readable phrase, so a comparison fails with a clear message instead
    // of following a null pointer.
    return text ? text->text : "(no such text)";
}

/// Clicks the label that says so.
inline void click_text(TestPlayer& player, std::string_view text) {
    player.click_text(text);
    player.step(3);
}

inline void click(TestPlayer& player, std::string_view object) {
    player.click(object);
    player.step(3);
}

}  // namespace pellora::tour
