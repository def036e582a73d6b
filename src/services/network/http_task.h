#pragma once

#include <map>
#include <utility>

#include "core/prelude.h"
#include "engine/net/http.h"

namespace pellora {

/// Keys and values, in their order on the wire.
using Form = std::vector<std::pair<std::string, std::string>>;

/// The requests that go to the system's own servers. Nothing is retried or logged here.
struct HttpTask {
    /// Takes the reply's text, or why there is none, in a later frame. May be empty.
    using Done = std::function<void(Result<std::string>)>;

    /// What start-up's checks of the configuration and of the connection wait for a byte, so that a console that is
    /// gone holds start-up up for no longer. Every other request gives a slow console `http::default_patience`. Main
    /// thread only; a test may shorten it.
    static inline std::chrono::milliseconds startup_patience = std::chrono::seconds(5);

    static void get_async(const std::string& url, Done done = {});
    /// Escapes nothing; `ApiManager::post` does.
    static void post_async(const std::string& url, const Form& form, Done done = {},
                           std::chrono::milliseconds patience = http::default_patience);
    static void post_json_async(const std::string& url, const std::string& json, Done done = {});
    /// Gives `path`, where the file appears once all of it has arrived.
    static void download_async(const std::string& url, const std::string& path, Done done = {});

    /// The fraction that each download has reached, by its URL.
    static inline std::map<std::string, float> progress;
    /// Of the download that is running; 0 when none is.
    static inline float active_pogress = 0;
};

}  // namespace pellora
