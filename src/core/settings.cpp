#include "core/settings.h"

#include "engine/reflect/reflect.h"

namespace pellora {

// clang-format off
REFLECT(Settings, Object,
        FIELD(packaged_app_id), FIELD(version_app), FIELD(platform), FIELD(configuration), FIELD(mode),
        FIELD(packaging_method), FIELD(bundle_version_code), FIELD(package_hash), FIELD(enable_editor_mode),
        FIELD(enable_kiosk), FIELD(enable_mirroring), FIELD(enable_user_authentication), FIELD(support_viewer_qr_code),
        FIELD(english),

        FIELD(console_url), FIELD(development_console_url), FIELD(local_console_url),
        FIELD(cdn_url), FIELD(development_cdn_url),
        FIELD(bucket), FIELD(development_bucket), FIELD(storage_url), FIELD(identity_url),
        FIELD(identity_pool), FIELD(log_identity_pool),
        FIELD(preferences_key), FIELD(preferences_iv),
        FIELD(share_url), FIELD(like_url), FIELD(twitter_url), FIELD(web_url), FIELD(product_url), FIELD(log_bucket), FIELD(development_log_bucket),

        FIELD(analytics_url), FIELD(analytics_property), FIELD(internal_analytics_property),

        FIELD(external_storage), FIELD(motion_sensors), FIELD(remote_control), FIELD(verbose),
        FIELD(mirroring_port), FIELD(qr_scanner), FIELD(tweet_url), FIELD(advertisement_url),
        FIELD(headset_controllers), FIELD(provider_keyword_180), FIELD(provider_keyword_360),

        FIELD(installer), FIELD(update_public_key));
// clang-format on

Result<> Settings::set(const std::string& key, const std::string& value) {
    const Field* field = type().field(key);
    if (!field) return Error{concat("unknown setting \"", key, "\"")};

    switch (field->type->kind) {
        case FieldType::Kind::Bool:
            if (value != "true" && value != "false") return Error{concat("setting \"", key, "\" takes true or false")};
            field->set(this, value == "true");
            break;
        case FieldType::Kind::Int:
            if (!parse_int(value)) return Error{concat("setting \"", key, "\" takes a whole number")};
            field->set(this, *parse_int(value));
            break;
        default: field->set(this, value);
    }
    return {};
}

}  // namespace pellora
