#pragma once

#include "engine/text/text_shaper.h"
#include "rtl/rtl.h"

namespace pellora::ArabicTextUtil {

/// `text` as it is to be drawn, wrapped at `wordWrapBias` in the default style. A text of several lines ends in "\n".
std::string get_text(std::string_view text, RTL::NumberFormat numberFormat, bool isLtrText, int wordWrapBias);

/// What every label's text passes through (see `RTL::ParagraphShaper`): a text with right-to-left letters or
/// directional controls or marks in it is shaped, and each of its paragraphs reads in the direction of its first
/// letter or directional mark outside isolates; any other is left alone.
const TextShaper& shaper();

}  // namespace pellora::ArabicTextUtil
