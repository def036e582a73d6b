/*
 * Converts text for drawing in one call and hands out one shared label shaper.
 */
#include "rtl/arabic_text_util.h"

#include <algorithm>

#include "engine/text/layout_characters.h"
#include "rtl/paragraph_shaper.h"

namespace pellora::ArabicTextUtil {

std::string get_text(std::string_view text, RTL::NumberFormat numberFormat, bool isLtrText, int wordWrapBias) {
    const std::string converted = RTL::ConvertWordWrap(text, float(wordWrapBias), {}, numberFormat, isLtrText);
    // Line ends are sought in the source text, so breaks added by wrapping alone append nothing.
    return std::ranges::any_of(to_utf32(text), ends_line) ? converted + "\n" : converted;
}

const TextShaper& shaper() {
    static const RTL::ParagraphShaper labels({});
    return labels;
}

}  // namespace pellora::ArabicTextUtil
