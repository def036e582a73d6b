#include "device/device_services.h"

#include <algorithm>

#include "device/linux_device_services.h"
#include "engine/net/url.h"

namespace pellora {
namespace {

/// Of the addresses that a project may open.
constexpr std::string_view openable_schemes[] = {"http://", "https://", "tel:", "mailto:"};
/// The header fields of a mail address that some mail programs take as the path of a file to attach.
constexpr std::string_view attachment_fields[] = {"attach", "attachment"};

bool starts_with_scheme(std::string_view url, std::string_view scheme) {
    return to_lower(url.substr(0, scheme.size())) == scheme;
}

bool is_openable(std::string_view url) {
    return std::ranges::any_of(openable_schemes,
                               [&](std::string_view scheme) { return starts_with_scheme(url, scheme); });
}

/// A line break or an escape could make the opener read more than one argument, or an option.
bool holds_control_character(std::string_view url) {
    return std::ranges::any_of(url, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

/// A mail program decodes the address before it splits off the header fields, so their names are compared decoded,
/// and an escaped "?" or "&" begins a field as well.
bool asks_for_attachment(std::string_view url) {
    if (!starts_with_scheme(url, "mailto:")) return false;
    const std::string decoded = url::unescape(url);
    const std::size_t fields = decoded.find('?');
    if (fields == std::string::npos) return false;
    for (const std::string& field : split(replace_all(decoded.substr(fields + 1), "?", "&"), "&")) {
        const std::string name = to_lower(trim(field.substr(0, field.find('='))));
        if (std::ranges::find(attachment_fields, name) != std::end(attachment_fields)) return true;
    }
    return false;
}

/// Why a project may not open `url`; nothing when it may.
std::optional<std::string_view> refusal(std::string_view url) {
    if (holds_control_character(url)) return "it holds a control character";
    if (!is_openable(url)) return "only web pages, phone numbers and mail addresses open";
    if (asks_for_attachment(url)) return "a mail address may not ask for a file to be attached";
    return std::nullopt;
}

struct Installed {
    std::unique_ptr<DeviceServices> services = std::make_unique<LinuxDeviceServices>();
};

}  // namespace

DeviceServices& DeviceServices::get_instance() {
    return *singleton<Installed>().services;
}

void DeviceServices::install(std::unique_ptr<DeviceServices> services) {
    singleton<Installed>().services = std::move(services);
}

void DeviceServices::open_url(const std::string& url) {
    const auto refused = refusal(url);
    if (!refused) return open_checked_url(url);
    log::warning("Not opening ", escape_controls(url::without_query(url)), ": ", *refused);
}

}  // namespace pellora
