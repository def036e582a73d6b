/*
 * Turns text in reading order into lines that can be drawn from the left. Convert cuts the text
 * first and resolves each line as a paragraph of its own, while ConvertWordWrap hands the whole
 * text to a TextLayout, along with a ParagraphShaper, and takes each line from it as seen.
 */
#include "rtl/rtl.h"

#include "engine/text/text_layout.h"
#include "rtl/paragraph_shaper.h"

namespace pellora::RTL {
namespace {

/// The word wrap leaves this much room at the end of each line.
constexpr float wrap_margin = 4;

/// The line shaped, in the order in which it is seen.
std::string ConvertLine(std::string_view line, const ParagraphShaper& shaper, bool isLTRContext) {
    const std::u32string characters = to_utf32(line);
    const std::unique_ptr<TextShaper::Paragraph> paragraph = shaper.shape_paragraph(characters, !isLTRContext);
    std::u32string seen;
    // The whole paragraph is ordered as one line. Codes that are not shown are dropped only
    // afterwards, so they still count in the ordering.
    for (const TextShaper::Paragraph::Seen place : paragraph->order(0, static_cast<int>(paragraph->codes.size()))) {
        if (const char32_t code = paragraph->codes[place.index]; is_shown(code)) seen += code;
    }
    // A blank that the line began with comes last.
    if (seen.ends_with(' ') && !line.ends_with(' ')) seen.pop_back();
    return to_utf8(seen);
}

}  // namespace

std::vector<std::string> SplitIntoLine(std::string_view text) {
    const std::u32string characters = to_utf32(text);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t at = 0; at < characters.size();) {
        const std::size_t ending = line_end_length(characters, at);
        if (ending == 0) {
            ++at;
            continue;
        }
        lines.push_back(to_utf8(std::u32string_view(characters).substr(begin, at - begin)));
        // Both skip the whole ending: in "a\r\nb" it is found at 1 with length 2, so the next line
        // begins at 3.
        begin = at += ending;
    }
    // Added even when empty: "a\n" gives "a" and "", and an empty text gives one empty line.
    lines.push_back(to_utf8(std::u32string_view(characters).substr(begin)));
    return lines;
}

std::string Convert(std::string_view originalText, NumberFormat numberFormat, bool isLTRContext) {
    const ParagraphShaper shaper({.numbers = numberFormat, .rtl = !isLTRContext});
    std::vector<std::string> lines = SplitIntoLine(originalText);
    for (std::string& line : lines) line = ConvertLine(line, shaper, isLTRContext);
    return join(lines, "\n");
}

std::string ConvertWordWrap(std::string_view originalText, float rtlWidth, TextStyle rtlStyle,
                            NumberFormat numberFormat, bool isLTRContext) {
    const ParagraphShaper shaper({.numbers = numberFormat, .rtl = !isLTRContext});
    // A width of 100 wraps at 96, and one below the margin at 0, not at a negative width. The
    // layout gets the shaper's address, so the shaper is declared first to outlive it.
    const TextLayout layout(originalText, rtlStyle.font ? *rtlStyle.font : *Font::regular(),
                            {.size = rtlStyle.size,
                             .wrap_width = std::max(rtlWidth, wrap_margin) - wrap_margin,
                             .break_words = false,
                             .shaper = &shaper});
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) lines.push_back(layout.seen_text(line));
    return join(lines, "\n");
}

}  // namespace pellora::RTL
