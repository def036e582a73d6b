#pragma once

#include "core/prelude.h"

/// Arabic and Persian for a renderer that draws character by character from the left: letters become their joined
/// presentation forms, and each line is put into the order in which it is seen.
namespace pellora::RTL {

/// Which digits numbers are written in; `Context` leaves them as they are.
enum class NumberFormat : std::uint8_t { Arabic, Farsi, English, Context };

/// What lines are measured with.
struct TextStyle {
    /// Null for the default font.
    Font* font = nullptr;
    float size = 16;
};

/// `isLTRContext` says that the text as a whole reads from the left, and only quotes right-to-left words.
std::string Convert(std::string_view originalText, NumberFormat numberFormat, bool isLTRContext);
/// Also breaks the lines, between words only, to fit `rtlWidth` less a small margin, as `TextLayout` breaks them; each
/// line is ordered by the levels of its whole paragraph.
std::string ConvertWordWrap(std::string_view originalText, float rtlWidth, TextStyle rtlStyle,
                            NumberFormat numberFormat, bool isLTRContext);

/// At each line end: "\r\n", a line feed, a lone carriage return, the next line (U+0085), the separators of files,
/// groups and records (U+001C to U+001E), the line separator and the paragraph separator. Empty lines are kept.
std::vector<std::string> SplitIntoLine(std::string_view text);

}  // namespace pellora::RTL
