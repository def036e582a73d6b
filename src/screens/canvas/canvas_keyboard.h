#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

/// A screen for typing by gaze, controller or touch. A real keyboard presses its keys too. Subclasses say what the
/// "go" key means.
class canvas_keyboard : public canvas_base {
public:
    /// The containers of the three layouts' keys.
    Handle<SceneObject> full_en, full_en_shift, full_en_special;
    /// A line for each row of keys, with single spaces between them.
    std::string raw_full_en, raw_full_en_shift, raw_full_en_special;
    /// Shows only the last character.
    bool enable_password_protection = false;
    /// Found by name in `init_ui`.
    Handle<Text> input_text, placeholder_text;
    /// What has been typed.
    std::string text;

    void on_awake() override;
    /// `init_ui`, then the base's start.
    void on_start() override;
    void on_update() override;

    virtual void keyboard_go(const std::string& typed) {}
    /// For each new key, before it is placed and named.
    virtual void init_key_object(SceneObject& key) {}

    /// Builds the keys.
    void init_ui();
    /// Presses a key: "go", "sft", "SFT", "abc", "#+=", "clr", "del", "space", or any text to append.
    void input(const std::string& key);
    void update_visual_text();

private:
    void init_inputs(const std::string& layout, SceneObject& container);
    void on_input(const SceneObject& key);
    void show_layout(const SceneObject* shown);
    void take_typed_keys();
    void update_ui();
};

/// Asks for the id under which the viewing log names the viewer.
class canvas_auth final : public canvas_keyboard {
public:
    void on_start() override;
    void keyboard_go(const std::string& typed) override;
};

}  // namespace pellora
