#include "editor/home/login_screens.h"

#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "services/network/api_manager.h"

namespace pellora {
namespace {

void log_skipping(std::string_view step) {
    const bool offline = Core::get_instance().is_no_internet_connection();
    log::debug("is_no_internet_connection: ", offline ? "" : "pure package app (no authenticate), ", "skipping ", step,
               " input");
}

std::string explain(const std::string& error) {
    if (error.empty()) return {};
    return error == "apikey.server_error" ? "The console did not answer. Please try again."
                                          : "That user name or password was not accepted.";
}

}  // namespace

bool is_login_required() {
    const Core& core = Core::get_instance();
    return !core.is_no_internet_connection() && (core.enable_editor_mode || core.enable_user_authentication);
}

void canvas_editor_username::on_start() {
    if (!is_login_required()) {
        canvas_base::on_start();
        log_skipping("username");
        loading_start();
        return PelloraBranding::on_next_branding();
    }
    canvas_keyboard::on_start();
    if (error_text) error_text->text = explain(std::exchange(ApiManager::PelloraApikey::last_error, {}));
    check_and_go();
}

void canvas_editor_username::keyboard_go(const std::string& typed) {
    if (in_loading) return;
    Core::get_instance().username = typed;
    check_and_go();
}

void canvas_editor_username::check_and_go() {
    in_loading = !Core::get_instance().username.empty();
    if (!in_loading) return;
    Core::get_instance().save_storable();
    PelloraBranding::on_next_branding();
}

void canvas_editor_password::on_start() {
    if (!is_login_required()) {
        log_skipping("passowrd");
        return next();
    }
    canvas_keyboard::on_start();
    check_and_go();
}

void canvas_editor_password::keyboard_go(const std::string& typed) {
    if (in_loading) return;
    Core::get_instance().password = typed;
    check_and_go();
}

void canvas_editor_password::check_and_go() {
    const Core& core = Core::get_instance();
    if (!core.apikey.empty()) return next();
    if (core.password.empty()) return;
    loading_start();
    ApiManager::get_instance().get_credential_with_password(
        core.username, core.password, while_alive(this, [this](const std::string& key) { on_accepted(key); }),
        [screen = Handle(this)](const std::string&) {
            // Also when the screen has been left: it would send the same password again.
            Core::get_instance().password.clear();
            if (screen) screen->on_rejected();
        });
}

void canvas_editor_password::on_accepted(const std::string& apikey) {
    log::debug("apikey.success: ");
    Core::get_instance().apikey = apikey;
    next();
}

void canvas_editor_password::on_rejected() {
    Core& core = Core::get_instance();
    core.username.clear();
    core.save_storable();
    // Not by "on_back": in a headset these screens are part of the player, where that event leads home.
    if (PelloraBranding::active_branding) PelloraBranding::active_branding->back();
}

void canvas_editor_password::next() {
    loading_start();
    Core::get_instance().save_storable();
    PelloraBranding::on_next_branding();
}

}  // namespace pellora
