#pragma once

#include <set>

#include "core/prelude.h"
#include "model/records/plain_records.h"
#include "services/cache/download.h"

namespace pellora {

/// Why a downloaded package is not installed: the log says `why`, and what comes next depends on `kind`.
struct PackageRefusal {
    enum class Kind { NotArrived, Unreadable, WrongSize, NoKey, WrongSignature };
    Kind kind;
    std::string why;
};

/// The kiosk's self-update. Each step is recorded on the console, and only a package that is signed with the key of
/// the setting `update_public_key` reaches the installer. Without that key no build is asked for, and a package
/// refused for its signature is not downloaded again while the program runs.
class UpdateManager : public Object {
public:
    static UpdateManager& get_instance() { return singleton<UpdateManager>(); }

    /// Asks whether an update of this device is planned and, if so, for the latest build. Needs console credentials.
    void on_init();
    /// Each frame: runs `update_required` while a newer build waits, and installs one that has arrived.
    void on_update(const std::function<void()>& update_required);
    /// Downloads and checks the latest build. A bad package leads home.
    void start_update();

    void on_check_latest();
    /// When it is, that is also sent as a usage signal.
    bool is_latest_version_available() const;
    void init_pacakge_manager();
    bool install();

    std::shared_ptr<PelloraEnduserDeviceUpdate> latest_enduser_update;
    std::shared_ptr<PelloraTask> latest_task;
    /// The latest build has been asked for and the console has answered.
    bool initialized = false;
    bool latest_version_available = false;
    /// The package is complete and verified.
    bool installation_required = false;
    bool pacakge_manager_initialized = false;
    std::string apk_path;
    DownloadProgress latest_download_progress;

private:
    void take_checkout(const std::string& reply);
    void take_latest_build(const std::string& reply);
    void download();
    void check_package();
    void take_verdict(const std::optional<PackageRefusal>& refusal);
    void require_installation() { installation_required = true; }
    void record_verified();
    /// Sends the update record to the console, then takes the next step.
    void sync(void (UpdateManager::*next)() = nullptr);

    /// That there is no key has been logged.
    bool said_off_ = false;
    /// The builds whose packages had a wrong signature.
    std::set<std::string> refused_;
};

}  // namespace pellora
