/*
 * Sends requests through `http::send` and hands each outcome to `done` as a text or an error. The
 * GET and both POSTs share `request_text`, which turns cookies on. A download goes to `http::send`
 * directly, gives the path instead of a body and keeps the static progress values up to date.
 */
#include "services/network/http_task.h"

#include "engine/net/http.h"

namespace pellora {
namespace {

constexpr const char* user_agent =
    "User-Agent: Mozilla/5.0 (Macintosh; Intel Mac OS X 10_13_3) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/69.0.3469.2 Safari/537.36";

// Works by character, not by byte: "né" becomes "n?", with one question mark. Text that must
// arrive intact has to be escaped before it gets here.
std::string to_ascii(std::string_view text) {
    std::string ascii;
    for (const char32_t character : to_utf32(text)) ascii += character < 0x80 ? static_cast<char>(character) : '?';
    return ascii;
}

void request_text(http::Request request, HttpTask::Done done) {
    request.cookies = true;
    http::send(std::move(request), [done = std::move(done)](http::Response response) {
        if (done) done(response.ok() ? Result<std::string>(std::move(response.body)) : Error{response.error});
    });
}

void post(const std::string& url, const std::string& content_type, std::string_view body, HttpTask::Done done,
          std::chrono::milliseconds patience = http::default_patience) {
    request_text(
        {.url = url, .headers = {"Content-Type: " + content_type}, .body = to_ascii(body), .patience = patience},
        std::move(done));
}

}  // namespace

void HttpTask::get_async(const std::string& url, Done done) {
    request_text({.url = url, .headers = {user_agent}}, std::move(done));
}

void HttpTask::post_async(const std::string& url, const Form& form, Done done, std::chrono::milliseconds patience) {
    std::string body;
    // Each pair ends in '&', the last one too: a=1 and b=2 give "a=1&b=2&".
    for (const auto& [key, value] : form) body += concat(key, '=', value, '&');
    post(url, "application/x-www-form-urlencoded", body, std::move(done), patience);
}

void HttpTask::post_json_async(const std::string& url, const std::string& json, Done done) {
    post(url, "application/json", json, std::move(done));
}

void HttpTask::download_async(const std::string& url, const std::string& path, Done done) {
    const auto on_progress = [url](http::Progress reached) {
        progress[url] = active_pogress = static_cast<float>(reached.percent()) / 100;
    };
    http::send({.url = url, .save_to = path, .on_progress = on_progress}, [=](const http::Response& response) {
        // Runs after a failure as well. The entry in `progress` then keeps the last fraction
        // reached, since 1 is written here only on success.
        active_pogress = 0;
        if (response.ok()) progress[url] = 1;
        if (done) done(response.ok() ? Result<std::string>(path) : Error{response.error});
    });
}

}  // namespace pellora
