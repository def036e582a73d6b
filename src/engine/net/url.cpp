/*
 * Escapes, unescapes and takes apart URL text byte by byte, without checking that a URL is well
 * formed. The escaping functions share one loop and differ in the characters they keep.
 */
#include "engine/net/url.h"

#include "engine/base/strings.h"
#include "engine/net/crypto.h"

namespace engine::url {
namespace {

constexpr std::string_view file_scheme = "file://";

bool is_alphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Works on bytes, so "é" in UTF-8 becomes "%C3%A9".
std::string escape(std::string_view text, std::string_view kept) {
    std::string escaped;
    for (const char c : text) {
        if (is_alphanumeric(c) || kept.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            escaped += "%" + to_upper(crypto::to_hex({&c, 1}));
        }
    }
    return escaped;
}

}  // namespace

std::string escape_data(std::string_view text) {
    return escape(text, "-._~");
}

std::string escape_form(std::string_view text) {
    // Only blanks can match: a literal "%20" has already become "%2520", and a literal "+" is
    // "%2B".
    return replace_all(escape_data(text), "%20", "+");
}

std::string escape_illegal(std::string_view url) {
    return escape(url, "-._~:/?#[]@!$&'()*+,;=%");
}

std::string unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the "%"; a "%" that does not decode is copied as it is. A "+"
        // stays a "+".
        const auto byte =
            text[i] == '%' && i + 2 < text.size() ? crypto::from_hex(text.substr(i + 1, 2)) : std::nullopt;
        if (byte) {
            plain += *byte;
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

bool is_web(std::string_view url) {
    // The longer prefix has eight characters; a shorter URL is simply taken whole.
    const std::string start = to_lower(url.substr(0, 8));
    return start.starts_with("http://") || start.starts_with("https://");
}

std::optional<std::filesystem::path> file_path(std::string_view url) {
    if (!url.starts_with(file_scheme)) return std::nullopt;
    return url.substr(file_scheme.size());
}

std::string join(std::string_view base, std::string_view path) {
    return concat(base, base.ends_with('/') ? "" : "/", path);
}

std::string without_query(std::string_view url) {
    // Without a "?" the search gives npos, which keeps the whole URL.
    return std::string(url.substr(0, url.find('?')));
}

}  // namespace engine::url
