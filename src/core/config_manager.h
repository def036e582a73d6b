#pragma once

#include "core/prelude.h"
#include "engine/net/http.h"

namespace pellora {

/// Holds the app configuration from the console. The system is offline exactly while there is none.
class ConfigManager : public Object {
public:
    struct AppConfig : Object {
        std::string logging_api_url, answer_api_url, remote_api_url, saml_login_url, saml_verify_url;
        /// The console path that signs CDN URLs.
        std::string cdn_ca_path;
        std::string package_hash;
        bool enable_event_tracking = false, force_no_request = false, force_online = false, enable_eyetrack = false;
        /// Arms the editor's project-change check.
        bool enable_skip_3d_model = false;
        /// Minutes between those checks.
        int whispersync_internval = 3600000;
        std::string publisher_username, publisher_apikey;
    };
    struct AppConfigReader : Object {
        std::shared_ptr<AppConfig> data;
    };

    static ConfigManager& get_instance() { return singleton<ConfigManager>(); }

    std::shared_ptr<AppConfig> app_config, default_app_config;
    bool updating = false;

    /// Fetches the configuration of a project, or without a hash that of the package. `done` runs after any reply or
    /// failure, which comes once the console has sent nothing for `patience`; with a local console it also runs at
    /// once.
    void init(std::function<void()> done = {}, const std::string& project_hash = {},
              std::chrono::milliseconds patience = http::default_patience);
    void reset() { app_config.reset(); }
    bool offline() const { return !app_config; }
    bool in_updating() const { return updating; }
    /// The defaults while offline; null before the first fetch.
    std::shared_ptr<AppConfig> get_app_config() const { return app_config ? app_config : default_app_config; }
};

}  // namespace pellora
