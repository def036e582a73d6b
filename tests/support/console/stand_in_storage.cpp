// The stand-in console's CDN, identity pool and object storage.

#include <algorithm>
#include <ctime>

#include "engine/base/strings.h"
#include "engine/net/crypto.h"
#include "support/console/stand_in_console.h"

namespace pellora {
namespace {

using namespace engine;

constexpr int lifetime_seconds = 6 * 3600;
constexpr const char* identity_id = "us-east-1:viewer";
constexpr const char *access_key = "STANDINACCESSKEY", *secret_key = "stand-in/secret",
                     *session_token = "stand-in+token";

std::string cdn_signature(const std::string& plain_url, const std::string& expires) {
    return crypto::to_hex(crypto::hmac_sha256(secret_key, plain_url + expires));
}

std::string upload_signature(const std::string& date, const std::string& policy) {
    using crypto::hmac_sha256;
    const std::string region_key = hmac_sha256(hmac_sha256(concat("AWS4", secret_key), date), "us-east-1");
    return crypto::to_hex(hmac_sha256(hmac_sha256(hmac_sha256(region_key, "s3"), "aws4_request"), policy));
}

}  // namespace

void StandInConsole::require_signatures() {
    const std::lock_guard lock(mutex_);
    signatures_required_ = true;
}

Reply StandInConsole::sign_urls(const Received& request) {
    const Json wanted = Json::parse(request.field("urls_text"));
    const std::int64_t expires = std::time(nullptr) + lifetime_seconds;
    Json signs = Json::array();
    for (const std::string plain : wanted.at("urls")) {
        if (!plain.starts_with(url("/cdn/"))) continue;
        const std::string query = concat("?Expires=", expires, "&Signature=", cdn_signature(plain, concat(expires)));
        signs.push_back({{"url", plain}, {"signed_url", plain + query}, {"expires", expires}});
    }
    return json_reply({{"error", ""}, {"signs", signs}});
}

Reply StandInConsole::serve_file(const Received& request) {
    const std::string signature = request.field("Signature");
    expect((signature.empty() && !signatures_required_) ||
               signature == cdn_signature(url(request.path), request.field("Expires")),
           "not signed");
    const auto object = objects_.find(bucket + request.path.substr(std::string_view("/cdn").size()));
    return object == objects_.end() ? Reply{"No such key", 404} : Reply{object->second};
}

Reply StandInConsole::give_credentials(const Received& request) {
    expect(request.header("Content-Type") == "application/x-amz-json-1.1", "the wrong content type");
    if (request.header("X-Amz-Target") == "AWSCognitoIdentityService.GetId") {
        expect(request.json().at("IdentityPoolId") == identity_pool, "no such pool");
        return json_reply({{"IdentityId", identity_id}});
    }
    expect(request.header("X-Amz-Target") == "AWSCognitoIdentityService.GetCredentialsForIdentity",
           "no such operation");
    expect(request.json().at("IdentityId") == identity_id, "no such identity");
    return json_reply({{"IdentityId", identity_id},
                       {"Credentials",
                        {{"AccessKeyId", access_key},
                         {"SecretKey", secret_key},
                         {"SessionToken", session_token},
                         {"Expiration", static_cast<double>(std::time(nullptr) + lifetime_seconds)}}}});
}

Reply StandInConsole::take_upload(const Received& request) {
    const std::string target = request.path.substr(std::string_view("/storage/").size());
    expect(target == bucket || target == log_bucket, "no such bucket");
    expect(!request.fields.empty() && request.fields.back().first == "file", "the file must come last");

    const std::string date = request.field("x-amz-date").substr(0, 8);
    expect(request.field("x-amz-algorithm") == "AWS4-HMAC-SHA256" &&
               request.field("x-amz-credential") == concat(access_key, '/', date, "/us-east-1/s3/aws4_request") &&
               request.field("x-amz-security-token") == session_token,
           "the wrong credentials");
    expect(request.field("x-amz-signature") == upload_signature(date, request.field("policy")), "the wrong signature");

    const Json policy = Json::parse(crypto::from_base64(request.field("policy")).value_or(""));
    const auto allows = [&conditions = policy.at("conditions")](const std::string& name, const std::string& value) {
        return std::count(conditions.begin(), conditions.end(), Json{{name, value}}) > 0;
    };
    expect(policy.contains("expiration") && allows("bucket", target), "the policy is for another bucket");
    for (const auto& [name, value] : request.fields) {
        expect(name == "file" || name == "policy" || name == "x-amz-signature" || allows(name, value),
               "the policy does not allow " + name);
    }

    put_object(concat(target, '/', request.field("key")), request.field("file"));
    return {"", 204};
}

void StandInConsole::put_object(const std::string& name, std::string bytes) {
    const std::lock_guard lock(mutex_);
    objects_[name] = std::move(bytes);
}

std::map<std::string, std::string> StandInConsole::objects(const std::string& prefix) const {
    const std::lock_guard lock(mutex_);
    std::map<std::string, std::string> matches;
    std::ranges::copy_if(objects_, std::inserter(matches, matches.end()),
                         [&](const auto& object) { return object.first.starts_with(prefix); });
    return matches;
}

}  // namespace pellora
