#include "rtl/arabic_text_util.h"

#include <algorithm>

#include "rtl/shaping.h"

namespace pellora::ArabicTextUtil {
namespace {

constexpr char32_t first_presentation_form = 0xFB50;

bool is_unshaped_letter(char32_t c) {
    return c < first_presentation_form && RTL::is_rtl_letter(c) && !RTL::IsRTLVowel(c);
}

bool is_latin_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

std::string get_text(std::string_view text, RTL::NumberFormat numberFormat, bool isLtrText, int wordWrapBias) {
    const std::string converted = RTL::ConvertWordWrap(text, float(wordWrapBias), {}, numberFormat, isLtrText);
    return contains(text, "\n") ? converted + "\n" : converted;
}

std::optional<std::string> arrange(std::string_view text, Font& font, float size, std::optional<float> width) {
    const std::u32string characters = to_utf32(text);
    const auto first = std::ranges::find_if(characters, is_unshaped_letter);
    if (first == characters.end()) return std::nullopt;
    const bool ltr = std::any_of(characters.begin(), first, is_latin_letter);
    if (!width) return RTL::Convert(text, RTL::NumberFormat::Context, ltr);
    return RTL::ConvertWordWrap(text, *width, {&font, size}, RTL::NumberFormat::Context, ltr);
}

}  // namespace pellora::ArabicTextUtil
