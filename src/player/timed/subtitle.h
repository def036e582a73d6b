#pragma once

#include "core/prelude.h"

namespace pellora {

struct PelloraSubtitleLine {
    /// Each of its lines ends with a line feed.
    std::string contents;
    /// In milliseconds; -1 for a malformed time, with which the line is never shown.
    int start_time = -1, end_time = -1;
};

/// The contents of a subtitle as the markup of a rich text: of the override codes in braces that some tools leave,
/// such as {\an8}, those that turn italic, bold or underline on and off become tags, and the rest are dropped.
std::string subtitle_markup(std::string_view contents);

/// The subtitles of an SRT file.
class PelloraSubtitle {
public:
    /// None when the text holds no block, or a block's time line cannot be read.
    static std::optional<PelloraSubtitle> parse(std::string_view srt);

    /// The contents of the first line whose span holds that time, both ends included; else empty.
    std::string get_active_subtitle(int milliseconds) const;

    /// In file order.
    std::vector<PelloraSubtitleLine> lines;
};

}  // namespace pellora
