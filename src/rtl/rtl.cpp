#include "rtl/rtl.h"

#include <algorithm>

#include "engine/text/text_layout.h"
#include "rtl/bidi.h"
#include "rtl/shaping.h"

namespace pellora::RTL {
namespace {

constexpr float wrap_margin = 4;

/// The name of God has a ligature of its own. Both words are in reading order.
std::u32string with_ligature(std::u32string word) {
    const bool has_alef = word.starts_with(U'\uFE8D') || word.starts_with(U'\uFE83');
    const std::u32string_view rest = std::u32string_view(word).substr(has_alef ? 1 : 0);
    if (rest != U"\uFEDF\uFEE0\uFEEA" && rest != U"\uFEDF\uFEE0\uFE94") return word;
    return has_alef ? U"\uFE8D\uFDF2" : U"\uFDF2";
}

/// The line shaped, in the order in which it is seen.
std::string ConvertLine(std::string_view line, NumberFormat numberFormat, bool isLTRContext) {
    const std::vector<std::string> words = split(line, " ");
    std::u32string shaped;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k > 0) shaped += U' ';
        shaped += with_ligature(shape(to_utf32(words[k]), NumberFormat::Context));
    }
    // The digits take their format once they are in place: how a number is drawn does not change where it stands.
    std::u32string ordered = reorder(shaped, isLTRContext);
    std::ranges::transform(ordered, ordered.begin(),
                           [numberFormat](char32_t c) { return digit_in_format(c, numberFormat); });
    std::string seen = to_utf8(ordered);
    // A blank that the line began with comes last.
    if (seen.ends_with(' ') && !line.ends_with(' ')) seen.pop_back();
    return seen;
}

/// Pieces of the line, still unshaped and in reading order, without the blanks at which it was broken.
std::vector<std::string> BreakAtWordWrap(std::string_view line, float width, TextStyle style,
                                         NumberFormat numberFormat) {
    Font& font = style.font ? *style.font : *Font::regular();
    const float blank = font.advance(U' ') * style.size;
    std::vector<std::string> pieces;
    float used = 0;
    for (const std::string& word : split(line, " ")) {
        const float needed = TextLayout(to_utf8(shape(to_utf32(word), numberFormat)), font, {style.size}).size.x;
        used += blank + needed;
        if (pieces.empty() || (used > width && !word.empty())) {
            pieces.push_back(word);
            used = needed;
        } else {
            pieces.back() += " " + word;
        }
    }
    return pieces;
}

}  // namespace

std::vector<std::string> SplitIntoLine(std::string_view text) {
    const std::u32string characters = to_utf32(text);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        if (!ends_line(characters[at])) continue;
        const bool after_return = characters[at] == '\n' && at > begin && characters[at - 1] == '\r';
        lines.push_back(to_utf8(std::u32string_view(characters).substr(begin, at - begin - after_return)));
        begin = at + 1;
    }
    lines.push_back(to_utf8(std::u32string_view(characters).substr(begin)));
    return lines;
}

std::string Convert(std::string_view originalText, NumberFormat numberFormat, bool isLTRContext) {
    std::vector<std::string> lines = SplitIntoLine(originalText);
    for (std::string& line : lines) line = ConvertLine(line, numberFormat, isLTRContext);
    return join(lines, "\n");
}

std::string ConvertWordWrap(std::string_view originalText, float rtlWidth, TextStyle rtlStyle,
                            NumberFormat numberFormat, bool isLTRContext) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitIntoLine(originalText)) {
        for (const std::string& piece : BreakAtWordWrap(line, rtlWidth - wrap_margin, rtlStyle, numberFormat)) {
            lines.push_back(ConvertLine(piece, numberFormat, isLTRContext));
        }
    }
    return join(lines, "\n");
}

}  // namespace pellora::RTL
