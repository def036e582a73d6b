#pragma once

#include "core/prelude.h"
#include "engine/base/json.h"

namespace pellora {

/// S3's signed form upload, with the temporary credentials that a Cognito identity pool gives to anyone.
class S3Client : public std::enable_shared_from_this<S3Client> {
public:
    using Done = std::function<void(Result<>)>;

    S3Client(std::string identity_url, std::string identity_pool, std::string storage_url);

    /// Streams the file from disk. `done` runs once, in a later frame.
    void post_object(std::string path, std::string bucket, std::string key, Done done);

private:
    struct Credentials {
        std::string access_key, secret_key, session_token;
        /// Seconds since 1970.
        std::int64_t expires = 0;
    };
    struct Upload {
        std::string path, bucket, key;
        Done done;
    };

    void fetch_identity();
    void fetch_credentials();
    /// `on_reply` runs only after a success; a failure ends the uploads that wait.
    void call_identity_service(const std::string& operation, const Json& arguments,
                               std::function<void(const Json&)> on_reply);
    void fail_waiting(const std::string& error);
    void send(Upload upload) const;

    std::string identity_url_, identity_pool_, storage_url_;
    std::string identity_id_;
    Credentials credentials_;
    /// Not empty exactly while credentials are being fetched.
    std::vector<Upload> waiting_;
};

}  // namespace pellora
