#include "core/startup/launch.h"

#include <cstdlib>

#include "core/files/file_io_local.h"
#include "core/screen/parse_base.h"
#include "core/settings.h"
#include "engine/host/host.h"
#include "engine/net/crypto.h"
#include "engine/scene/scenes.h"
#include "model/bundle/bundle.h"

namespace pellora::launch {
namespace {

namespace fs = std::filesystem;

/// In the data folder: the digest of the packaged bundle at the last start.
constexpr const char* installed_bundle_name = "installed-bundle.sha256";
/// The ports that a listener can be asked for by number.
constexpr int first_port = 1, last_port = 65535;

std::string digest(std::string_view bytes) {
    return crypto::to_hex(crypto::sha256(bytes));
}

Result<> apply(const SettingList& list) {
    for (const auto& [key, value] : list) {
        if (auto set = Settings::get_instance().set(key, value); !set) return set;
    }
    return {};
}

Result<> expect_one_of(std::string_view key, const std::string& value, const std::vector<std::string>& known) {
    if (std::ranges::find(known, value) != known.end()) return {};
    return Error{concat("setting \"", key, "\" takes one of ", join(known, ", "))};
}

Result<> validate(const Settings& settings) {
    if (settings.preferences_key.size() != 32) return Error{"setting \"preferences_key\" takes 32 characters"};
    if (settings.preferences_iv.size() != 16) return Error{"setting \"preferences_iv\" takes 16 characters"};
    if (auto known = expect_one_of("motion_sensors", settings.motion_sensors, {"system", "mouse"}); !known)
        return known;
    if (settings.mirroring_port < first_port || settings.mirroring_port > last_port)
        return Error{concat("setting \"mirroring_port\" takes a port from ", first_port, " to ", last_port)};
    if (settings.platform == "{{platform}}") return {};
    return expect_one_of("platform", settings.platform,
                         {"cardboard-android", "cardboard-ios", "gearvr-android", "quest-android", "oculus-windows",
                          "daydream-android", "vive-windows", "vive-osx"});
}

fs::path data_home() {
    const char* chosen = std::getenv("XDG_DATA_HOME");
    if (chosen && fs::path(chosen).is_absolute()) return chosen;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share";
}

void drop_outdated_bundle() {
    const host::Paths& paths = host::paths();
    const auto packaged = files::read(paths.package / PelloraBundle::bundle_cache_name);
    if (!packaged) return;
    const std::string current = digest(*packaged);
    const auto installed = files::read(paths.data / installed_bundle_name);
    if (installed && *installed == current) return;

    if (installed) {
        // Not through `get_local_path`: that would start `Core`, which loads the cached bundle.
        const bool on_sdcard = Settings::get_instance().enable_kiosk;
        const fs::path folder =
            on_sdcard ? fs::path(file_io_local::get_instance().get_sdcard_files_path()) : paths.data;
        std::error_code error;
        fs::remove(folder / PelloraBundle::bundle_cache_name, error);
        if (error) return log::warning("The outdated bundle stays in the cache: ", error.message());
    }
    if (const auto noted = files::write(paths.data / installed_bundle_name, current); !noted)
        log::warning(noted.error());
}

}  // namespace

Result<> configure(const fs::path& package, const SettingList& overrides) {
    if (!files::is_folder(package)) return Error{concat("there is no package at ", package)};
    if (const fs::path file = package / "settings.toml"; files::is_file(file)) {
        const auto packaged = read_settings_file(file);
        if (!packaged) return Error{packaged.error()};
        if (const auto applied = apply(*packaged); !applied) return Error{concat(file, ": ", applied.error())};
    }
    if (auto applied = apply(overrides); !applied) return applied;
    return validate(Settings::get_instance());
}

fs::path default_data_folder(const fs::path& package) {
    std::error_code ignored;
    const fs::path folder = fs::canonical(package, ignored);
    return data_home() / "pellora" / concat(folder.filename(), "-", digest(folder.string()).substr(0, 8));
}

void begin() {
    log::set_verbose(Settings::get_instance().verbose);
    files::remove_leftovers(host::paths().data);
    // A kiosk keeps its media on the card, which need not lie in the data folder.
    if (const fs::path card = file_io_local::get_instance().get_sdcard_files_path();
        Settings::get_instance().enable_kiosk && !files::is_inside(card, host::paths().data)) {
        files::remove_leftovers(card);
    }
    drop_outdated_bundle();
    scenes::load(parse_base::parse_init_level_name);
}

}  // namespace pellora::launch
