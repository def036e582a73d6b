/*
 * Asks the console for the app configuration and publishes the answer. A form built from the state
 * of Core is posted, and the reply is read by reflection into an AppConfig. Until a usable reply
 * arrives there is no configuration, so the system counts as offline and readers get the defaults.
 */
#include "core/config_manager.h"

#include "core/binding/json_fill.h"
#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "services/network/api_manager.h"

namespace pellora {
namespace {

using AppConfig = ConfigManager::AppConfig;
using AppConfigReader = ConfigManager::AppConfigReader;

Form config_form(const std::string& project_hash) {
    const Core& core = Core::get_instance();
    Form form{
        {"package_hash", core.latest_package_hash()},
        {"platform", core.platform},
        {"device_id", core.device_id},
        {"packaging_method", core.packaging_method},
    };
    // Replaces the first entry, so "package_hash" must stay first in the list above. The form then
    // carries one of the two hashes, not both.
    if (!project_hash.empty()) form.front() = {"project_hash", project_hash};
    if (core.is_editor_mode()) form.emplace_back("is_editor_mode", "True");
    return form;
}

/// The reply itself is not logged: it holds the publisher's key.
std::shared_ptr<AppConfig> read_config(const std::string& reply) {
    const auto reader = JsonFill::create<AppConfigReader>(reply);
    // Text that is not JSON fails the read, while a reply without "data" reads well but leaves it
    // null. Both must be caught before the dereference below.
    if (!reader || !(*reader)->data) {
        log::warning("ConfigManager: the reply holds no configuration");
        return nullptr;
    }
    log::debug("app_config: ", (*reader)->data->logging_api_url);
    return (*reader)->data;
}

}  // namespace

// clang-format off
REFLECT(AppConfig, Object,
        FIELD(logging_api_url), FIELD(answer_api_url), FIELD(remote_api_url), FIELD(saml_login_url),
        FIELD(saml_verify_url), FIELD(cdn_ca_path), FIELD(package_hash), FIELD(enable_event_tracking),
        FIELD(force_no_request), FIELD(force_online), FIELD(enable_eyetrack), FIELD(enable_skip_3d_model),
        FIELD(whispersync_internval), FIELD(publisher_username), FIELD(publisher_apikey));
// clang-format on
REFLECT(AppConfigReader, Object, FIELD(data));

void ConfigManager::init(std::function<void()> done, const std::string& project_hash,
                         std::chrono::milliseconds patience) {
    log::debug("ConfigManager.init");
    Form form = config_form(project_hash);
    ApiManager& api = ApiManager::get_instance();
    const bool has_console = !api.endpoint.empty();
    updating = has_console;
    app_config.reset();
    default_app_config = std::make_shared<AppConfig>();

    // With a local console `done` runs here and again after the reply, so it must bear two calls.
    // The first call sees the fresh defaults.
    if (api.is_local() && done) done();
    if (!has_console) return;
    const auto fetched = [this, done](const std::optional<std::string>& reply) {
        // Without a reply `app_config` stays null from the reset above, which keeps the system
        // offline.
        if (reply) app_config = read_config(*reply);
        // Cleared before `done` runs, so that a callback asking `in_updating` finds the fetch
        // finished.
        updating = false;
        if (done) done();
    };
    api.post("api/platform/app_config", std::move(form), fetched, patience);
}

}  // namespace pellora
