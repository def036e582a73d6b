#pragma once

#include "core/prelude.h"

namespace pellora {

class S3Client;

/// Uploads files to object storage, with the anonymous credentials of an identity pool.
class AWSUtils {
public:
    static AWSUtils& get_instance() { return singleton<AWSUtils>(); }

    /// The addresses are the settings `identity_url` and `storage_url`; without them every upload fails.
    void init(const std::string& identity_pool, std::string default_bucket);

    /// An empty `key` stands for the file's name, an empty `bucket` for the default one. Without `on_success` the
    /// file is deleted once it has arrived. Exactly one of the callbacks runs, in a later frame.
    void upload(const std::string& source_path, std::string key, std::string bucket = {},
                std::function<void()> on_success = {}, std::function<void(const std::string& error)> on_failure = {});

    std::string s3_bucket_name;
    /// The key of the latest upload started.
    std::string last_uploaded_s3_path;

private:
    std::shared_ptr<S3Client> client_;
};

}  // namespace pellora
