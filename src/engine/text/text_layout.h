#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/styled_text.h"

namespace engine {

/// A line feed, the line separator or a paragraph separator: its line ends after it, and nothing is drawn for it.
bool ends_line(char32_t code);

/// Text broken into lines. Its top left corner is (0, 0), so lines run towards negative y.
struct TextLayout {
    struct Style {
        float size = 16;
        /// Lines break at blanks and between East Asian characters, or within a word that is wider than this.
        std::optional<float> wrap_width;
        float line_spacing = 1;
    };
    struct Character {
        char32_t code;
        /// The pen, on the baseline.
        Vec2 pen;
        float advance = 0;
        /// What it is drawn with: the layout's font, or another face of its family for bold and italic.
        Font* face = nullptr;
        StyledText::Style style;
    };
    struct Line {
        /// Indices into `characters`.
        int begin, end;
        float width;
    };

    /// Rewrites a text whose script is not simply drawn from left to right, breaking its lines at `width` when there
    /// is one. Nothing leaves the text as it is.
    using Arranger = std::optional<std::string> (*)(std::string_view text, Font& font, float size,
                                                    std::optional<float> width);
    /// What every label's text passes through, when set.
    static inline Arranger arranger = nullptr;

    TextLayout() = default;
    TextLayout(std::string_view text, Font& font, Style style);
    TextLayout(const StyledText& text, Font& font, Style style);

    /// The top of a caret before character `index` (counted in code points); past the end, after the last one.
    Vec2 caret_position(int index) const;

    /// One for each code point, blanks and line ends included.
    std::vector<Character> characters;
    std::vector<Line> lines;
    Vec2 size;
    float line_height = 0, ascent = 0;

private:
    Vec2 end_pen_;
};

}  // namespace engine
