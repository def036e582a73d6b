/*
 * Carries a planned update from the console's order to the installer. on_init fetches the plan,
 * and take_checkout either records an update whose installer has already been started or looks up
 * the latest build. start_update then leads through download, check_package and take_verdict, with
 * progress noted in latest_enduser_update and synced between the steps. Replies only set flags;
 * on_update reads them, offers the update to its caller and starts the installer once
 * installation_required is set.
 */
#include "device/update_manager.h"

#include "analytics/usage_signal.h"
#include "core/binding/json_fill.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/files/file_io_local.h"
#include "device/device_services.h"
#include "engine/base/tasks.h"
#include "engine/net/crypto.h"
#include "services/cache/cache_file_manager.h"
#include "services/network/api_manager.h"

namespace pellora {
namespace {

constexpr std::size_t signature_bytes = 64, key_bytes = 32;

/// The key of the setting `update_public_key`; empty when it holds no Ed25519 public key in hexadecimal.
std::string update_key() {
    // A valid setting has 64 hexadecimal digits, which give 32 bytes.
    const auto key = crypto::from_hex(Settings::get_instance().update_public_key);
    return key && key->size() == key_bytes ? *key : std::string();
}

/// A package ends with the Ed25519 signature of all that comes before. Nothing when it may be installed.
std::optional<PackageRefusal> verify_package(const std::string& path, std::int64_t expected_size,
                                             const std::string& key) {
    using enum PackageRefusal::Kind;
    const auto package = files::read(path);
    if (!package) return PackageRefusal{Unreadable, package.error()};
    log::debug("UpdateManager: Succeeded? ", package->size(), "/", expected_size);
    // The size is compared before the signature, so a truncated download counts as WrongSize. That
    // matters because only WrongSignature makes take_verdict refuse the build from then on.
    if (std::ssize(*package) != expected_size) return PackageRefusal{WrongSize, "it is not of the announced size"};

    if (key.empty()) return PackageRefusal{NoKey, "the setting update_public_key holds no key"};
    const std::string_view bytes = *package;
    // A package of 1000 bytes splits into 936 signed bytes and 64 of signature. The minimum keeps
    // the unsigned subtraction from wrapping: with 40 bytes the signed part is empty and all 40
    // are taken as the signature.
    const std::size_t signed_size = bytes.size() - std::min(bytes.size(), signature_bytes);
    if (!crypto::ed25519_verify(key, bytes.substr(0, signed_size), bytes.substr(signed_size))) {
        return PackageRefusal{WrongSignature, "its signature is wrong"};
    }
    return std::nullopt;
}

/// Tells one build from another.
std::string identity(const PelloraTask& build) {
    // Build 7 at "a.apk" gives "7 a.apk", so a refusal does not affect a build with another count
    // or path.
    return concat(build.count, " ", build.package_path);
}

}  // namespace

void UpdateManager::on_init() {
    ApiManager& api = ApiManager::get_instance();
    if (!api.is_credential_ready()) return;
    api.post("api/enduser_device_update/checkout", {{"device_id", Core::get_instance().device_id}},
             while_alive(this, [this](const std::optional<std::string>& reply) {
                 log::debug("UpdateManager: api/enduser_device_update/checkout done");
                 if (reply && !reply->empty()) take_checkout(*reply);
             }));
}

void UpdateManager::take_checkout(const std::string& reply) {
    const auto update = JsonFill::create<PelloraEnduserDeviceUpdate>(reply);
    if (!update) return log::warning("UpdateManager: cannot read the planned update: ", update.error());
    latest_enduser_update = *update;
    if (!latest_enduser_update->checkout) return;
    // The flag was saved before the installer ran, so finding it in the fetched plan means that an
    // earlier run got that far. The version now running is recorded, and no second update begins.
    if (latest_enduser_update->installer_started) return record_verified();
    on_check_latest();
}

void UpdateManager::init_pacakge_manager() {
    pacakge_manager_initialized = DeviceServices::get_instance().has_installer();
}

void UpdateManager::on_check_latest() {
    init_pacakge_manager();
    const Core& core = Core::get_instance();
    // Self-update needs a plan, an installer, the right platform and kiosk mode.
    if (!latest_enduser_update || !pacakge_manager_initialized || !core.is_oculus_mobile() || !core.enable_kiosk)
        return;
    if (update_key().empty()) {
        // The check can run repeatedly, but the warning is given once.
        if (!std::exchange(said_off_, true))
            log::warning("UpdateManager: self-update is off, for the setting update_public_key holds no key");
        return;
    }
    log::debug("UpdateManager: init()");
    apk_path = files::Path(file_io_local::get_instance().get_sdcard_files_path()) / "downloaded.apk";

    ApiManager& api = ApiManager::get_instance();
    if (!api.is_credential_ready()) return;
    api.post("api/editor_kiosk_latest", {{"platform", core.platform}},
             while_alive(this, [this](const std::optional<std::string>& reply) {
                 log::debug("UpdateManager: api/editor_kiosk_latest done");
                 if (reply) take_latest_build(*reply);
             }));
}

void UpdateManager::take_latest_build(const std::string& reply) {
    // Cleared first, so that an unreadable reply does not leave an older build in place.
    latest_task = nullptr;
    if (!reply.empty()) {
        const auto task = JsonFill::create<PelloraTask>(reply);
        if (!task) return log::warning("UpdateManager: cannot read the latest build: ", task.error());
        latest_task = *task;
    }
    initialized = true;
    // Without this, a build with a wrong signature would be offered, downloaded and refused again
    // at each check.
    if (latest_task && refused_.contains(identity(*latest_task))) {
        latest_version_available = false;
        return log::info("UpdateManager: build ", latest_task->count, " was refused for its signature before");
    }
    latest_version_available = is_latest_version_available();
    // Also the way out when the reply names no build. The plan can be dereferenced because
    // on_check_latest does not ask for a build without one.
    if (!latest_version_available) {
        latest_enduser_update->reason = "latest_version_is_installed";
        record_verified();
    }
}

bool UpdateManager::is_latest_version_available() const {
    if (!latest_task) return false;
    const auto version_code = parse_int(Core::get_instance().bundle_version_code);
    if (!version_code) log::error("UpdateManager: the installed version code is not a number");
    // An unreadable version code counts as 0, so any build with a positive count is newer.
    const int installed = version_code.value_or(0);
    log::debug("UpdateManager: current_task_count: ", installed, " latest_task_count:", latest_task->count);
    // With 41 installed and 42 as the latest, the update is needed and signalled as "41 -> 42";
    // with 42 installed it is not.
    if (installed >= latest_task->count) return false;
    PelloraSignal::get_instance().on("previewer update required", concat(installed, " -> ", latest_task->count));
    return true;
}

void UpdateManager::on_update(const std::function<void()>& update_required) {
    // Called on every pass for as long as the flags stand, so the callback must cope with
    // repetition.
    if (initialized && latest_version_available) update_required();
    if (!installation_required) return;
    // The flags are cleared before the installer starts, so the next pass neither starts it again
    // nor offers the update once more.
    initialized = latest_version_available = installation_required = false;
    install();
}

void UpdateManager::start_update() {
    log::debug("UpdateManager: start_update()");
    if (!latest_enduser_update || !latest_task) return;
    std::error_code ignored;
    // Removes the package of an earlier attempt, so that the download starts afresh. Usually there
    // is none, hence the ignored error.
    std::filesystem::remove(apk_path, ignored);
    log::debug("apk_path: ", apk_path);
    latest_enduser_update->download_started = true;
    sync(&UpdateManager::download);
}

void UpdateManager::download() {
    // Checked again after the sync, since a new reply about the latest build may have cleared the
    // task in the meantime.
    if (!latest_task) return;
    const Core& core = Core::get_instance();
    core.cache_file_manager->download_by_large_file_manager_simple(
        core.to_cdn(latest_task->package_path), apk_path,
        while_alive(this, [this](const DownloadProgress& progress) { latest_download_progress = progress; }),
        while_alive(this, [this](const DownloadEvent& event) {
            // Any status but COMPLETED ends the attempt, though the same build may be tried again
            // later.
            if (event.status != FileDownloadStatus::COMPLETED)
                return take_verdict(PackageRefusal{PackageRefusal::Kind::NotArrived, "it did not arrive"});
            log::debug("UpdateManager: Download Completed!");
            latest_enduser_update->download_completed = true;
            sync(&UpdateManager::check_package);
        }));
}

void UpdateManager::check_package() {
    if (!latest_task) return;
    // std::bind stores copies of the path, size and key, so the worker does not touch this object
    // while it reads and verifies the package.
    tasks::run(std::bind(verify_package, apk_path, latest_task->file_size, update_key()),
               while_alive(this, [this](const std::optional<PackageRefusal>& refusal) { take_verdict(refusal); }));
}

void UpdateManager::take_verdict(const std::optional<PackageRefusal>& refusal) {
    if (!refusal) {
        // Saved before the installation is requested, because the installer may replace this
        // application before anything more can be written. The next on_init finds the flag and
        // records the result.
        latest_enduser_update->installer_started = true;
        return sync(&UpdateManager::require_installation);
    }
    log::error("UpdateManager: the package is not installed: ", refusal->why);
    // Another download would bring the same bytes.
    if (refusal->kind == PackageRefusal::Kind::WrongSignature && latest_task) refused_.insert(identity(*latest_task));
    // Withdraws the offer, so on_update stays quiet until another check succeeds.
    initialized = latest_version_available = false;
    EventManager::get_instance().execute("on_home");
}

bool UpdateManager::install() {
    log::info("UpdateManager: install started!");
    const auto started = DeviceServices::get_instance().install_package(apk_path, Core::get_instance().packaged_app_id);
    if (!started) log::error("UpdateManager: app not found: ", started.error());
    // True means that the installer was started, not that it has finished.
    return static_cast<bool>(started);
}

void UpdateManager::record_verified() {
    // Here verified refers to the version found running, not to the signature of a package.
    latest_enduser_update->verified = true;
    latest_enduser_update->build_version_after = Core::get_instance().bundle_version_code;
    sync();
}

void UpdateManager::sync(void (UpdateManager::*next)()) {
    latest_enduser_update->sync(while_alive(this, [this, next](PelloraEnduserDeviceUpdate&) {
        // The next step waits for the sync to call back, so progress is handed over before the
        // work goes on. A null next ends the chain, as in record_verified.
        if (next) (this->*next)();
    }));
}

}  // namespace pellora
