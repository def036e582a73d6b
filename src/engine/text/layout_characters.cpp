/*
 * Sorts single code points into the classes that layout asks about, from fixed code values, a
 * table of ranges and, for combining marks, the Unicode data of HarfBuzz. The line ends are the
 * base of the rest: a code added to ends_line also becomes a blank and invisible, and so is no
 * longer shown. The one thing kept between calls is the table of marks, built when is_mark is
 * first called.
 */
#include "engine/text/layout_characters.h"

#include <hb.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {
namespace {

constexpr char32_t line_feed = '\n', carriage_return = '\r', next_line = 0x0085;
constexpr char32_t line_separator = 0x2028, paragraph_separator = 0x2029;
constexpr char32_t first_information_separator = 0x1C, last_information_separator = 0x1E;

struct Range {
    char32_t first, last;
};

/// The default ignorable code points of Unicode, apart from the Hangul fillers, which fonts draw as blanks of their
/// own; in order.
constexpr Range ignorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F},   {0x061C, 0x061C},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x200B, 0x200F}, {0x202A, 0x202E},   {0x2060, 0x206F},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

}  // namespace

bool ends_line(char32_t code) {
    return code == line_feed || code == carriage_return || code == next_line || code == line_separator ||
           code == paragraph_separator || (code >= first_information_separator && code <= last_information_separator);
}

std::size_t line_end_length(std::u32string_view text, std::size_t at) {
    if (at >= text.size() || !ends_line(text[at])) return 0;
    // "\r\n" read at 0 gives 2, while "\n\r" gives 1 at either character and so ends two lines.
    return text[at] == carriage_return && at + 1 < text.size() && text[at + 1] == line_feed ? 2 : 1;
}

bool is_blank(char32_t code) {
    constexpr char32_t ideographic_space = 0x3000;
    return code == ' ' || code == '\t' || code == ideographic_space || ends_line(code);
}

bool is_invisible(char32_t code) {
    constexpr char32_t first_control_after_ascii = 0x7F, last_c1_control = 0x9F;
    if (code < ' ' || (code >= first_control_after_ascii && code <= last_c1_control)) return true;
    if (ends_line(code)) return true;
    // Finds the first range that begins after the code, so that only the one before it can hold
    // the code; this needs the table sorted and without overlaps. U+200D and U+2010 both lead to
    // the range from U+200B to U+200F, and only the first lies within it. A code below the whole
    // table leads to its beginning, which has no range before it to look at.
    const auto after = std::upper_bound(std::begin(ignorable), std::end(ignorable), code,
                                        [](char32_t c, Range range) { return c < range.first; });
    return after != std::begin(ignorable) && code <= std::prev(after)->last;
}

bool is_mark(char32_t code) {
    constexpr char32_t first_combining_mark = 0x0300, plane_size = 0x10000;
    static hb_unicode_funcs_t* const unicode = hb_unicode_funcs_get_default();
    const auto asked = [](char32_t c) {
        const hb_unicode_general_category_t category = hb_unicode_general_category(unicode, c);
        return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
               category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
    };
    // Every character of a text is asked about, so those of the first plane are looked up once.
    static const std::vector<bool> in_first_plane = [&] {
        // Indexed by the code itself; the entries below U+0300 stay false.
        std::vector<bool> marks(plane_size);
        for (char32_t c = first_combining_mark; c < plane_size; ++c) marks[c] = asked(c);
        return marks;
    }();
    if (code < first_combining_mark) return false;
    return code < plane_size ? in_first_plane[code] : asked(code);
}

bool is_shown(char32_t code) {
    return !is_invisible(code) || code == '\t';
}

}  // namespace engine
