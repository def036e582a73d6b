#pragma once

#include "core/prelude.h"

namespace pellora {

/// One sponsor's advertisement.
struct OberlakeAd : Object {
    std::string ad_key;
    bool enabled = false;
    /// The sponsor's page, and the one that is opened instead when that cannot be fetched.
    std::string url, safe_url;
    std::string image_url;
    int duration_ms = 5500;
    /// Whether `url` is fetched once before the advertisement shows.
    bool verify_url = true;
    /// Whether the screen moves on by itself after the countdown.
    bool auto_transition = true;
    std::string pre_message = "Advertisement";
    std::string text_message = ": You can skip this ad in ";
    std::string start_message = ": You can close this ad";
    std::string next_message = "App starts shortly";
};

/// The list of advertisements at the setting `advertisement_url`.
struct OberlakeAdManager : Object {
    std::vector<std::shared_ptr<OberlakeAd>> advertisements;

    /// The last list read; null until the first fetch has ended.
    static inline std::shared_ptr<OberlakeAdManager> instance;

    /// Fetches the list. One that cannot be had or read counts as empty.
    static void update();
    static bool is_ready() { return instance != nullptr; }
    /// The first with that key, or null.
    static const OberlakeAd* get_ad(const std::string& ad_key);
    static void generate_instance(const std::string& text);
    static void force_finish();
};

/// Shows an advertisement with a countdown, then moves on. Its scene holds the objects "on_next",
/// "on_advertisement_click", "time_to_skip_text" and "loading".
class AdvertisementScreen : public Component {
public:
    OberlakeAd ad;
    /// Where it leads: the event or, without one, the scene.
    std::string on_next_event_name, on_next_level_name;

    void on_next();
    /// Opens the sponsor's page, if that is a web page.
    void on_advertisement_click() const;

protected:
    void start() override;
    void update() override;

    /// At the start, when there is a network.
    virtual void prepare() = 0;
    /// What is said once the advertisement may be skipped.
    virtual std::string skip_message() const = 0;

    /// The countdown begins when this has ended, whichever way.
    void check_url();
    void say(std::string message) const;

    Handle<SceneObject> advertisement_button_;
    bool in_next_ = false;

private:
    void count_down();

    Handle<SceneObject> skip_button_, loading_;
    Handle<Text> time_to_skip_text_;
    bool url_verified_ = false;
    std::optional<int> start_time_;
};

/// Shows the `ad` that its scene has set.
class builtin_advertisement final : public AdvertisementScreen {
public:
    builtin_advertisement();

private:
    void prepare() override;
    std::string skip_message() const override { return ad.start_message; }
};

/// Shows the advertisement that the list has for `ad_key`, if any.
class builtin_advertisement_online final : public AdvertisementScreen {
public:
    std::string ad_key = "com.oberlake.pellora";

private:
    void prepare() override { OberlakeAdManager::update(); }
    std::string skip_message() const override { return ad.pre_message + ad.start_message; }
    void update() override;
    void look_up();

    bool looked_up_ = false;
};

}  // namespace pellora
