/*
 * Searches, splits, converts and formats text byte by byte, with no use of the locale. Numbers go
 * through `parse` and `format`, thin wrappers over the standard `from_chars` and `to_chars`;
 * `replace_all` is a `split` followed by a `join`. Failed parsing gives an empty optional, while
 * malformed UTF-8 sequences are replaced and decoding goes on.
 */
#include "engine/base/strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

template <class Number>
std::optional<Number> parse(std::string_view text) {
    std::string digits = trim(text);
    // `from_chars` takes no leading '+', so one is removed. "+-5" keeps its plus and is thereby
    // refused, as is "++5", which still has one left.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
    Number number{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must use up the whole text, so "12px" fails, as does a value out of range.
    // `from_chars` also reads "inf" and "nan" for floating point; the finite test turns those
    // down.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::string format(auto... arguments) {
    // Room for any double in fixed notation: the largest has 309 digits before the point, and the
    // smallest need some 330 characters. Only a request for very many decimals can overflow it,
    // and that gives an empty string.
    std::array<char, 400> buffer;
    const auto [end, error] = std::to_chars(buffer.begin(), buffer.end(), arguments...);
    return error == std::errc() ? std::string(buffer.begin(), end) : std::string();
}

std::string shift_letters(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& c : shifted) {
        // Bytes of multi-byte UTF-8 characters lie outside both letter ranges and pass unchanged.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return shifted;
}

}  // namespace

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The replacement is not searched again, and matches are taken from the left: "aaa" with "aa"
// replaced by "b" gives "ba". An empty `from` leaves the text as it is, since `split` then returns
// it in one piece.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    return join(split(text, from), to);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (std::size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> split_lines(std::string_view text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::vector<std::string> lines;
    for (std::size_t at; (at = text.find_first_of("\r\n")) != std::string_view::npos;) {
        lines.emplace_back(text.substr(0, at));
        // Carriage returns before a line feed end one line, as a file whose line ends were converted twice has them;
        // without a line feed each ends a line of its own.
        const std::size_t after = std::min(text.find_first_not_of('\r', at), text.size());
        // A line feed found first also comes here, with `after` equal to `at`.
        if (after < text.size() && text[after] == '\n') {
            text.remove_prefix(after + 1);
        } else {
            // One line is already stored, so a run of n carriage returns adds n - 1 empty ones:
            // "a\r\rb" has `at` 1 and `after` 3, which gives "a", "" and "b".
            lines.resize(lines.size() + (text[at] == '\r' ? after - at - 1 : 0));
            text.remove_prefix(text[at] == '\r' ? after : at + 1);
        }
    }
    lines.emplace_back(text);
    return lines;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string to_lower(std::string_view text) {
    return shift_letters(text, 'A', 'a');
}

std::string to_upper(std::string_view text) {
    return shift_letters(text, 'a', 'A');
}

std::string escape_controls(std::string_view text) {
    constexpr std::string_view hex_digits = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        // Unsigned, or UTF-8 bytes from 0x80 up could count as negative and be taken for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            escaped += concat("\\x", hex_digits[byte >> 4], hex_digits[byte & 0xf]);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<int> parse_int(std::string_view text) {
    return parse<int>(text);
}

std::optional<std::int64_t> parse_int64(std::string_view text) {
    return parse<std::int64_t>(text);
}

std::optional<float> parse_float(std::string_view text) {
    return parse<float>(text);
}

// Has its own overload because the shortest text depends on the type: 0.1f gives "0.1", but
// widened to double it would give "0.10000000149011612".
std::string format_number(float value) {
    return format(value, std::chars_format::fixed);
}

std::string format_number(double value) {
    return format(value, std::chars_format::fixed);
}

std::string format_fixed(double value, int decimals) {
    return format(value, std::chars_format::fixed, decimals);
}

std::string format_padded(std::int64_t value, int width) {
    std::string text = std::to_string(value);
    const int sign = value < 0;
    // The sign does not count towards the width and stays in front of the zeros: -5 with width 3
    // becomes "-005".
    text.insert(sign, std::max(0, width + sign - static_cast<int>(text.size())), '0');
    return text;
}

std::u32string to_utf32(std::string_view text) {
    std::u32string codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            codes += lead;
            continue;
        }
        // How many continuation bytes the lead byte announces. A stray continuation byte, or a
        // lead from 0xF8 up, gets 0 and is refused below.
        const int tail = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t code = lead & (0x3F >> tail);
        int read = 0;
        // Stops at the first byte that is no continuation without consuming it, so a cut-off
        // sequence costs one replacement character and the next character survives.
        for (; read < tail && i < text.size() && (text[i] & 0xC0) == 0x80; ++read)
            code = code << 6 | (text[i++] & 0x3F);
        // The smallest code that needs each length; anything below it is an overlong form. C0 AF
        // decodes to 0x2F, less than 0x80, and is replaced.
        constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        const bool valid = tail > 0 && read == tail && code >= smallest[tail] && code <= 0x10FFFF;
        codes += valid ? code : replacement_character;
    }
    return codes;
}

std::string to_utf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t code : text) {
        const int tail = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        constexpr unsigned lead[] = {0, 0xC0, 0xE0, 0xF0};
        // The lead byte takes the top bits and each further byte six more: 0x20AC has a tail of 2
        // and becomes E2 82 AC.
        bytes += static_cast<char>(lead[tail] | code >> 6 * tail);
        for (int i = tail - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return bytes;
}

}  // namespace engine
