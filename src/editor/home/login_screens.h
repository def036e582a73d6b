#pragma once

#include "screens/canvas/canvas_keyboard.h"

// The two steps that exchange a user name and a password for an API key. What is already stored is not asked for.
namespace pellora {

/// False without a connection, and in a packaged app that authenticates nobody: both screens then pass by themselves.
bool is_login_required();

class canvas_editor_username final : public canvas_keyboard {
public:
    /// Says why the last login failed.
    Handle<Text> error_text;

    void on_start() override;
    void keyboard_go(const std::string& typed) override;

private:
    void check_and_go();
};

class canvas_editor_password final : public canvas_keyboard {
public:
    void on_start() override;
    void keyboard_go(const std::string& typed) override;

private:
    void check_and_go();
    void on_accepted(const std::string& apikey);
    void on_rejected();
    void next();
};

}  // namespace pellora
