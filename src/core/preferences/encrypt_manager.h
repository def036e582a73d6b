#pragma once

#include "core/prelude.h"

/// The cipher of the preferences file: AES-256 in CBC mode under the settings `preferences_key` and `preferences_iv`,
/// as Base64 text.
namespace pellora::encrypt_manager {

Result<std::string> encrypt(std::string_view text);
Result<std::string> decrypt(std::string_view base64);

}  // namespace pellora::encrypt_manager
