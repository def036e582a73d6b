#include "player/timed/subtitle.h"

#include <limits>

namespace pellora {
namespace {

constexpr int malformed = -1;

/// "hh:mm:ss,fff" in milliseconds; `malformed` for another shape, and none when a part is no number.
std::optional<int> parse_time_string(const std::string& text) {
    const auto halves = split(text, contains(text, ",") ? "," : ".");
    auto parts = split(halves.front(), ":");
    if (halves.size() < 2 || parts.size() != 3) return malformed;
    parts.push_back(halves[1]);

    constexpr std::int64_t units[] = {3'600'000, 60'000, 1000, 1};
    std::int64_t time = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto number = parse_int(parts[i]);
        if (!number) return std::nullopt;
        time += *number * units[i];
    }
    return static_cast<int>(std::clamp<std::int64_t>(time, malformed, std::numeric_limits<int>::max()));
}

/// A block is its number, its time line and its text.
std::optional<PelloraSubtitleLine> parse_block(const std::vector<std::string>& block) {
    const auto times = split(block[1], " --> ");
    if (times.size() < 2) return std::nullopt;
    const auto start = parse_time_string(times[0]), end = parse_time_string(times[1]);
    if (!start || !end) return std::nullopt;
    return PelloraSubtitleLine{join({block.begin() + 2, block.end()}, "\n") + "\n", *start, *end};
}

}  // namespace

std::string subtitle_markup(std::string_view contents) {
    constexpr std::pair<std::string_view, std::string_view> as_tags[] = {
        {"i1", "<i>"}, {"i0", "</i>"}, {"b1", "<b>"}, {"b0", "</b>"}, {"u1", "<u>"}, {"u0", "</u>"},
    };
    std::string markup;
    // The first "}" or line break from `at` on, found again only once `at` has passed it.
    std::size_t end = contents.find_first_of("}\n");
    for (std::size_t at = 0; at < contents.size();) {
        if (end < at) end = contents.find_first_of("}\n", at);
        if (!contents.substr(at).starts_with("{\\") || end == std::string_view::npos || contents[end] != '}') {
            markup += contents[at++];
            continue;
        }
        // One pair of braces may hold several codes: {\an8\i1}.
        for (const std::string& code : split(contents.substr(at + 2, end - at - 2), "\\")) {
            for (const auto& [written, tag] : as_tags) {
                if (code == written) markup += tag;
            }
        }
        at = end + 1;
    }
    return markup;
}

std::optional<PelloraSubtitle> PelloraSubtitle::parse(std::string_view srt) {
    PelloraSubtitle subtitle;
    std::vector<std::string> block;
    std::vector<std::string> lines = split_lines(srt);
    // The added empty line ends the last block.
    lines.emplace_back();
    for (std::string& line : lines) {
        if (!line.empty()) {
            block.push_back(std::move(line));
            continue;
        }
        if (block.size() > 2) {
            auto parsed = parse_block(block);
            if (!parsed) return std::nullopt;
            subtitle.lines.push_back(std::move(*parsed));
        }
        block.clear();
    }
    if (subtitle.lines.empty()) return std::nullopt;
    return subtitle;
}

std::string PelloraSubtitle::get_active_subtitle(int milliseconds) const {
    const auto active = std::ranges::find_if(lines, [milliseconds](const PelloraSubtitleLine& line) {
        return line.start_time != malformed && line.start_time <= milliseconds && milliseconds <= line.end_time;
    });
    return active == lines.end() ? "" : active->contents;
}

}  // namespace pellora
