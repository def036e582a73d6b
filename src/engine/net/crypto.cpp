/*
 * Turns byte strings into Base64, hex, digests, cipher texts and signature checks, mostly by
 * handing them to OpenSSL. The functions keep no state between calls; each makes its own output
 * buffer and frees its contexts through Owned. Bad input comes back as an empty optional, an Error
 * or false, whereas a failure of the random source ends the process.
 */
#include "engine/net/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <charconv>
#include <cstdlib>
#include <memory>

#include "engine/base/log.h"

namespace engine::crypto {
namespace {

constexpr std::size_t aes_block_size = 16;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

const unsigned char* in(std::string_view bytes) {
    // An empty view may hold a null pointer, so a valid address is passed in its place.
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}
int length(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

const EVP_CIPHER* aes_cbc(std::size_t key_size) {
    switch (key_size) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

Result<std::string> run_aes(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    const EVP_CIPHER* cipher = aes_cbc(key.size());
    if (!cipher || iv.size() != aes_block_size) return Error{"the key or its initialisation vector has a wrong length"};

    const Owned<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // PKCS7 adds 1 to 16 bytes, so one more block is always enough: 16 bytes of input encrypt to
    // 32, and 20 also to 32.
    std::string output(input.size() + aes_block_size, '\0');
    int body = 0, tail = 0;
    // Update reports in body how much it wrote, and Final appends the last block right after it.
    // When decrypting, Final fails if the input is not whole blocks or its padding is malformed.
    if (!EVP_CipherInit_ex(context.get(), cipher, nullptr, in(key), in(iv), encrypt) ||
        !EVP_CipherUpdate(context.get(), out(output), &body, in(input), length(input)) ||
        !EVP_CipherFinal_ex(context.get(), out(output) + body, &tail)) {
        return Error{"the data is damaged, or was made with another key"};
    }
    output.resize(body + tail);
    return output;
}

}  // namespace

std::string to_base64(std::string_view bytes) {
    // Each started group of three bytes becomes four characters, and EVP_EncodeBlock also writes a
    // closing zero, hence the extra one. Five bytes give 7 / 3 * 4 + 1 = 9, cut back to 8 by the
    // resize.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(out(text), in(bytes), length(bytes)));
    return text;
}

std::optional<std::string> from_base64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Counts from the first '=' to the end; without one, find gives npos, which min turns into a
    // padding of 0. "TQ==" has 2. "TQ=A" also counts 2 but does not end in "==", so it is refused.
    const std::size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    if (digits.size() % 4 != 0 || padding > 2 || !digits.ends_with(std::string(padding, '='))) return std::nullopt;

    std::string bytes(digits.size() / 4 * 3, '\0');
    // EVP_DecodeBlock counts padding as zero bytes and so reports three bytes for every four
    // characters. "TQ==" yields 3, of which the resize below drops 2.
    if (EVP_DecodeBlock(out(bytes), in(digits), length(digits)) != length(bytes)) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string to_hex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

std::optional<std::string> from_hex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (const char* pair = text.data(); pair != text.data() + text.size(); pair += 2) {
        unsigned char byte = 0;
        // from_chars stops at the first character that is no hex digit, so a bad pair leaves its
        // pointer short of the end. Both letter cases are accepted.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string random_bytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(out(bytes), length(bytes)) != 1) {
        // Going on would make keys of zeros.
        log::error("The system has no source of randomness");
        std::abort();
    }
    return bytes;
}

std::string sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(in(bytes), bytes.size(), out(digest));
    return digest;
}

std::string hmac_sha256(std::string_view key, std::string_view message) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    HMAC(EVP_sha256(), in(key), length(key), in(message), message.size(), out(digest), nullptr);
    return digest;
}

Result<std::string> aes_encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return run_aes(plain, key, iv, true);
}

Result<std::string> aes_decrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return run_aes(cipher, key, iv, false);
}

bool ed25519_verify(std::string_view public_key, std::string_view message, std::string_view signature) {
    // A key of the wrong length gives null here, and the check of key below then returns false
    // before anything uses it.
    const Owned<EVP_PKEY> key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, in(public_key), public_key.size()),
                              EVP_PKEY_free);
    const Owned<EVP_MD_CTX> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named, and the message has to be verified in
    // one call.
    return key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), in(signature), signature.size(), in(message), message.size()) == 1;
}

}  // namespace engine::crypto
