#include "support/console/stand_in_console.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/net/crypto.h"

namespace pellora {
namespace {

using namespace engine;

const std::map<std::string, std::string> lists_by_class{{"File", "files"},   {"Hotspot", "hotspots"},
                                                        {"Link", "links"},   {"Action", "actions"},
                                                        {"Media", "medias"}, {"Mesh", "meshes"}};

/// Empty for a key that is missing or null.
std::string text(const Json& record, const std::string& key) {
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : "";
}

bool is_login(const std::string& user, const std::string& key) {
    return (user == StandInConsole::username && key == StandInConsole::apikey) ||
           (user == StandInConsole::publisher_username && key == StandInConsole::publisher_apikey);
}

bool is_encoded(const std::string& body) {
    return body.ends_with('&') && std::ranges::all_of(body, [](char c) { return c > ' ' && c <= '~'; });
}

}  // namespace

StandInConsole::StandInConsole(int port) : LoopbackServer({.port = port}) {
    app_config_ = {{"logging_api_url", url("/log")},
                   {"answer_api_url", url("/answer")},
                   {"cdn_ca_path", "api/cdn/sign"},
                   {"package_hash", "stand-in-package"},
                   {"publisher_username", publisher_username},
                   {"publisher_apikey", publisher_apikey}};
    reply("/version", "1");
    reply("/collect", "");
    route_console();
    for (const auto& [path, class_type] :
         {std::pair{"/log", "LogStorage"}, {"/api/platform/incident_report", "Incident"}}) {
        route(path, [expected = std::string(class_type)](const Received& request) {
            expect(request.header("Content-Type") == "application/json", "not sent as JSON");
            expect(request.json().at("class_type") == expected, "not a " + expected);
            return Reply{"{}"};
        });
    }
    route("/answer", &StandInConsole::take_answer);
    route("/cdn/", &StandInConsole::serve_file);
    route("/identity", &StandInConsole::give_credentials);
    route("/storage/", &StandInConsole::take_upload);
}

void StandInConsole::route_console() {
    using enum Login;
    const auto call = [this](Endpoint endpoint) { return std::bind_front(endpoint, this); };
    const auto say = [](std::string body) { return [body](const Received&) { return Reply{body}; }; };

    route_form("/api/apikey/get", {"password"}, NotNeeded, call(&StandInConsole::log_in));
    route_form("/api/platform/app_config", {"platform", "device_id", "packaging_method"}, NotNeeded,
               [this](const Received&) {
                   return json_reply({{"data", app_config_}});
               });
    route_form("/api/cdn/sign", {"platform", "urls_text"}, NotNeeded, call(&StandInConsole::sign_urls));
    route_form("/api/signal", {"category", "platform", "device_id", "track_required", "track_properties"}, NotNeeded,
               say("{}"));

    route_form("/api/platform/project_list", {}, Needed, call(&StandInConsole::list_projects));
    route_form("/api/bundle/get_latest", {"project_id", "project_user_id"}, Needed, [this](const Received& request) {
        const Json latest = bundle(request.field("project_id"));
        expect(!latest.is_null(), "no such project");
        return json_reply(latest);
    });
    route_form("/api/project_file_list", {"project_id"}, Needed, [this](const Received& request) {
        return json_reply(bundle(request.field("project_id")).at("data").at("files"));
    });
    route_form("/api/object_sync", {"class_name", "json_object", "save_options"}, Needed,
               call(&StandInConsole::sync_record));
    route_form("/api/object_list", {"class_name", "criteria"}, Needed, say("[]"));
    route_form("/api/forge/token", {}, Needed, say("{}"));

    route_form("/api/enduser_device/state", {"device_id", "state_json_string"}, NotNeeded, say("{}"));
    route_form("/api/enduser_device_update/checkout", {"device_id"}, NotNeeded, say(""));
    route_form("/api/editor_kiosk_latest", {"platform"}, Needed, say(""));
}

void StandInConsole::route(const std::string& path, Handler handler) {
    on(path, [this, handler](const Received& request) {
        const std::lock_guard lock(mutex_);
        try {
            return handler(request);
        } catch (const std::exception& fault) {
            return Reply{complaints_.emplace_back(concat(request.path, ": ", fault.what())), 400};
        }
    });
}

void StandInConsole::route(const std::string& path, Endpoint endpoint) {
    route(path, std::bind_front(endpoint, this));
}

void StandInConsole::route_form(const std::string& path, std::vector<std::string> keys, Login login, Handler handler) {
    keys.emplace_back("username");
    route(path, [=](const Received& request) {
        expect(is_encoded(request.body), "the form is not encoded");
        for (const std::string& key : keys) expect(std::ranges::count(request.keys(), key) == 1, "wants one " + key);
        for (const auto& [key, value] : request.fields) {
            const bool holds_json = contains(key, "json") || key == "track_properties" || key == "save_options";
            expect(!holds_json || Json::accept(value), key + " is no JSON");
        }
        expect(login == Login::NotNeeded || is_login(request.field("username"), request.field("apikey")),
               "not logged in");
        return handler(request);
    });
}

void StandInConsole::expect(bool condition, const std::string& complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

StandInConsole::Settings StandInConsole::settings_for(const std::string& origin, Settings more) {
    more.insert(more.begin(), {{"console_url", origin + "/"},
                               {"cdn_url", origin + "/cdn"},
                               {"storage_url", origin + "/storage"},
                               {"identity_url", origin + "/identity"},
                               {"identity_pool", identity_pool},
                               {"bucket", bucket},
                               {"log_bucket", log_bucket},
                               {"analytics_url", origin},
                               {"analytics_property", "UA-00000000-1"},
                               {"internal_analytics_property", "UA-00000000-2"}});
    return more;
}

void StandInConsole::configure(const Json& keys) {
    const std::lock_guard lock(mutex_);
    app_config_.update(keys);
}

Reply StandInConsole::log_in(const Received& request) {
    if (request.field("username") != username) return json_reply({{"error", "apikey.email_not_found"}});
    if (request.field("password") != password) return json_reply({{"error", "apikey.wrong_password"}});
    return json_reply({{"apikey", apikey}});
}

void StandInConsole::host_files(Json& bundle, const Media& media, bool streaming) {
    for (Json& file : bundle["data"]["files"]) {
        const auto content = media.find(text(file, "hash") + text(file, "extension"));
        if (content == media.end()) continue;
        const std::string name = concat(bucket, "/content/", content->first);
        put_object(name, content->second);
        file["contents_path"] = url("/storage/" + name);
        if (text(file, "element") == "image") file["thumbnail_path"] = file["contents_path"];
        file["size"] = content->second.size();
        // The console streams what it hosts, and lets the viewer choose to download it.
        if (streaming) file["streaming"] = true, file["download"] = false;
    }
}

void StandInConsole::add_project(Json bundle, const Media& media) {
    host_files(bundle, media, false);
    // The editor finds the bundle by the project record, and sends the header's id with what it syncs.
    Json& project = bundle["data"]["project"];
    const std::lock_guard lock(mutex_);
    std::string id = text(project, "_id");
    while (id.empty() || !this->bundle(id).is_null()) id = concat("project", next_id_++);
    if (id != text(project, "_id") || text(project, "hash").empty()) project["hash"] = id;
    project["_id"] = id;
    bundle["project"] = id;
    bundles_.push_back(std::move(bundle));
}

Result<> StandInConsole::add_package(const std::filesystem::path& folder) {
    const auto bundle_text = files::read(folder / "bundle.txt");
    if (!bundle_text) return Error{bundle_text.error()};
    Json bundle = Json::parse(*bundle_text, nullptr, false);
    if (!bundle.is_object()) return Error{concat(folder.string(), " holds no bundle")};

    Media media;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (auto bytes = files::read(entry.path())) media[entry.path().filename()] = std::move(*bytes);
    }
    add_project(std::move(bundle), media);
    return {};
}

Json StandInConsole::bundle(const std::string& project_id) const {
    const std::lock_guard lock(mutex_);
    const auto found =
        std::ranges::find(bundles_, project_id, [](const Json& bundle) { return text(bundle, "project"); });
    return found == bundles_.end() ? Json() : *found;
}

Reply StandInConsole::list_projects(const Received&) {
    Json projects = Json::array();
    for (const Json& bundle : bundles_) projects.push_back(bundle["data"]["project"]);
    return json_reply(projects);
}

Reply StandInConsole::sync_record(const Received& request) {
    const std::string class_name = request.field("class_name");
    Json record = Json::parse(request.field("json_object"));
    record.erase("class_type");
    if (text(record, "_id").empty()) complete_new_record(record, class_name);
    const std::string id = text(record, "_id");

    const auto list_name = lists_by_class.find(class_name);
    for (Json& bundle : bundles_) {
        if (list_name == lists_by_class.end() || bundle["project"] != request.field("project_id")) continue;
        Json& list = bundle["data"][list_name->second];
        auto stored =
            std::find_if(list.begin(), list.end(), [&](const Json& other) { return text(other, "_id") == id; });
        Json& kept = stored == list.end() ? list.emplace_back(Json::object()) : *stored;
        if (replaces_records_) {
            kept = record;
        } else {
            kept.update(record);
        }
        record = kept;
    }
    return json_reply(synced_[class_name][id] = record);
}

void StandInConsole::complete_new_record(Json& record, const std::string& class_name) {
    constexpr int hash_bytes = 5;
    const std::string hash = crypto::to_hex(crypto::random_bytes(hash_bytes));
    record["_id"] = concat(to_lower(class_name), format_padded(next_id_++, 4));
    record["hash"] = hash;
    if (class_name != "File") return;

    const std::string extension = files::Path(text(record, "name")).extension();
    record["extension"] = extension;
    record["contents_key"] = concat("content/", hash, extension);
    record["thumbnail_key"] = concat("thumbnail/", hash, ".jpg");
}

void StandInConsole::replace_synced_records() {
    const std::lock_guard lock(mutex_);
    replaces_records_ = true;
}

std::vector<Json> StandInConsole::synced(const std::string& class_name) const {
    const std::lock_guard lock(mutex_);
    std::vector<Json> records;
    if (!synced_.contains(class_name)) return records;
    for (const auto& [id, record] : synced_.at(class_name)) records.push_back(record);
    return records;
}

Reply StandInConsole::take_answer(const Received& request) {
    const Json answer = request.json();
    expect(answer.at("class_type") == "AnswerRequest" && answer.at("question").is_object(), "not an answer");
    if (!is_login(text(answer, "username"), text(answer, "apikey")))
        return json_reply({{"error", "answer.unauthorized"}});
    const std::string run = text(answer, "question_result_id");
    return json_reply({{"question_result", {{"_id", run.empty() ? concat("run", next_id_++) : run}}}});
}

std::vector<Json> StandInConsole::batches() const {
    return tracked("");
}

std::vector<Json> StandInConsole::tracked(const std::string& category) const {
    std::vector<Json> documents;
    for (const Received& request : requests("/log")) {
        if (Json document = request.json(); text(document, "track_category") == category) documents.push_back(document);
    }
    return documents;
}

std::vector<std::string> StandInConsole::complaints() const {
    const std::lock_guard lock(mutex_);
    return complaints_;
}

}  // namespace pellora
