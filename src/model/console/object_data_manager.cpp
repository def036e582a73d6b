#include "model/console/object_data_manager.h"

#include <nlohmann/json.hpp>

#include "core/binding/json_fill.h"
#include "core/config_manager.h"
#include "engine/reflect/reflect.h"
#include "model/bundle/bundle.h"
#include "services/network/api_manager.h"

namespace pellora {
namespace {

using SaveOptions = ObjectDataManager::SaveOptions;
REFLECT(SaveOptions, Object, FIELD(validateBeforeSave));

/// Each stands for the record class "Pellora" + name, and for its reader.
constexpr std::string_view console_classes[] = {
    "File", "Hotspot", "Link", "Action", "Mesh", "Media", "EnduserDeviceUpdate"};

Json to_json(const Object& record, const Json* shape) {
    Json json = shape ? *shape : JsonFill::instance_to_json(&record);
    if (json.value("_id", Json()) == "") json["_id"] = nullptr;  // the console is to give it one
    return json;
}

struct Answer {
    std::shared_ptr<Object> record;
    /// What the console holds of it now; absent when `record` is the one that was sent.
    std::optional<Json> stored;
};

/// A new record of the class of `sent`, read from the console's answer over what was sent, for an answer may leave
/// fields out. `sent` itself when there is no readable reply, or when it names no record or another one.
Answer read_reply(const std::shared_ptr<Object>& sent, const Json& sent_json, const std::optional<std::string>& reply) {
    if (!reply) return {sent};
    const Json answer = Json::parse(*reply, nullptr, false);
    const Json sent_id = sent_json.value("_id", Json());
    const bool names_record = answer.is_object() && answer.contains("_id") && !answer["_id"].is_null();
    if (!names_record ||
        (sent_id.is_string() && !sent_id.get_ref<const std::string&>().empty() && answer["_id"] != sent_id)) {
        log::warning("The console's answer is not the ", sent->type().name(), " that was sent");
        return {sent};
    }
    Json stored = sent_json;
    stored.erase("class_type");
    for (const auto& [key, value] : answer.items()) {
        if (key != "class_type") stored[key] = value;
    }
    auto saved = sent->type().create();
    if (const auto read = JsonFill::fill(*saved, stored); !read) {
        log::warning("Cannot read the console's ", sent->type().name(), ": ", read.error());
        return {sent};
    }
    return {saved, std::move(stored)};
}

}  // namespace

std::string ObjectDataManager::get_class_name(const Object& record) const {
    const std::string& type = record.type().name();
    for (const std::string_view name : console_classes) {
        if (type == concat("Pellora", name) || type == concat("Pellora", name, "Reader")) return std::string(name);
    }
    return "";
}

bool ObjectDataManager::send(std::shared_ptr<Object> record, const Json* shape, Saved callback, bool global,
                             bool use_publisher_credential, const std::optional<std::string>& project) {
    ApiManager& api = ApiManager::get_instance();
    const auto config = ConfigManager::get_instance().app_config;
    if (use_publisher_credential ? !config : !api.is_credential_ready()) return false;
    const std::string class_name = get_class_name(*record);
    if (class_name.empty()) {
        log::warning("The console stores no ", record->type().name());
        return false;
    }

    Form form;
    const auto& bundle = PelloraBundle::active_bundle;
    if (const std::string id = project.value_or(bundle ? bundle->project : ""); !global && !id.empty()) {
        form.emplace_back("project_id", id);
    }
    form.emplace_back("class_name", class_name);
    Json json = to_json(*record, shape);
    // What the console gave keeps its numbers as they were.
    form.emplace_back("json_object", shape ? JsonFill::to_exact_text(json) : JsonFill::to_text(json));
    form.emplace_back("save_options", JsonFill::instance_to_json_string(SaveOptions()));
    if (use_publisher_credential) {
        form.emplace_back("username", config->publisher_username);
        form.emplace_back("apikey", config->publisher_apikey);
    }
    log::debug("object_sync: ", class_name);
    api.post("api/object_sync", std::move(form), [record, callback, json = std::move(json)](const auto& reply) {
        const auto [saved, stored] = read_reply(record, json, reply);
        callback(saved, stored ? &*stored : nullptr);
    });
    return true;
}

}  // namespace pellora
