/*
 * Turns the user's arguments and a TOML file into plain key and value text. CLI11 fills local
 * strings and a few fields of the result directly, and the checks it leaves open, on the size and
 * on each assignment, follow once parsing has succeeded. Settings from both sources come out as
 * the same SettingList, so a caller can treat them alike. Failures are returned as an Error with a
 * message, not thrown.
 */
#include "engine/host/command_line.h"

#include <toml++/toml.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

// A side that is no number becomes 0, which the range check then refuses. "1280x720" passes
// unchanged, while "20000x720" is clamped to 16384x720, differs from what was asked and gives
// nullopt.
std::optional<Size> parse_size(const std::string& text) {
    constexpr int smallest = 64, largest = 16384;
    const auto sides = split(text, "x");
    if (sides.size() != 2) return std::nullopt;
    const Size size(parse_int(sides[0]).value_or(0), parse_int(sides[1]).value_or(0));
    return glm::clamp(size, smallest, largest) == size ? std::optional(size) : std::nullopt;
}

}  // namespace

Result<CommandLine> parse_command_line(int argc, const char* const* argv, const std::string& description) {
    CommandLine line;
    std::string package, data, size = "1280x720";
    std::vector<std::string> assignments;

    CLI::App parser(description);
    parser.add_option("--package", package, "The packaged assets of one app")->type_name("DIR");
    parser.add_option("--data", data, "The folder for what is kept from run to run")->type_name("DIR");
    // Without allow_extra_args(false) a vector option goes on taking arguments, so "--set a=1
    // film.mp4" would swallow the video's name.
    parser.add_option("--set", assignments, "Overrides a setting; may be repeated")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    parser.add_option("--size", size, "The window's size")->type_name("WxH")->capture_default_str();
    parser.add_flag("--fullscreen", line.fullscreen, "Fills the screen");
    parser.add_option("VIDEO", line.file, "A video file to play")->type_name("");
    try {
        // CallForHelp derives from ParseError, so it has to be caught first, or asking for help
        // would be reported as an error.
        parser.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return CommandLine{.help = parser.help()};
    } catch (const CLI::ParseError& error) {
        return Error{error.what()};
    }

    line.package = package;
    line.data = data;
    if (!parse_size(size)) return Error{concat("--size takes WxH, such as 1280x720, not \"", size, "\"")};
    line.size = *parse_size(size);
    for (const std::string& assignment : assignments) {
        // Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos) return Error{concat("--set takes KEY=VALUE, not \"", assignment, "\"")};
        line.settings.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
    }
    return line;
}

Result<SettingList> read_settings_file(const std::filesystem::path& file) {
    const auto text = files::read(file);
    if (!text) return Error{concat(file, ": ", text.error())};
    toml::table table;
    try {
        // TOML ends its lines with LF or CR LF; an editor may have ended them with a lone CR.
        table = toml::parse(join(split_lines(*text), "\n"), file.string());
    } catch (const toml::parse_error& error) {
        return Error{concat(file, ":", error.source().begin.line, ": ", error.description())};
    }
    SettingList settings;
    for (const auto& [key, value] : table) {
        // value_exact does not convert between types, so at most one of the four lookups finds
        // something: 3 is taken as a whole number and not also as a double. Arrays, tables and
        // dates match none, and one such value rejects the whole file.
        std::optional<std::string> text = value.value_exact<std::string>();
        if (const auto flag = value.value_exact<bool>()) text = *flag ? "true" : "false";
        if (const auto whole = value.value_exact<std::int64_t>()) text = concat(*whole);
        if (const auto number = value.value_exact<double>()) text = concat(*number);
        if (!text) return Error{concat(file, ": \"", key.str(), "\" must be a text, a number, true or false")};
        settings.emplace_back(key.str(), *text);
    }
    return settings;
}

}  // namespace engine
