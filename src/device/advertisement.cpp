#include "device/advertisement.h"

#include "analytics/page_views.h"
#include "core/binding/json_fill.h"
#include "core/events/event_manager.h"
#include "core/events/router.h"
#include "core/settings.h"
#include "core/utils/time_utils.h"
#include "device/intent.h"
#include "engine/net/network.h"
#include "engine/net/url.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "services/loaders/extensions.h"

namespace pellora {
namespace {

void set_active(SceneObject* object, bool active) {
    if (object) object->set_active(active);
}

/// Hands over the page, or none. Addresses come from outside, so only web pages are fetched.
void fetch_page(const std::string& address, std::function<void(const std::string*)> done) {
    if (!url::is_web(address)) return done(nullptr);
    ActionFromUrl::run(address, [done = std::move(done)](const http::Response* response) {
        done(response && response->ok() ? &response->body : nullptr);
    });
}

}  // namespace

REFLECT(OberlakeAd, Object, FIELD(ad_key), FIELD(enabled), FIELD(url), FIELD(safe_url), FIELD(image_url),
        FIELD(duration_ms), FIELD(verify_url), FIELD(auto_transition), FIELD(pre_message), FIELD(text_message),
        FIELD(start_message), FIELD(next_message));
REFLECT(OberlakeAdManager, Object, FIELD(advertisements));

void OberlakeAdManager::update() {
    fetch_page(Settings::get_instance().advertisement_url,
               [](const std::string* list) { list ? generate_instance(*list) : force_finish(); });
}

const OberlakeAd* OberlakeAdManager::get_ad(const std::string& ad_key) {
    if (!instance) return nullptr;
    for (const auto& ad : instance->advertisements) {
        if (ad && ad->ad_key == ad_key) return ad.get();
    }
    return nullptr;
}

void OberlakeAdManager::generate_instance(const std::string& text) {
    const auto list = JsonFill::create<OberlakeAdManager>(text);
    if (!list) return force_finish();
    instance = *list;
}

void OberlakeAdManager::force_finish() {
    instance = std::make_shared<OberlakeAdManager>();
}

void AdvertisementScreen::start() {
    GoogleAnalytics::get_instance().LogScreen("on_advertisement_displayed");
    skip_button_ = scenes::find("on_next");
    advertisement_button_ = scenes::find("on_advertisement_click");
    loading_ = scenes::find("loading");
    if (const SceneObject* label = scenes::find("time_to_skip_text")) time_to_skip_text_ = label->get<Text>();
    set_active(skip_button_, false);
    set_active(advertisement_button_, false);

    EventManager& events = EventManager::get_instance();
    events.add_callback("on_next", while_alive(this, [this](const Value&) { on_next(); }));
    events.add_callback("on_advertisement_click",
                        while_alive(this, [this](const Value&) { on_advertisement_click(); }));
    if (network::reachability() == network::Reachability::None) return events.execute("on_next");
    prepare();
}

void AdvertisementScreen::check_url() {
    url_verified_ = !ad.verify_url;
    if (url_verified_) return;
    fetch_page(ad.url, while_alive(this, [this](const std::string* page) {
                   if (!page) ad.url = ad.safe_url;
                   url_verified_ = true;
               }));
}

void AdvertisementScreen::update() {
    if (in_next_ || !url_verified_) return;
    if (!start_time_) {
        start_time_ = TimeUtils::now_in_milliseconds();
        set_active(loading_, false);
        set_active(advertisement_button_, true);
    }
    count_down();
}

void AdvertisementScreen::count_down() {
    const int seconds_left = (ad.duration_ms - TimeUtils::elapsed_in_milliseconds(*start_time_)) / 1000;
    if (seconds_left > 0) return say(concat(ad.pre_message, ad.text_message, seconds_left, " seconds"));
    set_active(skip_button_, true);
    say(skip_message());
    if (ad.auto_transition) EventManager::get_instance().execute("on_next");
}

void AdvertisementScreen::say(std::string message) const {
    if (time_to_skip_text_) time_to_skip_text_->text = std::move(message);
}

void AdvertisementScreen::on_next() {
    if (std::exchange(in_next_, true)) return;
    set_active(skip_button_, false);
    set_active(advertisement_button_, false);
    set_active(loading_, true);
    say(ad.next_message);
    if (!on_next_event_name.empty()) return EventManager::get_instance().execute(on_next_event_name);
    if (!on_next_level_name.empty()) Router::get_instance().nagivate(on_next_level_name);
}

void AdvertisementScreen::on_advertisement_click() const {
    Intent::SendImplicitUrl(ad.url);
}

builtin_advertisement::builtin_advertisement() {
    ad.pre_message = "Sponsor advertisement";
    ad.start_message = "You can skip advertisement";
}

void builtin_advertisement::prepare() {
    say(ad.text_message);
    check_url();
}

void builtin_advertisement_online::update() {
    if (!in_next_ && OberlakeAdManager::is_ready() && !std::exchange(looked_up_, true)) look_up();
    AdvertisementScreen::update();
}

void builtin_advertisement_online::look_up() {
    const OberlakeAd* found = OberlakeAdManager::get_ad(ad_key);
    if (!found || !found->enabled) return EventManager::get_instance().execute("on_next");
    ad = *found;
    check_url();
    RawImage* picture =
        advertisement_button_ ? advertisement_button_->get_in_children<RawImage>(Include::Inactive) : nullptr;
    if (picture && url::is_web(ad.image_url)) RawImageExtension::load_from_url(*picture, ad.image_url);
}

}  // namespace pellora
