#include "services/network/aws_utils.h"

#include "core/settings.h"
#include "engine/base/files.h"
#include "engine/base/tasks.h"
#include "services/network/s3_client.h"

namespace pellora {

void AWSUtils::init(const std::string& identity_pool, std::string default_bucket) {
    log::debug("init: ", default_bucket);
    s3_bucket_name = std::move(default_bucket);

    const Settings& settings = Settings::get_instance();
    client_.reset();
    if (settings.identity_url.empty() || settings.storage_url.empty()) return;
    client_ = std::make_shared<S3Client>(settings.identity_url, identity_pool, settings.storage_url);
}

void AWSUtils::upload(const std::string& source_path, std::string key, std::string bucket,
                      std::function<void()> on_success, std::function<void(const std::string&)> on_failure) {
    if (key.empty()) key = files::Path(source_path).filename();
    if (bucket.empty()) bucket = s3_bucket_name;
    last_uploaded_s3_path = key;

    const log::Level failure_level = client_ ? log::Level::Warning : log::Level::Debug;
    const auto done = [=](const Result<>& result) {
        if (!result) {
            log::write(failure_level, concat("Cannot upload ", source_path, ": ", result.error()));
            if (on_failure) on_failure(result.error());
            return;
        }
        log::debug("Uploaded ", bucket, '/', key);
        if (on_success) return on_success();
        std::error_code ignored;
        std::filesystem::remove(source_path, ignored);
    };

    if (!client_) return tasks::post([done] { done(Error{"no object storage is set up"}); });
    if (!files::is_file(source_path)) return tasks::post([done] { done(Error{"there is no such file"}); });
    client_->post_object(source_path, bucket, key, done);
}

}  // namespace pellora
