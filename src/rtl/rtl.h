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
/// Also breaks the lines, between words only, to fit `rtlWidth`.
std::string ConvertWordWrap(std::string_view originalText, float rtlWidth, TextStyle rtlStyle,
                            NumberFormat numberFormat, bool isLTRContext);

/// At each "\r\n", line feed, line separator and paragraph separator; empty lines are kept.
std::vector<std::string> SplitIntoLine(std::string_view text);

}  // namespace pellora::RTL
