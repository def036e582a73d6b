#include "core/preferences/encrypt_manager.h"

#include "core/settings.h"
#include "engine/net/crypto.h"

namespace pellora::encrypt_manager {

Result<std::string> encrypt(std::string_view text) {
    auto cipher = encrypt_byte(text);
    if (!cipher) return cipher;
    return crypto::to_base64(*cipher);
}

Result<std::string> decrypt(std::string_view base64) {
    const auto cipher = crypto::from_base64(base64);
    if (!cipher) return Error{"the text is not Base64"};
    return decrypt_byte(*cipher);
}

Result<std::string> encrypt_byte(std::string_view plain) {
    const Settings& settings = Settings::get_instance();
    return crypto::aes_encrypt(plain, settings.preferences_key, settings.preferences_iv);
}

Result<std::string> decrypt_byte(std::string_view cipher) {
    const Settings& settings = Settings::get_instance();
    return crypto::aes_decrypt(cipher, settings.preferences_key, settings.preferences_iv);
}

}  // namespace pellora::encrypt_manager
