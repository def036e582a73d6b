#include "rtl/shaping.h"

#include <algorithm>
#include <map>

namespace pellora::RTL {
namespace {

constexpr char32_t lam = 0x0644, hamza = 0x0621, isolated_hamza = 0xFE80, non_joiner = 0x200C;
constexpr char32_t arabic_zero = 0x0660, persian_zero = 0x06F0;

constexpr std::u32string_view punctuationMarks =
    U"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~«»×÷"
    U"\u060C\u060D\u060E\u060F\u061B\u061E\u061F\u0640\u066A\u066B\u066C\u066D\u06DD\u06DE\u06E9"
    U"\u200E\uFD3E\uFD3F\uFDFA\uFDFB";
/// Besides these, every letter that has only two forms is separated.
constexpr std::u32string_view separated_letters =
    U"\u0621\u0671\u0672\u0675\u0676\u0677\u0688\u0691\u0773\u0774\uFBA0\uFE81\uFE83\uFE8D";

struct Range {
    char32_t first, last;
};
constexpr Range rtl_blocks[] = {
    {0x0590, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
constexpr Range rtlVowels[] = {{0x0591, 0x05C7}, {0x0610, 0x0615}, {0x0617, 0x061A}, {0x064B, 0x065F},
                               {0x0670, 0x0670}, {0x0674, 0x0674}, {0x06D6, 0x06DC}, {0x06DF, 0x06E8},
                               {0x06EA, 0x06ED}, {0xFE70, 0xFE74}, {0xFE76, 0xFE7F}};

bool within(const auto& ranges, char32_t c) {
    return std::ranges::any_of(ranges, [c](Range range) { return c >= range.first && c <= range.last; });
}

struct Forms {
    char32_t isolated, initial, medial, final;
};

// Unicode lists the forms of a letter in a row: isolated, final, and for one that joins onwards initial and medial.
Forms two_forms(char32_t first) {
    return {first, first, first + 1, first + 1};
}
Forms four_forms(char32_t first) {
    return {first, first + 2, first + 3, first + 1};
}

struct Letter {
    char32_t key, first_form;
};
constexpr Letter two_form_letters[] = {{0x0622, 0xFE81}, {0x0623, 0xFE83}, {0x0624, 0xFE85}, {0x0625, 0xFE87},
                                       {0x0627, 0xFE8D}, {0x062F, 0xFEA9}, {0x0630, 0xFEAB}, {0x0631, 0xFEAD},
                                       {0x0632, 0xFEAF}, {0x0648, 0xFEED}, {0x0689, 0xFEA9}, {0x0693, 0xFEAD},
                                       {0x0698, 0xFB8A}};
constexpr Letter four_form_letters[] = {
    {0x0626, 0xFE89}, {0x0628, 0xFE8F}, {0x062A, 0xFE95}, {0x062B, 0xFE99}, {0x062C, 0xFE9D}, {0x062D, 0xFEA1},
    {0x062E, 0xFEA5}, {0x0633, 0xFEB1}, {0x0634, 0xFEB5}, {0x0635, 0xFEB9}, {0x0636, 0xFEBD}, {0x0637, 0xFEC1},
    {0x0638, 0xFEC5}, {0x0639, 0xFEC9}, {0x063A, 0xFECD}, {0x0641, 0xFED1}, {0x0642, 0xFED5}, {0x0643, 0xFED9},
    {0x0644, 0xFEDD}, {0x0645, 0xFEE1}, {0x0646, 0xFEE5}, {0x0647, 0xFEE9}, {0x064A, 0xFEF1}, {0x067C, 0xFE95},
    {0x067E, 0xFB56}, {0x0686, 0xFB7A}, {0x06A9, 0xFED9}, {0x06AB, 0xFED9}, {0x06AF, 0xFB92}, {0x06BC, 0xFEE5},
    {0x06C1, 0xFBA6}};
// Isolated forms that are shaped like letters.
constexpr char32_t two_form_shapes[] = {0xFB50, 0xFB82, 0xFB84, 0xFB86, 0xFB88, 0xFB8C, 0xFB9E, 0xFBA4,
                                        0xFBAE, 0xFBB0, 0xFBD7, 0xFBD9, 0xFBDB, 0xFBDE, 0xFBE0, 0xFBE2,
                                        0xFBE8, 0xFBEA, 0xFBEC, 0xFBEE, 0xFBF0, 0xFBF2, 0xFBF4};
constexpr char32_t four_form_shapes[] = {0xFB52, 0xFB5A, 0xFB5E, 0xFB62, 0xFB66, 0xFB6A, 0xFB6E, 0xFB72, 0xFB76, 0xFB7E,
                                         0xFB8E, 0xFB96, 0xFB9A, 0xFBA0, 0xFBA6, 0xFBAA, 0xFBD3, 0xFBE4, 0xFBFC};
/// Each alef, with the isolated form of the ligature of a lam and it.
constexpr Letter lam_alefs[] = {{0x0622, 0xFEF5}, {0x0623, 0xFEF7}, {0x0625, 0xFEF9}, {0x0627, 0xFEFB}};

/// Null for a character that has no forms.
const Forms* forms_of(char32_t c) {
    static const auto letters = [] {
        std::map<char32_t, Forms> all{
            {0x0629, {0xFE93, 0xFEEB, 0xFEEC, 0xFE94}}, {0x0649, {0xFEEF, 0xFEF3, 0xFEF4, 0xFEF0}},
            {0x06CC, {0xFEEF, 0xFEF3, 0xFEF4, 0xFEF0}}, {0xFBF6, {0xFBF6, 0xFBF8, 0xFBF8, 0xFBF7}},
            {0xFBF9, {0xFBF9, 0xFBFB, 0xFBFB, 0xFBFA}}, {0xFD3D, {0xFD3D, 0xFD3D, 0xFD3C, 0xFD3C}},
            {0xFC5D, {0xFC5D, 0xFC5D, 0xFC90, 0xFC90}},
        };
        for (const Letter letter : two_form_letters) all[letter.key] = two_forms(letter.first_form);
        for (const Letter letter : four_form_letters) all[letter.key] = four_forms(letter.first_form);
        for (const char32_t form : two_form_shapes) all[form] = two_forms(form);
        for (const char32_t form : four_form_shapes) all[form] = four_forms(form);
        return all;
    }();
    const auto found = letters.find(c);
    return found == letters.end() ? nullptr : &found->second;
}

bool is_blank(char32_t c) {
    return c == 0 || c == U' ' || c == non_joiner;
}

/// The nearest character in that direction that is no vowel mark, since marks do not affect joining; 0 past the ends.
char32_t neighbour(std::u32string_view line, std::ptrdiff_t position, int direction) {
    for (position += direction; position >= 0 && position < std::ssize(line); position += direction) {
        if (!IsRTLVowel(line[position])) return line[position];
    }
    return 0;
}

char32_t digit_in_format(char32_t digit, NumberFormat format) {
    if (IsRTLNumber(digit)) {
        return format == NumberFormat::English ? U'0' + digit - (digit >= persian_zero ? persian_zero : arabic_zero)
                                               : digit;
    }
    if (format == NumberFormat::English || format == NumberFormat::Context) return digit;
    // The two scripts differ only in how they write 4, 5 and 6.
    const bool persian = format == NumberFormat::Farsi && digit >= U'4' && digit <= U'6';
    return (persian ? persian_zero : arabic_zero) + digit - U'0';
}

char32_t GetContextModifiedCharacter(std::u32string_view line, std::size_t position, const Forms& forms) {
    const char32_t previous = neighbour(line, position, -1), next = neighbour(line, position, 1);
    const bool joins_next = !IsRTLSeparatedChar(line[position]) && forms_of(next);
    if (!IsRTLSeparatedChar(previous)) return joins_next ? forms.medial : forms.final;
    const bool begins_word = is_blank(previous) && !is_blank(next);
    return joins_next || begins_word ? forms.initial : forms.isolated;
}

char32_t GetCharacter(std::u32string_view line, std::size_t position, NumberFormat format) {
    const char32_t c = line[position];
    if (IsLTRNumber(c) || IsRTLNumber(c)) return digit_in_format(c, format);
    if (c == hamza) return isolated_hamza;
    const Forms* forms = forms_of(c);
    return forms ? GetContextModifiedCharacter(line, position, *forms) : c;
}

/// The ligature, when a lam and an alef begin at `position`.
std::optional<char32_t> IsLamAlef(std::u32string_view line, std::size_t position) {
    if (line[position] != lam || position + 1 == line.size()) return std::nullopt;
    const auto* pair = std::ranges::find(lam_alefs, line[position + 1], &Letter::key);
    if (pair == std::end(lam_alefs)) return std::nullopt;
    const Forms forms = two_forms(pair->first_form);
    return IsRTLSeparatedChar(neighbour(line, position, -1)) ? forms.isolated : forms.final;
}

}  // namespace

bool IsRTL(char32_t c) {
    return within(rtl_blocks, c);
}

bool IsRTLNumber(char32_t c) {
    return (c >= arabic_zero && c <= arabic_zero + 9) || (c >= persian_zero && c <= persian_zero + 9);
}

bool IsLTRNumber(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsPunctuationMarks(char32_t c) {
    return punctuationMarks.find(c) != std::u32string_view::npos;
}

bool IsRTLVowel(char32_t c) {
    return within(rtlVowels, c);
}

bool is_rtl_letter(char32_t c) {
    return IsRTL(c) && !IsRTLNumber(c) && !IsPunctuationMarks(c);
}

bool IsRTLSeparatedChar(char32_t c) {
    if (!is_rtl_letter(c) || separated_letters.find(c) != std::u32string_view::npos) return true;
    const Forms* forms = forms_of(c);
    return forms && forms->initial == forms->isolated;
}

std::u32string shape(std::u32string_view line, NumberFormat numberFormat) {
    std::u32string shaped;
    for (std::size_t position = 0; position < line.size(); ++position) {
        if (const auto ligature = IsLamAlef(line, position)) {
            shaped += *ligature;
            ++position;
        } else {
            shaped += GetCharacter(line, position, numberFormat);
        }
    }
    return shaped;
}

}  // namespace pellora::RTL
