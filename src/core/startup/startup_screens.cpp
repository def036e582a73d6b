#include "core/startup/startup_screens.h"

#include "core/config_manager.h"
#include "core/core.h"
#include "core/events/router.h"
#include "core/files/file_io_local.h"
#include "device/device_manager.h"
#include "engine/base/tasks.h"
#include "engine/host/host.h"
#include "model/branding/branding.h"
#include "model/branding/editor_data_manager.h"
#include "model/branding_id.h"
#include "model/bundle/bundle.h"
#include "model/files/file.h"
#include "player/scene/media.h"
#include "services/asset_bundle_manager.h"
#include "services/network/aws_utils.h"
#include "services/network/cdn_signer.h"
#include "services/network/http_task.h"
#include "vr/stereo/oberlake_device_info.h"

namespace pellora {

void pellora_awake::on_awake() {
    log::debug("pellora_awake.on_awake");
    pellora_base::on_awake();
}

void pellora_awake::on_start() {
    log::debug("pellora_awake.on_start");
    ParseUtils::get_instance().set_initialized();
    pellora_base::on_start();
    AssetBundleManager::get_instance();
    solve_bundle();
}

void pellora_awake::solve_bundle() {
    log::debug("solve_bundle : ");
    if (!PelloraBundle::cache_exist()) return copy_bundle();
    log::debug("cache_exist : ");
    step_ = Step::BundleSolved;
}

void pellora_awake::copy_bundle() {
    log::debug("copy_bundle : ");
    tasks::run([file = host::paths().package / PelloraBundle::bundle_cache_name] { return files::read(file); },
               while_alive(this, [this](Result<std::string> text) {
                   if (text && !text->empty()) core_init_required_ = PelloraBundle::replace_cache(std::move(*text));
                   step_ = Step::BundleSolved;
               }));
}

void pellora_awake::on_update() {
    pellora_base::on_update();
    if (step_ == Step::BundleSolved) configure();
    if (step_ == Step::Configured) next();
}

void pellora_awake::configure() {
    Core& core = Core::get_instance();
    if (core_init_required_) core.init();
    CdnSigner::get_instance().init(core.platform);

    step_ = core.is_editor_mode() ? Step::Configured : Step::Configuring;
    if (core.is_editor_mode()) return;
    ConfigManager::get_instance().init(while_alive(this, [this] { step_ = std::max(step_, Step::Configured); }), {},
                                       HttpTask::startup_patience);
}

void pellora_awake::next() {
    step_ = Step::Left;
    const PelloraBranding* splash = PelloraBranding::get_in_project(branding_id::splash_movie);
    log::debug("screeen branding : ", splash ? splash->_id : "");
    const bool has_movie = splash && splash->file && splash->file->element == "video";
    const bool plays_movie = has_movie && !Core::get_instance().is_editor_mode();
    Router::get_instance().nagivate(plays_movie ? "pellora_splash_movie" : "pellora_begin");
}

void pellora_begin::on_awake() {
    pellora_base::on_awake();
    const Core& core = Core::get_instance();
    const Settings& settings = Settings::get_instance();
    AWSUtils::get_instance().init(
        settings.log_identity_pool.empty() ? settings.identity_pool : settings.log_identity_pool,
        Settings::choose(core.is_development(), settings.development_log_bucket, settings.log_bucket));

    if (!core.enable_kiosk) return;
    file_io_local::get_instance().ensure_sdcard_files_path();
    if (core.is_oculus_mobile()) DeviceManager::get_instance().kiosk_only_oculus_receiver_registration();
}

void pellora_begin::on_start() {
    Core& core = Core::get_instance();
    start_routine(core.on_check_internet_connection());
    log::debug("get_external_storage_path(): ", file_io_local::get_instance().get_external_storage_path());
    log::debug("get_additional_sdcard_path(): ", file_io_local::get_instance().get_additional_sdcard_path());
    ParseUtils::get_instance().set_initialized();
    pellora_base::on_start();

    OberlakeDeviceInfo::get_instance().apply_default();
    if (core.is_android_or_ios() && !core.skip_home_enabled()) store_viewer_profile();
}

void pellora_begin::store_viewer_profile() {
    OberlakeDeviceInfo::get_instance().init();
}

void pellora_begin::on_update() {
    pellora_base::on_update();
    if (!Core::get_instance().is_internet_bootstrapped() || std::exchange(navigation_started_, true)) return;
    Router::get_instance().nagivate("pellora_begin_editor");
}

void pellora_begin_editor::on_start() {
    log::debug("ConfigManager.get_instance ().reset ()");
    if (Core::get_instance().is_editor_mode()) {
        ConfigManager::get_instance().reset();
        PelloraBundle::active_bundle.reset();
    }
    start_auth_process();
}

void pellora_begin_editor::start_auth_process() {
    const auto& steps = EditorDataManager::get_instance().editor_template_brandings;
    PelloraBranding::active_branding = steps.empty() ? nullptr : steps.front().get();
    if (steps.empty()) return PelloraMedia::start();
    steps.front()->navigate();
}

}  // namespace pellora
