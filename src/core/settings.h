#pragma once

#include "core/prelude.h"

namespace pellora {

/// What a package's "settings.toml" and `--set` can set, by field name. Every address is empty by default, and empty
/// means off.
struct Settings : Object {
    static Settings& get_instance() { return singleton<Settings>(); }

    /// Fails for an unknown key or a value of the wrong kind.
    Result<> set(const std::string& key, const std::string& value);

    /// The `development_` form of a setting when that is wanted and set, else the plain one.
    static const std::string& choose(bool development, const std::string& special, const std::string& plain) {
        return development && !special.empty() ? special : plain;
    }

    // Packaging; `Core` starts from these.
    std::string packaged_app_id = "com.brevant.demo";
    std::string version_app = "0.7.0";
    std::string platform = "cardboard-android";
    std::string configuration = "production";
    std::string mode = "Production";
    std::string packaging_method = "sign";
    std::string bundle_version_code = "48";
    std::string package_hash;
    bool enable_editor_mode = false;
    bool enable_kiosk = false;
    bool enable_mirroring = false;
    bool enable_user_authentication = false;
    bool support_viewer_qr_code = false;
    /// The player's own level scenes speak English; false for Arabic.
    bool english = true;

    // The console and its content. An empty `development_` setting falls back to the plain one.
    std::string console_url, development_console_url;
    /// A console at this address is not waited for at start-up.
    std::string local_console_url;
    std::string cdn_url, development_cdn_url;
    std::string bucket, development_bucket;
    /// For head-tracking logs and thumbnails.
    std::string log_bucket, development_log_bucket;
    /// Object storage; a bucket's objects lie under this address + "/" + its name.
    std::string storage_url;
    /// Where an identity pool is exchanged for upload credentials.
    std::string identity_url;
    std::string identity_pool;
    /// For uploads to the log bucket; empty for `identity_pool`.
    std::string log_identity_pool;

    /// Encrypt the preferences file. A build should choose its own 32 and 16 characters.
    std::string preferences_key = "pellora-preferences-default-key.", preferences_iv = "pellora-prefs-iv";

    // What the menus share and open: a short link, the maker's social pages and web site, the product's web site.
    std::string share_url, like_url, twitter_url, web_url, product_url;
    /// The site on which a short message is composed.
    std::string tweet_url;
    /// Answers with the list of sponsors' advertisements.
    std::string advertisement_url;

    // Reports.
    /// Page views go to this address + "/collect".
    std::string analytics_url;
    std::string analytics_property;
    /// Counts which kinds of record are opened.
    std::string internal_analytics_property;

    // The device.
    /// Stands for the SD card; empty for a folder below the data folder.
    std::string external_storage;
    /// "system" or "mouse".
    std::string motion_sensors = "system";
    /// False leaves a standalone headset to select by gaze.
    bool headset_controllers = true;
    /// Words in the path of a local video that mark it as a provider's stereo 180 or 360 degree one.
    std::string provider_keyword_180, provider_keyword_360;
    /// Opens the local HTTP listener.
    bool remote_control = false;
    /// The RTSP port of `enable_mirroring`.
    int mirroring_port = 8086;
    /// Shows the camera in the player until a QR code with credentials has been scanned.
    bool qr_scanner = false;
    /// Also logs the trace of ordinary work.
    bool verbose = false;

    // Kiosk self-update.
    /// The program that installs a downloaded package.
    std::string installer;
    /// The Ed25519 key that packages must be signed with, in hexadecimal.
    std::string update_public_key;
};

}  // namespace pellora
