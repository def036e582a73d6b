#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "engine/base/files.h"
#include "engine/net/http.h"

namespace engine::http {

/// One request on libcurl, and the reply as it arrives. It lives on the client's thread.
class Exchange {
public:
    Exchange(Request request, CURLSH* cookie_store);
    Exchange(const Exchange&) = delete;
    ~Exchange();

    CURL* handle() const { return handle_; }
    Progress progress() const;
    /// Whether no byte has moved for too long.
    bool has_stalled();
    /// Judges the reply, and puts a whole file in its place.
    Response finish(CURLcode code);

private:
    using Clock = std::chrono::steady_clock;

    void set_transport();
    void set_content();
    int status() const;
    bool take(std::string_view bytes);
    files::AtomicWriter& file();
    std::string error_of(CURLcode code);

    Request request_;
    Response response_;
    CURL* handle_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    curl_mime* form_ = nullptr;
    std::optional<files::AtomicWriter> file_;
    std::int64_t bytes_moved_ = 0;
    Clock::time_point last_moved_ = Clock::now();
};

}  // namespace engine::http
