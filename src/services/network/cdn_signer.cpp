#include "services/network/cdn_signer.h"

#include <set>

#include "core/binding/json_fill.h"
#include "core/config_manager.h"
#include "core/core.h"
#include "core/utils/date_utils.h"
#include "engine/reflect/reflect.h"
#include "model/files/file.h"
#include "services/network/api_manager.h"

namespace pellora {
namespace {

constexpr int renewal_margin_seconds = 3600;

struct CdnSignApiUrls : Object {
    std::vector<std::string> urls;
};
struct CdnSignUrlReader : Object {
    std::string error;
    std::vector<std::shared_ptr<CdnSign>> signs;
};
REFLECT(CdnSign, Object, FIELD(url), FIELD(signed_url), FIELD(expires));
REFLECT(CdnSignApiUrls, Object, FIELD(urls));
REFLECT(CdnSignUrlReader, Object, FIELD(error), FIELD(signs));

std::int64_t now() {
    return DateUtils::to_unixtime(DateUtils::utc_now());
}

}  // namespace

std::string CdnSigner::sign_url(const std::string& url) const {
    const CdnSign* sign = contains(url, "&Signature=") ? nullptr : get_cache(url);
    return sign && sign->expires >= now() ? sign->signed_url : url;
}

bool CdnSigner::is_update_needed(const std::string& url) const {
    const CdnSign* sign = get_cache(url);
    return !sign || sign->expires < now() + renewal_margin_seconds;
}

void CdnSigner::update_cdn_certificates(const std::vector<PelloraFile*>& files, std::function<void()> done) {
    if (ConfigManager::get_instance().offline()) return done();

    const Core& core = Core::get_instance();
    std::vector<std::string> urls;
    for (const PelloraFile* file : files) urls.push_back(core.replace_cdn_domain(file->contents_path));
    update_certificates(urls, {{"package_hash", core.latest_package_hash()}}, std::move(done));
}

void CdnSigner::update_certificates(const std::vector<std::string>& urls, Form options, std::function<void()> done) {
    const auto config = ConfigManager::get_instance().get_app_config();
    const std::string path = config ? config->cdn_ca_path : "";
    if (path.empty()) {
        log::debug("CDN signing, API path is empty.");
        return done();
    }

    std::vector<std::string> selected;
    std::set<std::string> seen;
    for (const std::string& url : urls) {
        // A file that is only packaged has no address to sign.
        if (!url.empty() && seen.insert(url).second && is_update_needed(url)) selected.push_back(url);
    }
    log::debug("CDN singing, Filtered CDN urls count: ", selected.size());
    if (selected.empty()) return done();

    options.emplace_back("platform", platform);
    options.emplace_back("urls_text", create_urls_json_text(std::move(selected)));
    ApiManager::get_instance().post(path, std::move(options), [=, this](const std::optional<std::string>& reply) {
        log::debug("CDN signing, API is done, ", path);
        store_reply(reply);
        done();
    });
}

void CdnSigner::store_reply(const std::optional<std::string>& reply) {
    CdnSignUrlReader answer;
    if (!reply || !JsonFill::fill(answer, *reply)) return log::warning("CDN signing, API is failed.");
    if (!answer.error.empty()) return log::warning("CDN signing, API error is occurred. Error: ", answer.error);

    log::debug("CDN signing, API result count: ", answer.signs.size());
    for (const auto& sign : answer.signs) {
        log::debug("CDN siging, API result sign: ", sign->expires, ", ", sign->url);
        set_cache(sign.get());
    }
}

const CdnSign* CdnSigner::get_cache(const std::string& url) const {
    const auto entry = cache_.find(url);
    return entry == cache_.end() ? nullptr : &entry->second;
}

void CdnSigner::set_cache(const CdnSign* sign) {
    if (sign) cache_[sign->url] = *sign;
}

std::string CdnSigner::create_urls_json_text(std::vector<std::string> urls) {
    CdnSignApiUrls request;
    request.urls = std::move(urls);
    return JsonFill::instance_to_json_string(request);
}

}  // namespace pellora
