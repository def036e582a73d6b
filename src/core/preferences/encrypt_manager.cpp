#include "core/preferences/encrypt_manager.h"

#include "core/settings.h"
#include "engine/net/crypto.h"

namespace pellora::encrypt_manager {

Result<std::string> encrypt(std::string_view text) {
    const Settings& settings = Settings::get_instance();
    auto cipher = crypto::aes_encrypt(text, settings.preferences_key, settings.preferences_iv);
    if (!cipher) return cipher;
    return crypto::to_base64(*cipher);
}

Result<std::string> decrypt(std::string_view base64) {
    const Settings& settings = Settings::get_instance();
    const auto cipher = crypto::from_base64(base64);
    if (!cipher) return Error{"the text is not Base64"};
    return crypto::aes_decrypt(*cipher, settings.preferences_key, settings.preferences_iv);
}

}  // namespace pellora::encrypt_manager
