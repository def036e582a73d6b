#include "services/network/api_manager.h"

#include <algorithm>

#include "core/binding/json_fill.h"
#include "core/config_manager.h"
#include "core/settings.h"
#include "engine/net/url.h"
#include "engine/reflect/reflect.h"

namespace pellora {
namespace {

constexpr const char* server_error = "apikey.server_error";

bool has_key(const Form& form, std::string_view key) {
    return std::ranges::any_of(form, [&](const auto& pair) { return pair.first == key; });
}

void encode_values(Form& form) {
    for (auto& [key, value] : form) {
        value = key == "username" || key == "password" ? url::escape_form(value) : url::escape_data(value);
    }
}

/// Without a console every post fails, and that is no news.
void log_failure(const std::string& endpoint, const std::string& error) {
    log::write(endpoint.empty() ? log::Level::Debug : log::Level::Warning, error);
}

Result<std::string> read_apikey(const std::optional<std::string>& reply) {
    ApiManager::PelloraApikey answer;
    if (!reply || !JsonFill::fill(answer, *reply)) return Error{server_error};
    if (!answer.error.empty()) {
        log::info("apikey_holder.error: ", answer.error);
        return Error{answer.error};
    }
    if (answer.apikey.empty()) return Error{server_error};
    return answer.apikey;
}

using PelloraApikey = ApiManager::PelloraApikey;
REFLECT(PelloraApikey, Object, FIELD(apikey), FIELD(error));

}  // namespace

void ApiManager::init(std::string new_endpoint) {
    log::debug("new_endpoint: ", new_endpoint);
    endpoint = std::move(new_endpoint);
}

bool ApiManager::is_local() const {
    const std::string& local = Settings::get_instance().local_console_url;
    return endpoint.empty() || endpoint == local || endpoint == local + "/";
}

bool ApiManager::is_credential_ready() const {
    return !endpoint.empty() && !username.empty() && !apikey.empty();
}

void ApiManager::set_credential(std::string new_username, std::string new_apikey) {
    username = std::move(new_username);
    apikey = std::move(new_apikey);
}

void ApiManager::get_credential_with_password(const std::string& user, const std::string& password,
                                              TextCallback on_success, TextCallback on_failure) {
    post("api/apikey/get", {{"username", user}, {"password", password}}, [=, this](const auto& reply) {
        log::debug("ProjectDataManager: api/apikey/get done");
        if (const auto key = read_apikey(reply)) {
            set_credential(user, *key);
            if (on_success) on_success(*key);
        } else {
            PelloraApikey::last_error = key.error();
            if (on_failure) on_failure(key.error());
        }
    });
}

void ApiManager::post(const std::string& path, Form form, Reply after, std::chrono::milliseconds patience) {
    if (!has_key(form, "username")) form.emplace_back("username", username);
    if (!has_key(form, "apikey") && !apikey.empty()) form.emplace_back("apikey", apikey);
    encode_values(form);

    const auto done = [this, after = std::move(after)](Result<std::string> reply) {
        if (!reply) {
            log_failure(endpoint, reply.error());
            ConfigManager::get_instance().reset();
        }
        if (after) after(reply ? std::optional(std::move(*reply)) : std::nullopt);
    };
    HttpTask::post_async(endpoint + path, form, done, patience);
}

void ApiManager::post_object(const std::string& path, const Object& object, TextCallback after) {
    const std::string json = JsonFill::instance_to_json_string(object);
    HttpTask::post_json_async(endpoint + path, json, [this, after = std::move(after)](Result<std::string> reply) {
        if (!reply) return log_failure(endpoint, reply.error());
        if (after) after(*reply);
    });
}

}  // namespace pellora
