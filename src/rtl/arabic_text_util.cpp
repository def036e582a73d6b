#include "rtl/arabic_text_util.h"

#include <algorithm>

#include "rtl/bidi.h"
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
    if (first == characters.end() && std::ranges::none_of(characters, RTL::steers_direction)) return std::nullopt;
    // Each line reads in the direction of its first letter or directional mark outside isolates. A line with neither
    // reads from the left when a Latin letter comes before the first Arabic one of the text.
    const bool latin_first = std::any_of(characters.begin(), first, is_latin_letter);
    std::vector<std::string> lines = RTL::SplitIntoLine(text);
    for (std::string& line : lines) {
        const std::optional<RTL::BidiClass> direction = RTL::paragraph_direction(to_utf32(line));
        const bool ltr = direction ? direction == RTL::BidiClass::L : latin_first;
        line = width ? RTL::ConvertWordWrap(line, *width, {&font, size}, RTL::NumberFormat::Context, ltr)
                     : RTL::Convert(line, RTL::NumberFormat::Context, ltr);
    }
    return join(lines, "\n");
}

}  // namespace pellora::ArabicTextUtil
