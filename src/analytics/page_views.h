#pragma once

#include "core/prelude.h"

namespace pellora {

/// Sends page views of the Measurement Protocol to the setting `analytics_url`; without it, none.
class GoogleAnalytics {
public:
    static GoogleAnalytics& get_instance() { return singleton<GoogleAnalytics>(); }

    GoogleAnalytics();

    /// To the system's own property.
    void LogScreen(const std::string& page) const;
    void LogScreen(const std::string& page, const std::string& tracking_id, const std::string& bundle_id,
                   const std::string& app_name, const std::string& app_version) const;

    std::string propertyID;
    std::string bundleID = "com.oberlake.pellora";
    std::string appName = "Oberlake VR Cinema Oberlake";
    std::string appVersion, screenRes, clientID;

protected:
    void send(const std::string& hit_type, const std::string& page, const std::string& tracking_id,
              const std::string& bundle_id, const std::string& app_name, const std::string& app_version) const;
};

/// Sends the same hits as app views.
class GoogleAnalyticsExternal : public GoogleAnalytics {
public:
    void log(const std::string& title) const { send("appview", title, propertyID, bundleID, appName, ""); }
};

/// Sends page views to a tracking URL of the project's own.
class AdobeAnalytics {
public:
    static AdobeAnalytics& get_instance() { return singleton<AdobeAnalytics>(); }

    /// Requests `tracking_url` followed by the escaped page.
    void LogScreen(const std::string& page, const std::string& tracking_url) const;
};

struct ApiAnalytics {
    /// Posts an activity to the setting `analytics_url`; without it, nothing.
    static void Log(const std::string& category, const std::string& action);
};

}  // namespace pellora
