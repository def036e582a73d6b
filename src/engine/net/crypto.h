#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/result.h"

/// Keys, digests and cipher texts are raw bytes. Any thread.
namespace engine::crypto {

std::string to_base64(std::string_view bytes);
/// Blanks and line breaks are passed over; none for anything else that is not Base64.
std::optional<std::string> from_base64(std::string_view text);
/// In lower case.
std::string to_hex(std::string_view bytes);
std::optional<std::string> from_hex(std::string_view text);

/// Fit for keys.
std::string random_bytes(std::size_t count);
std::string sha256(std::string_view bytes);
std::string hmac_sha256(std::string_view key, std::string_view message);

/// CBC mode with PKCS7 padding. The key has 16, 24 or 32 bytes, the initialisation vector 16.
Result<std::string> aes_encrypt(std::string_view plain, std::string_view key, std::string_view iv);
Result<std::string> aes_decrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// The key has 32 bytes and the signature 64; other lengths do not verify.
bool ed25519_verify(std::string_view public_key, std::string_view message, std::string_view signature);

}  // namespace engine::crypto
