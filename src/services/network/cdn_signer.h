#pragma once

#include <map>

#include "core/prelude.h"
#include "services/network/http_task.h"

namespace pellora {

class PelloraFile;

struct CdnSign : Object {
    std::string url, signed_url;
    /// Seconds since 1970.
    std::int64_t expires = 0;
};

/// Signed CDN URLs, cached until they expire.
class CdnSigner {
public:
    static CdnSigner& get_instance() { return singleton<CdnSigner>(); }

    void init(std::string new_platform) { platform = std::move(new_platform); }

    /// The signed form of `url` while its signature is valid, else `url` unchanged.
    std::string sign_url(const std::string& url) const;
    /// Whether `url` lacks a signature that lasts the next hour.
    bool is_update_needed(const std::string& url) const;

    /// Renews the signatures that need it. `done` runs exactly once: within the call when there is nothing to ask.
    void update_certificates(const std::vector<std::string>& urls, Form options, std::function<void()> done);
    /// The same for the contents of file records. Offline it asks nothing.
    void update_cdn_certificates(const std::vector<PelloraFile*>& files, std::function<void()> done);

    /// Null when there is none, expired or not.
    const CdnSign* get_cache(const std::string& url) const;
    void set_cache(const CdnSign* sign);
    static std::string create_urls_json_text(std::vector<std::string> urls);

    std::string platform;

private:
    void store_reply(const std::optional<std::string>& reply);

    std::map<std::string, CdnSign> cache_;
};

}  // namespace pellora
