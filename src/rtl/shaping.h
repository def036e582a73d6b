#pragma once

#include "rtl/rtl.h"

namespace pellora::RTL {

bool IsRTL(char32_t c);
inline bool IsLTR(char32_t c) {
    return !IsRTL(c);
}
bool IsRTLNumber(char32_t c);
bool IsLTRNumber(char32_t c);
bool IsPunctuationMarks(char32_t c);
bool IsRTLVowel(char32_t c);
/// Whether it never joins the letter after it.
bool IsRTLSeparatedChar(char32_t c);
/// A right-to-left character that is neither a digit nor a punctuation mark.
bool is_rtl_letter(char32_t c);

/// A digit in the digits of `format`; any other character as it is.
char32_t digit_in_format(char32_t c, NumberFormat format);

/// "0x" and the code in four upper-case hexadecimal digits: how a shape is carried until it is written out.
std::u32string GetUnicode(char32_t c);
/// The character that a shape code names, or the first character of any other text; empty for an empty one.
std::u32string GetPlainText(std::u32string_view code);

/// The shape code of the character at `position` of `line`, which is in reading order: the letter in the form that
/// its neighbours ask for, a digit in the format. After a lam and an alef, which make one ligature, `position` has
/// moved on to the alef.
std::u32string GetCharacter(std::u32string_view line, std::size_t& position, NumberFormat numberFormat);

/// Gives each letter the form that its neighbours ask for, and each digit that of the format. The order stays that of
/// reading.
std::u32string shape(std::u32string_view line, NumberFormat numberFormat);
/// `shape`, and for each code the position in `line` of the first character that it stands for.
std::u32string shape(std::u32string_view line, NumberFormat numberFormat, std::vector<int>& sources);

}  // namespace pellora::RTL
