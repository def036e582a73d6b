#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Texts are UTF-8, and so are `std::string`s that hold raw bytes. Nothing here depends on the locale.
namespace engine {

bool contains(std::string_view text, std::string_view part);
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces: n separators give n + 1 of them.
std::vector<std::string> split(std::string_view text, std::string_view separator);
/// The lines of a text file, whichever line ends it was written with: LF, CR LF and a lone CR alike, even mixed, and
/// CR CR LF as one. A byte order mark at its start is left out. Keeps empty lines as `split` keeps empty pieces: a text
/// that ends with a line end ends with an empty line.
std::vector<std::string> split_lines(std::string_view text);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string trim(std::string_view text);
/// ASCII letters only.
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
/// Control characters written out, as "\n" or "\x1b": a text from outside that goes into the log cannot begin a line
/// of its own there.
std::string escape_controls(std::string_view text);

/// The whole text as a number, blanks around it and a leading '+' allowed.
std::optional<int> parse_int(std::string_view text);
std::optional<std::int64_t> parse_int64(std::string_view text);
std::optional<float> parse_float(std::string_view text);

/// The shortest text that reads back as the same number: "0.1", "60".
std::string format_number(float value);
std::string format_number(double value);
std::string format_fixed(double value, int decimals);
/// With leading zeros up to `width` digits.
std::string format_padded(std::int64_t value, int width);

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string to_utf32(std::string_view text);
std::string to_utf8(std::u32string_view text);

/// Texts, characters, numbers, booleans and paths, one after the other.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    [[maybe_unused]] const auto append = [&text]<class T>(const T& piece) {
        if constexpr (std::is_same_v<T, bool>) {
            text += piece ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            text += format_number(piece);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>) {
            text += std::to_string(piece);
        } else {
            text += piece;
        }
    };
    (append(pieces), ...);
    return text;
}

}  // namespace engine
