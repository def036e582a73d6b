/*
 * Uploads files to S3 by a signed form, fetching temporary credentials when they are needed.
 * `post_object` sends at once while the credentials last; otherwise the upload waits, and the
 * first one to wait starts the chain of identity, credentials and sending. A failure in that chain
 * ends in `fail_waiting`, which empties the queue, so the next upload starts afresh. The client
 * must be owned by a `shared_ptr`, because the requests of the chain hold on to it.
 */
#include "services/network/s3_client.h"

#include <nlohmann/json.hpp>

#include "core/binding/json_fill.h"
#include "core/utils/date_utils.h"
#include "engine/net/crypto.h"
#include "engine/net/http.h"
#include "engine/net/url.h"

namespace pellora {
namespace {

constexpr const char* region = "us-east-1";
constexpr std::chrono::hours policy_lifetime{1};
/// Credentials that end sooner than this are renewed before an upload.
constexpr int credentials_margin_seconds = 300;

// A missing key gives a static null, so the reference stays valid and lookups can be chained:
// without "Credentials" in the reply, "Expiration" is looked up in null and gives null again.
const Json& member(const Json& object, const char* key) {
    static const Json none;
    return object.contains(key) ? object[key] : none;
}

std::string text_of(const Json& node) {
    return node.is_string() ? node.get<std::string>() : "";
}

/// Signature version 4.
std::string sign(const std::string& secret_key, const std::string& scope, const std::string& policy) {
    // The key is derived step by step, each HMAC being the key of the next: the day, the region,
    // "s3", "aws4_request". The order of the parts in `scope` is therefore part of the signature.
    std::string key = "AWS4" + secret_key;
    for (const std::string& step : split(scope, "/")) key = crypto::hmac_sha256(key, step);
    return crypto::to_hex(crypto::hmac_sha256(key, policy));
}

}  // namespace

S3Client::S3Client(std::string identity_url, std::string identity_pool, std::string storage_url)
    : identity_url_(std::move(identity_url)),
      identity_pool_(std::move(identity_pool)),
      storage_url_(std::move(storage_url)) {}

void S3Client::post_object(std::string path, std::string bucket, std::string key, Done done) {
    Upload upload{std::move(path), std::move(bucket), std::move(key), std::move(done)};
    // `expires` starts at 0, so the first upload always has to wait. With `expires` at 1000, an
    // upload at 699 is sent at once and one at 700 renews first.
    if (credentials_.expires - credentials_margin_seconds > DateUtils::to_unixtime(DateUtils::utc_now())) {
        return send(std::move(upload));
    }
    waiting_.push_back(std::move(upload));
    // A size of 1 means that the queue was empty before this upload, so no fetch is running yet;
    // later uploads only join. A known identity is reused, and just the credentials are renewed.
    if (waiting_.size() == 1) identity_id_.empty() ? fetch_identity() : fetch_credentials();
}

void S3Client::fetch_identity() {
    call_identity_service("GetId", {{"IdentityPoolId", identity_pool_}}, [this](const Json& reply) {
        identity_id_ = text_of(member(reply, "IdentityId"));
        identity_id_.empty() ? fail_waiting("the identity pool gave no identity") : fetch_credentials();
    });
}

void S3Client::fetch_credentials() {
    call_identity_service("GetCredentialsForIdentity", {{"IdentityId", identity_id_}}, [this](const Json& reply) {
        const Json& given = member(reply, "Credentials");
        const Json& expiration = member(given, "Expiration");
        if (!expiration.is_number()) return fail_waiting("the identity pool gave no credentials");
        // The clamp comes before the cast because converting a double that is out of the integer's
        // range is undefined.
        credentials_ = {text_of(member(given, "AccessKeyId")), text_of(member(given, "SecretKey")),
                        text_of(member(given, "SessionToken")),
                        static_cast<std::int64_t>(std::clamp(expiration.get<double>(), 0.0, 1e15))};
        // Empties the queue before sending, so that the next upload to wait is again the first and
        // starts a new fetch.
        for (Upload& upload : std::exchange(waiting_, {})) send(std::move(upload));
    });
}

void S3Client::call_identity_service(const std::string& operation, const Json& arguments,
                                     std::function<void(const Json&)> on_reply) {
    http::Request request{
        .url = identity_url_,
        .headers = {"Content-Type: application/x-amz-json-1.1", "X-Amz-Target: AWSCognitoIdentityService." + operation},
        .body = JsonFill::to_text(arguments)};
    // `self` keeps the client alive until the reply, and with it the bare `this` that the
    // callbacks in `on_reply` have captured.
    http::send(std::move(request), [self = shared_from_this(), on_reply](const http::Response& response) {
        if (!response.ok()) return self->fail_waiting(response.error);
        const auto reply = JsonFill::parse(response.body);
        // A body that cannot be parsed is passed on as null, which both callbacks then report as a
        // missing identity or missing credentials.
        on_reply(reply ? *reply : Json());
    });
}

void S3Client::fail_waiting(const std::string& error) {
    // Makes the next attempt ask for a new identity, in case the stored one was what the service
    // refused.
    identity_id_.clear();
    // The queue is swapped out first because `done` may call `post_object`, which would otherwise
    // grow the vector during the loop. `done` is called unchecked, so it must not be empty.
    for (const Upload& upload : std::exchange(waiting_, {})) upload.done(Error{error});
}

void S3Client::send(Upload upload) const {
    // Read once, so that the day in the scope and the one in "x-amz-date" agree even around
    // midnight.
    const DateTime now = DateUtils::utc_now();
    const std::string scope = concat(DateUtils::to_compact_date_string(now), '/', region, "/s3/aws4_request");
    http::Upload form{{{"key", upload.key},
                       {"x-amz-algorithm", "AWS4-HMAC-SHA256"},
                       {"x-amz-credential", concat(credentials_.access_key, '/', scope)},
                       {"x-amz-date", DateUtils::to_string_with_format(now, "yyyyMMddTHHmmssZ")},
                       {"x-amz-security-token", credentials_.session_token}},
                      upload.path};

    // The policy pins the bucket and every field, and the signature pins the policy.
    Json conditions = Json::array({Json{{"bucket", upload.bucket}}});
    for (const auto& [name, value] : form.fields) conditions.push_back(Json{{name, value}});
    const std::string expiration = DateUtils::to_string_with_format(now + policy_lifetime, "yyyy-MM-ddTHH:mm:ssZ");
    const std::string policy =
        crypto::to_base64(JsonFill::to_text({{"expiration", expiration}, {"conditions", conditions}}));
    // These two are added after the conditions were built, as the policy cannot contain itself or
    // its own signature. A new field belongs in the list above, or the policy will not cover it.
    form.fields.emplace_back("policy", policy);
    form.fields.emplace_back("x-amz-signature", sign(credentials_.secret_key, scope, policy));

    http::send({.url = url::join(storage_url_, url::escape_data(upload.bucket)), .upload = std::move(form)},
               [done = std::move(upload.done)](const http::Response& response) {
                   done(response.ok() ? Result<>() : Error{response.error});
               });
}

}  // namespace pellora
