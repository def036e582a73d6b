#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The text of URLs. Any thread.
namespace engine::url {

/// Every byte but letters, digits and "-._~" as %XX.
std::string escape_data(std::string_view text);
/// The same, but a blank becomes "+": a value of a form or a query.
std::string escape_form(std::string_view text);
/// Escapes only what cannot stand in a URL, such as blanks, and leaves "%" alone.
std::string escape_illegal(std::string_view url);
/// Turns each %XX into its byte.
std::string unescape(std::string_view text);

/// Whether it begins with "http://" or "https://".
bool is_web(std::string_view url);
/// What follows "file://", as it stands; none for any other URL.
std::optional<std::filesystem::path> file_path(std::string_view url);
/// With exactly one "/" between the two.
std::string join(std::string_view base, std::string_view path);
/// For the log: a query may hold a signature.
std::string without_query(std::string_view url);

}  // namespace engine::url
