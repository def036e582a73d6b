#pragma once

#include <filesystem>
#include <mutex>

#include "engine/base/result.h"
#include "support/console/loopback_server.h"

namespace pellora {

/// Everything that the player talks to, on one loopback port:
///
///     /version, /api/...    the console; "/api/cdn/sign" signs URLs
///     /log, /answer         viewing logs and tracking records; quiz answers
///     /collect              page views
///     /identity, /storage   the identity pool and object storage
///     /cdn/KEY              the objects of `bucket`
///
/// It checks what it is sent, and notes what is wrong in `complaints`. `reply` and `on` replace any of its answers.
///
///     StandInConsole console;
///     TestPlayer player(project, {.settings = console.settings()});
class StandInConsole : public LoopbackServer {
public:
    using Settings = std::vector<std::pair<std::string, std::string>>;
    /// By hash + extension, as `TestProject` holds them.
    using Media = std::map<std::string, std::string>;

    static constexpr const char *username = "demo", *password = "panorama", *apikey = "demo-api-key";
    static constexpr const char *publisher_username = "publisher", *publisher_apikey = "publisher-api-key";
    static constexpr const char *bucket = "files", *log_bucket = "logs";
    static constexpr const char* identity_pool = "us-east-1:00000000-0000-4000-8000-000000000000";

    explicit StandInConsole(int port = 0);
    ~StandInConsole() override { stop(); }

    /// What points a player here, followed by `more`.
    Settings settings(Settings more = {}) const { return settings_for(url(""), std::move(more)); }
    static Settings settings_for(const std::string& origin, Settings more = {});

    /// Adds to or replaces keys of the app configuration.
    void configure(const Json& keys);
    /// From now on the CDN refuses unsigned URLs too, not only wrongly signed ones.
    void require_signatures();

    // Projects

    /// Stores the media and gives the bundle's file records their addresses. With `streaming` it marks them so too.
    void host_files(Json& bundle, const Media& media, bool streaming = true);
    /// Lists a project for the editor. Synced records change the copy kept here.
    void add_project(Json bundle, const Media& media = {});
    /// The same from a package folder.
    engine::Result<> add_package(const std::filesystem::path& folder);
    /// The project's bundle as it would be fetched now; null when there is none.
    Json bundle(const std::string& project_id) const;
    /// The records of a class ("Hotspot", "File", ...) that were synced, each as it is now.
    std::vector<Json> synced(const std::string& class_name) const;
    /// From now on a synced record takes the place of the one kept, as a console may do, rather than being merged
    /// into it: what it leaves out is lost.
    void replace_synced_records();

    // Object storage; names are a bucket, "/" and a key.

    void put_object(const std::string& name, std::string bytes);
    /// Those whose names begin so.
    std::map<std::string, std::string> objects(const std::string& prefix) const;

    // What it was sent

    /// The viewing-log batches, and the tracking records of a category.
    std::vector<Json> batches() const;
    std::vector<Json> tracked(const std::string& category) const;
    std::vector<std::string> complaints() const;

private:
    using Endpoint = Reply (StandInConsole::*)(const Received&);
    enum class Login { NotNeeded, Needed };

    /// Endpoints run one at a time, and answer with a complaint when they throw.
    void route(const std::string& path, Handler handler);
    void route(const std::string& path, Endpoint endpoint);
    void route_form(const std::string& path, std::vector<std::string> keys, Login login, Handler handler);
    void route_console();
    static void expect(bool condition, const std::string& complaint);
    static Reply json_reply(const Json& document) { return {document.dump()}; }

    Reply log_in(const Received& request);
    Reply list_projects(const Received& request);
    Reply sync_record(const Received& request);
    void complete_new_record(Json& record, const std::string& class_name);
    Reply take_answer(const Received& request);
    Reply sign_urls(const Received& request);
    Reply serve_file(const Received& request);
    Reply give_credentials(const Received& request);
    Reply take_upload(const Received& request);

    mutable std::recursive_mutex mutex_;
    Json app_config_;
    std::vector<Json> bundles_;
    /// By class, then by id.
    std::map<std::string, std::map<std::string, Json>> synced_;
    std::map<std::string, std::string> objects_;
    std::vector<std::string> complaints_;
    bool signatures_required_ = false;
    bool replaces_records_ = false;
    int next_id_ = 1;
};

}  // namespace pellora
