#pragma once

#include "core/prelude.h"
#include "services/network/http_task.h"

namespace pellora {

/// The client of the console's API. Its callbacks run in a later frame, and each may be empty.
class ApiManager {
public:
    /// The console's answer to a login.
    struct PelloraApikey : Object {
        std::string apikey, error;
        /// Of the latest login that failed.
        static inline std::string last_error;
    };

    /// Takes the reply's text, or none when the post failed.
    using Reply = std::function<void(const std::optional<std::string>&)>;
    using TextCallback = std::function<void(const std::string&)>;

    static ApiManager& get_instance() { return singleton<ApiManager>(); }

    void init(std::string new_endpoint);
    /// Whether there is no console, or it is the one of local development.
    bool is_local() const;
    bool is_credential_ready() const;
    void set_credential(std::string new_username, std::string new_apikey);

    /// Exchanges a password for an API key, which is stored and handed to `on_success`. `on_failure` gets the
    /// console's error text, or "apikey.server_error".
    void get_credential_with_password(const std::string& user, const std::string& password, TextCallback on_success,
                                      TextCallback on_failure);

    /// Pass the values as they are, JSON texts too: each is encoded here, once. "username" and "apikey" are added
    /// unless the form has them. A failure makes the system offline.
    void post(const std::string& path, Form form, Reply after = {},
              std::chrono::milliseconds patience = http::default_patience);
    /// Posts the object as JSON, without credentials. A failure is only logged.
    void post_object(const std::string& path, const Object& object, TextCallback after = {});

    /// Ends in "/"; empty when there is no console.
    std::string endpoint;
    std::string username, apikey;
};

}  // namespace pellora
