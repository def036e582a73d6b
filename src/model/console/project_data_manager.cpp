#include "model/console/project_data_manager.h"

#include <algorithm>

#include "core/binding/json_fill.h"
#include "core/config_manager.h"
#include "core/core.h"
#include "model/console/project.h"
#include "services/cache/bundle_file_manager.h"
#include "services/network/api_manager.h"
#include "services/network/cdn_signer.h"

namespace pellora {
namespace {

/// `done` gets the projects in the console's order, or nothing without a readable answer.
void fetch_list(Form form, std::function<void(std::optional<Records<PelloraProject>>)> done) {
    log::debug("ProjectData: api/project_list start ");
    ApiManager::get_instance().post("api/platform/project_list", std::move(form), [done](const auto& reply) {
        if (!reply) return done(std::nullopt);
        auto listed = JsonFill::create_list<PelloraProject>(*reply);
        if (listed) return done(std::move(*listed));
        log::warning("ProjectData: cannot read the project list: ", listed.error());
        done(std::nullopt);
    });
}

Records<PelloraProject> in_order(Records<PelloraProject> projects) {
    std::ranges::stable_sort(projects, {}, &PelloraProject::order);
    return projects;
}

/// Compares the first projects, so both lists must be `in_order`.
bool has_changed(const Records<PelloraProject>& held, const Records<PelloraProject>& listed) {
    if (held.size() != listed.size()) return true;
    if (held.empty()) return false;
    const PelloraProject &before = *held.front(), &now = *listed.front();
    return now.hash != before.hash || now.dirty || now.updatedAt != before.updatedAt;
}

}  // namespace

void ProjectDataManager::init() {
    log::debug("ProjectDataManager: init()");
    initialized = false;
    updating = true;
    const Core& core = Core::get_instance();
    ApiManager& api = ApiManager::get_instance();
    if (!core.apikey.empty()) api.set_credential(core.username, core.apikey);
    if (!api.is_credential_ready()) {
        // Without a connection there was no login, and there will be none.
        if (!core.is_no_internet_connection()) return;
        init_failed = true;
        updating = false;
        return init_offline();
    }

    fetch_list({{"device_id", core.device_id}}, while_alive(this, [this](auto listed) {
                   init_failed = !listed;
                   if (listed) {
                       init_online(std::move(*listed));
                   } else {
                       init_offline();
                   }
                   updating = false;
               }));
}

void ProjectDataManager::init_online(Records<PelloraProject> listed) {
    projects = in_order(std::move(listed));
    if (projects.empty()) {
        initialized = true;
        return;
    }
    const auto sign_icons = [this] { update_certificates(while_alive(this, [this] { initialized = true; })); };
    ConfigManager::get_instance().init(while_alive(this, sign_icons), projects.front()->hash);
}

void ProjectDataManager::init_offline() {
    log::debug("ProjectData: offline initialization start");
    BundleFileManager& stored = BundleFileManager::get_instance();
    stored.init();
    projects = in_order(stored.load_and_create_projects());
    initialized = true;
}

void ProjectDataManager::test_dirty(std::function<void(bool)> callback) {
    if (!ApiManager::get_instance().is_credential_ready()) return;
    fetch_list({}, while_alive(this, [this, callback](auto listed) {
                   if (listed) callback(has_changed(projects, in_order(std::move(*listed))));
               }));
}

void ProjectDataManager::update_certificates(std::function<void()> callback) {
    std::vector<std::string> urls;
    for (const auto& project : projects) {
        urls.push_back(Core::get_instance().replace_cdn_domain(project->app_icon));
        urls.push_back(Core::get_instance().replace_cdn_domain(project->app_icon_thumbnail));
    }
    log::debug("ProjectData: CDN signing, urls count: ", urls.size());
    CdnSigner::get_instance().update_certificates(urls, {}, std::move(callback));
}

}  // namespace pellora
