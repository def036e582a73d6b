#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/layout_characters.h"
#include "engine/text/styled_text.h"
#include "engine/text/text_shaper.h"

namespace engine {

/// Text broken into lines. Its top left corner is (0, 0), so lines run towards negative y.
///
/// A text flows through it one way: its paragraphs end at line ends; the shaper, when there is one, gives each
/// paragraph its drawn forms and levels; the lines are broken on the measures of those forms in reading order; then
/// each line is put into the order in which it is seen, every character with its own style.
struct TextLayout {
    struct Style {
        float size = 16;
        /// Lines break at blanks and between East Asian characters, or within a word that is wider than this.
        std::optional<float> wrap_width;
        float line_spacing = 1;
        /// False keeps a word wider than `wrap_width` whole, on a line of its own.
        bool break_words = true;
        /// Null for `TextLayout::shaper`.
        const TextShaper* shaper = nullptr;
    };
    struct Character {
        /// As it is drawn: a letter in its joined form, a ligature, a mirrored sign.
        char32_t code;
        /// The pen, on the baseline; a mark's is where its letter's face puts it on its letter.
        Vec2 pen;
        float advance = 0;
        /// What it is drawn with: the layout's font, or another face of its family for bold and italic.
        Font* face = nullptr;
        StyledText::Style style;
        /// The first code point of the text that it stands for; a ligature stands for several.
        int source = 0;
        /// Whether it reads from the right.
        bool rtl = false;
        /// For a combining mark, the index in `characters` of the letter that it is drawn on; -1 for any other.
        int base = -1;
    };
    struct Line {
        /// Indices into `characters`: [begin, end) is what is seen, from the left; up to `tail_end` follow the blanks
        /// that the line was broken at, or the line end of its paragraph, which take no room in it.
        int begin, end, tail_end;
        /// The code points of the text that it holds, its line end included.
        int text_begin, text_end;
        /// Of what it shows. The blanks that end its paragraph take no room in it either: they keep their place in its
        /// order, hanging out of it where the paragraph reads on to.
        float width;
        /// The width of its paragraph's block, for a label aligned to the left: there the lines of a paragraph that
        /// reads from the right line up on their right side against the widest of them, whose width this is; any other
        /// line is a block of its own. The characters of every line start at 0 all the same: the label aligns them.
        float block;
        /// Where it begins, at 0 or below: as far above its baseline as the layout's font reaches. Lines stand as far
        /// apart as the font puts them, times the line spacing, and further where the faces drawn in two of them need
        /// more room between their baselines, so that the ink of one never meets the next one's. The first line stands
        /// lower by as much as its faces reach higher than the font, so that `size` holds their ink.
        float top;

        /// How far from the left of a room `room` wide the line starts where its label aligns its lines towards
        /// `towards` (0 on the left, 0.5 in the middle, 1 on the right): a centred or right-aligned label places every
        /// line on its own, one aligned to the left each line of a paragraph that reads from the right against the
        /// right side of its block.
        float start(float room, float towards) const { return towards == 0 ? block - width : (room - width) * towards; }
    };

    /// What every text passes through, when set.
    static inline const TextShaper* shaper = nullptr;

    TextLayout() = default;
    TextLayout(std::string_view text, Font& font, Style style);
    TextLayout(const StyledText& text, Font& font, Style style);

    /// The line that holds the caret before code point `index`.
    std::size_t line_of(int index) const;
    /// The top of a caret before code point `index`, from the left of its line: where a character typed
    /// there appears. Past the end, after the last one.
    Vec2 caret_position(int index) const;
    /// The x of `caret_position` for each code point of a line, from `text_begin` to `text_end`, both included; in
    /// time linear in the line's length.
    std::vector<float> caret_positions(const Line& line) const;
    /// What a line shows, from the left, without the characters that take no room.
    std::string seen_text(const Line& line) const;

    /// Each line's characters in the order in which they are seen.
    std::vector<Character> characters;
    std::vector<Line> lines;
    /// The widest line, and from the top of the first line's faces to the bottom of the last one's: what the faces
    /// drawn in them ask room for, beyond the layout's font where they are taller.
    Vec2 size;

private:
    /// Where a caret stands by the character that stands for its code point, or else by the last one before or the
    /// first one after it.
    float caret_x(const Character* at, const Character* before, const Character* after) const;
};

}  // namespace engine
