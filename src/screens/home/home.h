#pragma once

#include "core/screen/pellora_base.h"

namespace pellora {

class uGUIListGeneric;

/// The first page of a project. Coming here ends the music, and lets audios that play once play again.
class pellora_home : public pellora_base {
public:
    void on_start() override;

    virtual void init_ui() {}
    virtual void init_events();
};

/// A home page that shows the project's own pictures, and links to a page about it.
class pellora_home_2 final : public pellora_home {
public:
    void init_ui() override { init_template_ui(); }
    void init_events() override;

private:
    void init_template_ui();
};

/// Its scene carries a grid of the project's scenes.
class pellora_home_grid final : public pellora_base {};

/// Lists the project's folders.
class pellora_home_list final : public pellora_base {
public:
    Handle<uGUIListGeneric> list;

    void on_start() override;

private:
    void init_events();
    void update_ui();
};

}  // namespace pellora
