#include "editor/home/forge_manager.h"

#include "core/binding/json_fill.h"
#include "model/records/plain_records.h"
#include "services/network/api_manager.h"

namespace pellora {

void ForgeManager::init() {
    if (!ApiManager::get_instance().is_credential_ready()) return;
    updating = true;
    initialized = false;
    ApiManager::get_instance().post("api/forge/token", {}, [this](const std::optional<std::string>& reply) {
        log::debug("ForgeManager: api/forge/token done:");
        if (const auto token = JsonFill::create<PelloraForgeToken>(reply.value_or(""))) latest_forge_token = *token;
        fetch_jobs();
    });
}

void ForgeManager::fetch_jobs() {
    const Form form{{"class_name", "ForgeJob"}, {"criteria", "{}"}};
    ApiManager::get_instance().post("api/object_list", form, [this](const std::optional<std::string>& reply) {
        log::debug("ForgeManager: api/object_list done:");
        if (reply) take_jobs(*reply);
        updating = false;
    });
}

void ForgeManager::take_jobs(const std::string& reply) {
    const auto jobs = JsonFill::create_list<PelloraForgeJob>(reply);
    const auto readers = JsonFill::create_list<PelloraForgeJobReader>(reply);
    if (!jobs || !readers) return;
    forge_jobs = *jobs;
    for (std::size_t index = 0; index < forge_jobs.size(); ++index) (*readers)[index]->fill(*forge_jobs[index]);
    initialized = true;
}

}  // namespace pellora
