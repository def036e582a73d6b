#include "analytics/page_views.h"

#include "core/binding/json_fill.h"
#include "core/core.h"
#include "core/utils/date_utils.h"
#include "device/device_manager.h"
#include "engine/host/host.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/reflect/reflect.h"
#include "services/network/http_task.h"

namespace pellora {
namespace {

struct ApiAnalyticsObject : Object {
    int created_at = 0;
    std::string date, project, uuid, category, action;
};
REFLECT(ApiAnalyticsObject, Object, FIELD(created_at), FIELD(date), FIELD(project), FIELD(uuid), FIELD(category),
        FIELD(action));

}  // namespace

GoogleAnalytics::GoogleAnalytics()
    : propertyID(Settings::get_instance().analytics_property),
      appVersion(Settings::get_instance().version_app),
      screenRes(concat(screen::size().x, 'x', screen::size().y)),
      clientID(DeviceManager::get_instance().get_device_id()) {}

void GoogleAnalytics::LogScreen(const std::string& page) const {
    LogScreen(page, propertyID, bundleID, appName, appVersion);
}

void GoogleAnalytics::LogScreen(const std::string& page, const std::string& tracking_id, const std::string& bundle_id,
                                const std::string& app_name, const std::string& app_version) const {
    send("pageview", page, tracking_id, bundle_id, app_name, app_version);
}

void GoogleAnalytics::send(const std::string& hit_type, const std::string& page, const std::string& tracking_id,
                           const std::string& bundle_id, const std::string& app_name,
                           const std::string& app_version) const {
    const std::string& service = Settings::get_instance().analytics_url;
    if (service.empty()) return;

    const Form hit{{"v", "1"},          {"ul", "en-us"},      {"t", hit_type},    {"sr", screenRes}, {"an", app_name},
                   {"a", "448166238"},  {"tid", tracking_id}, {"aid", bundle_id}, {"cid", clientID}, {"_u", ".sB"},
                   {"av", app_version}, {"_v", "ma1b3"},      {"dp", page},       {"qt", "2500"},    {"z", "185"}};
    std::vector<std::string> query;
    for (const auto& [key, value] : hit) query.push_back(concat(key, '=', url::escape_form(value)));
    HttpTask::get_async(url::join(service, "collect?" + join(query, "&")));
}

void AdobeAnalytics::LogScreen(const std::string& page, const std::string& tracking_url) const {
    if (url::is_web(tracking_url)) http::send({.url = tracking_url + url::escape_form(page)}, {});
}

void ApiAnalytics::Log(const std::string& category, const std::string& action) {
    const std::string& service = Settings::get_instance().analytics_url;
    if (service.empty()) return;

    ApiAnalyticsObject activity;
    activity.created_at = DateUtils::to_unixtime(DateUtils::utc_now());
    activity.date = DateUtils::to_compact_date_string(DateUtils::utc_now());
    activity.project = Core::get_instance().project_id;
    activity.uuid = DeviceManager::get_instance().get_device_id();
    activity.category = category;
    activity.action = action;
    HttpTask::post_json_async(url::join(service, "v1/activity"), JsonFill::instance_to_json_string(activity),
                              [](const Result<std::string>& reply) {
                                  reply ? log::debug("Success", *reply) : log::warning("Exception:", reply.error());
                              });
}

}  // namespace pellora
