/*
 * Sets up one libcurl transfer from a request, collects what arrives and turns the outcome into a
 * Response. The constructor configures the handle; while the transfer runs, libcurl passes each
 * piece of the body to take(), which adds it to memory or to a file. The owner polls progress()
 * and has_stalled() in the meantime, and calls finish() once at the end, since that moves the
 * response out. libcurl keeps pointers into this object, so it must stay at one address.
 */
#include "engine/net/exchange.h"

#include "engine/base/strings.h"
#include "engine/net/url.h"

namespace engine::http {
namespace {

// curl_easy_setopt is variadic and reads these options as long, so an int would not do.
constexpr long connect_seconds = 5, max_redirects = 10;

bool is_success(int status) {
    return status >= 200 && status <= 299;
}

}  // namespace

Exchange::Exchange(Request request, CURLSH* cookie_store) : request_(std::move(request)) {
    set_transport();
    set_content();
    if (request_.cookies) {
        curl_easy_setopt(handle_, CURLOPT_SHARE, cookie_store);
        // An empty name turns on cookie handling without reading a file; the shared store then
        // carries cookies from one exchange to another.
        curl_easy_setopt(handle_, CURLOPT_COOKIEFILE, "");
    }
    // The declared type turns the lambda into a plain function pointer, which a variadic call
    // needs. Returning fewer bytes than were offered makes libcurl end the transfer with
    // CURLE_WRITE_ERROR.
    const curl_write_callback on_bytes = [](char* bytes, std::size_t, std::size_t count, void* self) {
        return static_cast<Exchange*>(self)->take({bytes, count}) ? count : 0;
    };
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, on_bytes);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
}

Exchange::~Exchange() {
    // The handle goes first because it still refers to the form and the header list.
    curl_easy_cleanup(handle_);
    curl_mime_free(form_);
    curl_slist_free_all(headers_);
}

void Exchange::set_transport() {
    curl_easy_setopt(handle_, CURLOPT_URL, url::escape_illegal(request_.url).c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, max_redirects);
    curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, connect_seconds);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    // Abandons a name lookup that hangs instead of waiting for it.
    curl_easy_setopt(handle_, CURLOPT_QUICK_EXIT, 1L);
    // No proxy can reach this machine's loopback address.
    if (contains(url::without_query(request_.url), "://127.0.0.1:")) curl_easy_setopt(handle_, CURLOPT_PROXY, "");
}

void Exchange::set_content() {
    // A name without a value keeps libcurl from adding that header.
    for (const char* unwanted : {"Accept:", "Expect:"}) headers_ = curl_slist_append(headers_, unwanted);
    for (const std::string& header : request_.headers) headers_ = curl_slist_append(headers_, header.c_str());
    // libcurl does not copy the list, so it is kept until the destructor.
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);

    if (request_.body) {
        // The size is given explicitly because the body may contain zero bytes. libcurl reads the
        // body in place, so request_.body must not change during the transfer.
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, request_.body->data());
    } else if (request_.upload) {
        form_ = curl_mime_init(handle_);
        const auto add_part = [this](const std::string& name) {
            curl_mimepart* part = curl_mime_addpart(form_);
            curl_mime_name(part, name.c_str());
            return part;
        };
        for (const auto& [name, value] : request_.upload->fields) {
            curl_mime_data(add_part(name), value.data(), value.size());
        }
        curl_mime_filedata(add_part("file"), request_.upload->file.c_str());
        curl_easy_setopt(handle_, CURLOPT_MIMEPOST, form_);
    }
}

// Zero until a status has been received.
int Exchange::status() const {
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

files::AtomicWriter& Exchange::file() {
    // Made on first use: by the first bytes of a successful reply, or by the commit when that
    // reply had no body.
    return file_ ? *file_ : file_.emplace(request_.save_to);
}

bool Exchange::take(std::string_view bytes) {
    // An error page must not end up in the file. Its bytes are dropped, but the transfer goes on,
    // so a 404 is reported as an HTTP status and not as a write error.
    if (!request_.save_to.empty() && !is_success(status())) return true;
    response_.received += std::ssize(bytes);
    if (!request_.save_to.empty()) return file().append(bytes);
    response_.body += bytes;
    return true;
}

Progress Exchange::progress() const {
    curl_off_t total = 0;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // libcurl reports -1 for an unknown length, which becomes 0 here.
    return {response_.received, std::max<std::int64_t>(total, 0)};
}

bool Exchange::has_stalled() {
    curl_off_t sent = 0;
    curl_easy_getinfo(handle_, CURLINFO_SIZE_UPLOAD_T, &sent);
    // Upload and download count together, so either one restarts the wait. The clock first starts
    // when the object is made, which makes connecting count against the patience too.
    if (const std::int64_t moved = sent + response_.received; moved != bytes_moved_) {
        bytes_moved_ = moved;
        last_moved_ = Clock::now();
    }
    return Clock::now() - last_moved_ > request_.patience;
}

std::string Exchange::error_of(CURLcode code) {
    // A write error is the file's, and committing tells which.
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && file_)) return curl_easy_strerror(code);
    // Reads the status that finish() has stored just before. The commit below is thus reached only
    // for a 2xx reply, and an empty text means success.
    if (!is_success(response_.status)) return concat("HTTP status ", response_.status);
    return request_.save_to.empty() ? "" : file().commit().error();
}

Response Exchange::finish(CURLcode code) {
    response_.status = status();
    response_.cancelled = code == CURLE_ABORTED_BY_CALLBACK;
    if (const std::string error = error_of(code); !error.empty()) {
        response_.error = concat(url::without_query(request_.url), ": ", response_.cancelled ? "cancelled" : error);
    }
    file_.reset();
    return std::move(response_);
}

}  // namespace engine::http
