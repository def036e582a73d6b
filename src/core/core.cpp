/*
 * Builds the application's central state and starts the services around it. The constructor copies
 * the packaged settings; `init` then sets up paths, the console connection, stored preferences,
 * events and levels, and lists the local videos. Later calls work on that shared state: they check
 * the connection, work out hashes and storage addresses, and choose the scene that counts as home.
 * The console is chosen by `mode`, but the bucket and the CDN by `configuration`, so the two can
 * point to different environments.
 */
#include "core/core.h"

#include "analytics/logging_manager.h"
#include "analytics/usage_signal.h"
#include "core/events/router.h"
#include "core/files/file_finder.h"
#include "core/files/file_io_local.h"
#include "core/preferences/core_storable.h"
#include "device/device_manager.h"
#include "editor/sheet/property_manager.h"
#include "engine/assets/resources.h"
#include "engine/host/host.h"
#include "engine/net/http.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/scenes.h"
#include "engine/text/text_layout.h"
#include "model/bundle/bundle.h"
#include "model/data_manager.h"
#include "model/levels/template_level.h"
#include "player/hud/hud_manager.h"
#include "player/scene/link_level.h"
#include "player/scene/media.h"
#include "player/scene/movie.h"
#include "rtl/arabic_text_util.h"
#include "screens/menu/category_level.h"
#include "services/cache/cache_file_manager.h"
#include "services/network/api_manager.h"
#include "services/network/cdn_signer.h"
#include "vr/headset/headset_runtime.h"

namespace pellora {
namespace {

constexpr const char* video_endings = "mp4,3gp,ts,webm,mkv,flv,f4v";
/// A package's hash is that of its owner, then that of its project.
constexpr std::size_t hash_length = 10;

/// Ends in "/"; empty when there is no console.
std::string console_endpoint(bool development) {
    const Settings& settings = Settings::get_instance();
    const std::string& url = Settings::choose(development, settings.development_console_url, settings.console_url);
    // An empty address stays empty instead of becoming "/", because callers take empty to mean
    // that there is no console. The closing slash lets them append a path such as "version"
    // directly.
    return url.empty() || url.ends_with('/') ? url : url + "/";
}

std::string bucket_name(bool development) {
    const Settings& settings = Settings::get_instance();
    return Settings::choose(development, settings.development_bucket, settings.bucket);
}

std::string cdn_address(bool development) {
    const Settings& settings = Settings::get_instance();
    return Settings::choose(development, settings.development_cdn_url, settings.cdn_url);
}

// False as well when no media is active or when it has no template.
bool active_scene_has_template(int template_level_id) {
    const PelloraMedia* scene = PelloraMedia::active_media;
    return scene && scene->template_level && scene->template_level->template_level_id == template_level_id;
}

}  // namespace

// What a control can be bound to.
// clang-format off
REFLECT(Core, Object, METHOD(get_instance),
        FIELD(version_app), FIELD(platform), FIELD(username), FIELD(language), FIELD(english),
        FIELD(dual_view), FIELD(gyro), FIELD(gyro_roll_killer), FIELD(headtracking_mode), FIELD(fov),
        FIELD(use_distortion_correction), FIELD(use_sticky_screen), FIELD(audio_commentary), FIELD(authoring_mode),
        FIELD(active_player_mode), FIELD(active_movie_path), FIELD(current_finder_path), FIELD(active_feedback_text),
        FIELD(overlay_text), FIELD(subtitle_text));
// clang-format on

Core& Core::get_instance() {
    return singleton<Core>([](Core& core) {
        log::debug("Core.get_instance ");
        core.init();
    });
}

Core::Core() {
    const Settings& settings = Settings::get_instance();
    packaged_app_id = settings.packaged_app_id;
    version_app = settings.version_app;
    platform = settings.platform;
    configuration = settings.configuration;
    mode = settings.mode;
    packaging_method = settings.packaging_method;
    bundle_version_code = settings.bundle_version_code;
    package_hash = settings.package_hash;
    enable_editor_mode = settings.enable_editor_mode;
    enable_kiosk = settings.enable_kiosk;
    enable_mirroring = settings.enable_mirroring;
    enable_user_authentication = settings.enable_user_authentication;
    support_viewer_qr_code = settings.support_viewer_qr_code;
    english = settings.english;

    // Uses `console_endpoint(false)` whatever the mode, unlike `init_api`. Without an address the
    // check URL stays empty, and the connection check then ends at once with no connection.
    if (const std::string console = console_endpoint(false); !console.empty()) {
        internet_connection_check_url = console + "version";
    }
    fonts["main"] = resources::load<Font>("Fonts/Calibri");
}

Core::~Core() = default;

// Runs more than once, so each step must bear repetition: the stored preferences, the cache
// manager and the file finder are replaced by new objects. `init_basic` comes first because it
// fills in the paths and the device id and sets up the console connection.
void Core::init() {
    init_basic();
    init_sleep();
    init_events();
    init_data();
    PropertyManager::get_instance();
}

void Core::init_basic() {
    const host::Paths& paths = host::paths();
    data_path = paths.program;
    persistent_data_path = paths.data;
    temporary_cache_path = paths.cache;
    streaming_assets_path = paths.package;
    sdcard_files_path = file_io_local::get_instance().get_sdcard_files_path();
    device_model = host::device_model();
    device_id = DeviceManager::get_instance().get_device_id();
    log::debug(persistent_data_path);
    TextLayout::shaper = &ArabicTextUtil::shaper();

    init_api();
    storable = CoreStorable::load();
    storable->populate();
    init_signal();
    cache_file_manager = std::make_shared<CacheFileManager>();
}

void Core::init_api() {
    // "Development" and "Local" share one console address. As a loaded bundle overwrites `mode`, a
    // second `init` can end up at another console than the first.
    ApiManager::get_instance().init(console_endpoint(mode == "Development" || mode == "Local"));
    LoggingManager::get_instance().init();
}

void Core::init_signal() {
    // The instance is asked for only so that it exists from here on.
    PelloraSignal::get_instance();
}

void Core::init_sleep() {
    screen::keep_awake();
}

void Core::init_data() {
    DataManager::get_instance().init_levels();
    PelloraBundle::update_offline();
    for (const auto& link : DataManager::get_instance().link_levels) link->init();

    // The field starts with a folder of its own, so the default applies only after something has
    // emptied it.
    if (current_finder_path.empty()) current_finder_path = file_finder::default_path;
    file_finder::current_path = current_finder_path;
    // Must exist before `update_finder`, which uses it without a null check.
    active_file_finder = std::make_shared<file_finder>(video_endings);
    update_finder();
}

Routine Core::on_check_internet_connection() {
    log::debug("pellora_bootstrap Start");
    internet_connected = false;
    // Leaves before `internet_bootstrapped` is touched, so nobody is left waiting for a check that
    // was not sent.
    if (internet_connection_check_url.empty()) co_return;

    internet_bootstrapped = false;
    const http::Request check{.url = internet_connection_check_url, .patience = HttpTask::startup_patience};
    http::send(check, while_alive(this, [this](const http::Response& response) {
                   // Status 0 stands for no reply. An error page such as 404 still proves that the
                   // console was reached.
                   internet_connected = response.status != 0;
                   if (internet_connected) {
                       log::debug("pellora_bootstrap Success ", response.body);
                   } else {
                       log::warning("pellora_bootstrap Error: ", response.error);
                   }
                   // Set last, since it releases the loop below and by then `internet_connected`
                   // must be decided.
                   internet_bootstrapped = true;
               }));
    while (!internet_bootstrapped) co_await next_frame();
}

void Core::save_storable() {
    // There is nothing to save before `init_basic` has loaded the preferences.
    if (storable) storable->save();
}

void Core::update_finder() {
    // The folder comes from the active movie, not from `current_finder_path`.
    // "/sdcard/Download/a.mp4" gives "/sdcard/Download", while a bare "a.mp4" or an empty path has
    // no parent and gives ".".
    const std::string folder = std::filesystem::path(active_movie_path).parent_path();
    active_file_finder->find(folder.empty() ? "." : folder);

    active_category = PelloraCategoryLevel::get_finder_category();
    if (!active_category) return;
    // Emptied first, so that repeated runs do not list the same movies twice.
    active_category->movies.clear();
    for (const std::string& path : active_file_finder->files) {
        active_category->movies.push_back(std::make_shared<PelloraMovie>(path));
    }
}

bool Core::is_development() const {
    // A configuration that still holds its unfilled placeholder counts as development. `mode`
    // plays no part here.
    return configuration == "{{configuration}}" || configuration == "dev";
}

bool Core::has_api_auth() const {
    return !username.empty() && (!apikey.empty() || !password.empty());
}

std::string Core::latest_package_hash() const {
    const auto& bundle = PelloraBundle::active_bundle;
    // A bundle's hash counts only if it is longer than the owner's part. One of 20 characters is
    // used; one of 10, or none at all, falls back to the packaged hash.
    return bundle && bundle->package_hash.size() > hash_length ? bundle->package_hash : package_hash;
}

std::string Core::latest_project_hash() const {
    const std::string hash = latest_package_hash();
    // Takes characters 10 to 19, so "aaaaaaaaaabbbbbbbbbb" gives "bbbbbbbbbb". A hash of 15
    // characters passes the test in `latest_package_hash` but is too short here, and the loaded
    // project's hash is returned.
    return hash.size() >= 2 * hash_length ? hash.substr(hash_length, hash_length) : project_hash;
}

std::string Core::get_s3_bucket() const {
    return bucket_name(is_development());
}

std::string Core::get_s3_url() const {
    return "https://" + get_s3_bucket();
}

std::string Core::get_cdn_url() const {
    return cdn_address(is_development());
}

std::string Core::replace_cdn_domain(const std::string& path) const {
    const std::string& storage = Settings::get_instance().storage_url;
    // Escaped slashes are decoded first, or the prefix below would not match them. With storage S,
    // bucket b and CDN C, "S/b%2Fx.mp4" becomes "S/b/x.mp4" and then "C/x.mp4". An address that
    // matches no bucket still comes back with its slashes decoded.
    std::string url = replace_all(path, "%2F", "/");
    // Both environments are tried, so a file from either bucket is mapped whatever this build's
    // configuration is.
    for (const bool development : {true, false}) {
        const std::string bucket = bucket_name(development), cdn = cdn_address(development);
        // With storage and bucket both empty the search text would be "//", which also occurs
        // after a URL's scheme, and an empty CDN would leave a bare "/" in place of the host.
        if (storage.empty() || bucket.empty() || cdn.empty()) continue;
        // The slash after the bucket keeps "media" from matching inside "media-dev".
        url = replace_all(url, concat(storage, "/", bucket, "/"), cdn + "/");
    }
    return url;
}

std::string Core::to_cdn(const std::string& path) const {
    // The domain is replaced before signing, so the signature is made for the CDN address.
    return CdnSigner::get_instance().sign_url(replace_cdn_domain(path));
}

void Core::to_home(bool editor_home) {
    PelloraMedia::clear();
    HudManager::get_instance().on_hide();
    if (editor_home) {
        DataManager::get_instance();
        return Router::get_instance().nagivate("pellora_begin");
    }

    const PelloraTemplateLevel* home = PelloraTemplateLevel::get_home_template();
    // The project's first scene is shown when the home is skipped, absent or not a 2D one.
    if (skip_home_enabled() || !home || !home->app_2d) return PelloraMedia::start();
    // This home switches the four options on before its scene is opened; other homes leave them as
    // they are.
    if (home->template_level_id == template_id::home_with_options) {
        enable_on_distortion = enable_on_dualview = enable_on_gyro = enable_on_about = true;
    }
    Router::get_instance().nagivate(home->scene_name);
}

bool Core::has_grid_template() const {
    // Asks which home the project has, not which scene is showing; `is_in_grid_home` looks at the
    // latter.
    const PelloraTemplateLevel* home = PelloraTemplateLevel::get_home_template();
    return home && home->template_level_id == template_id::home_grid;
}

bool Core::is_in_grid_home() const {
    const PelloraTemplateLevel* home = PelloraTemplateLevel::get_home_template();
    // The first test compares scene names only and holds for a home of any template. The second
    // recognises the grid by the active media's template, even when the loaded scene has another
    // name.
    return (home && scenes::loaded_name() == home->scene_name) || active_scene_has_template(template_id::home_grid);
}

bool Core::is_in_editor_home() const {
    return enable_editor_mode && active_scene_has_template(template_id::editor_home);
}

bool Core::to_oculus_home() {
    HeadsetRuntime& runtime = HeadsetRuntime::get_instance();
    runtime.show_quit_confirmation();
    // Losing the focus is taken as the sign that the question is showing, so it is read only after
    // the request.
    return !runtime.has_focus();
}

}  // namespace pellora
