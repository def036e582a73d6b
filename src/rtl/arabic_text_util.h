#pragma once

#include "rtl/rtl.h"

namespace pellora::ArabicTextUtil {

/// `text` as it is to be drawn, wrapped at `wordWrapBias` in the default style. One of several lines ends in "\n".
std::string get_text(std::string_view text, RTL::NumberFormat numberFormat, bool isLtrText, int wordWrapBias);

/// A `TextLayout::Arranger`. It converts a text with Arabic letters or directional controls or marks in it, each line
/// in the direction of its first letter or directional mark outside isolates, and leaves alone any other, also one that
/// is made of presentation forms already. Line and paragraph separators end lines as line feeds do.
std::optional<std::string> arrange(std::string_view text, Font& font, float size, std::optional<float> width);

}  // namespace pellora::ArabicTextUtil
