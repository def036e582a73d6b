#pragma once

#include "core/prelude.h"

/// The cipher of the preferences file: AES-256 in CBC mode with PKCS7 padding under the settings `preferences_key` and
/// `preferences_iv`. Each call stands alone.
namespace pellora::encrypt_manager {

/// Base64 text of the encrypted UTF-8 bytes.
Result<std::string> encrypt(std::string_view text);
/// Fails for a text that is not Base64, and for a wrong key or padding.
Result<std::string> decrypt(std::string_view base64);

// The same on bytes.
Result<std::string> encrypt_byte(std::string_view plain);
Result<std::string> decrypt_byte(std::string_view cipher);

}  // namespace pellora::encrypt_manager
