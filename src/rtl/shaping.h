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

/// Gives each letter the form that its neighbours ask for, and each digit that of the format. The order stays that of
/// reading.
std::u32string shape(std::u32string_view line, NumberFormat numberFormat);

}  // namespace pellora::RTL
