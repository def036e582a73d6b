#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// Text in which stretches are bold, italic, underlined or of a colour of their own, as the markup of subtitle files
/// and rich labels asks.
struct StyledText {
    struct Style {
        bool bold = false, italic = false, underline = false;
        /// None keeps the colour of the whole text.
        std::optional<Color> color;
        bool operator==(const Style&) const = default;
    };
    /// A stretch of `text`, in code points.
    struct Run {
        int begin, end;
        Style style;
    };

    /// Reads the tags <b>, <i>, <u>, <font color="..."> (a colour name, #rgb or #rrggbb) and <br>, in either case
    /// and whether they are closed or not, and drops every other tag with its attributes. Character references
    /// (&amp;, &nbsp;, &#233;, &#xE9;) become their characters. A "<" or "&" that begins neither is kept as written.
    static StyledText parse(std::string_view markup);
    /// All in the plain style.
    static StyledText plain(std::string_view text);

    /// The first `count` code points without the blanks and line ends that end them, then "…" in the style of the last.
    StyledText shortened(std::size_t count) const;
    Style style_at(int index) const;

    std::string text;
    /// In order and without gaps, together covering the whole text.
    std::vector<Run> runs;
};

}  // namespace engine
