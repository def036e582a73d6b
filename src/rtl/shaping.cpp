#include "rtl/shaping.h"

#include <algorithm>
#include <map>

namespace pellora::RTL {
namespace {

constexpr char32_t lam_letter = 0x0644, hamza = 0x0621, isolated_hamza = 0xFE80, teh_marbuta = 0x0629;
constexpr char32_t tatweel = 0x0640, joiner = 0x200D;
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

/// How a character joins its neighbours, as the Unicode standard names the kinds.
enum class Joining { NonJoining, Transparent, JoinCausing, Right, Dual };

bool is_transparent(char32_t c) {
    constexpr Range format_characters[] = {{0x061C, 0x061C}, {0x200E, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069}};
    return IsRTLVowel(c) || within(format_characters, c);
}

Joining joining_of(char32_t c) {
    if (c == tatweel || c == joiner) return Joining::JoinCausing;
    if (is_transparent(c)) return Joining::Transparent;
    if (!forms_of(c)) return Joining::NonJoining;
    return IsRTLSeparatedChar(c) ? Joining::Right : Joining::Dual;
}

/// The nearest character in that direction that does not let the joining through; 0 past the ends.
char32_t neighbour(std::u32string_view line, std::size_t position, int direction) {
    for (auto at = std::ptrdiff_t(position) + direction; at >= 0 && at < std::ssize(line); at += direction) {
        if (!is_transparent(line[at])) return line[at];
    }
    return 0;
}

bool joins_onwards(char32_t c) {
    const Joining joining = joining_of(c);
    return joining == Joining::Dual || joining == Joining::JoinCausing;
}

bool joins_back(char32_t c) {
    return joins_onwards(c) || joining_of(c) == Joining::Right;
}

/// The nearest characters on either side of a position that do not let the joining through.
struct Neighbours {
    char32_t before, after;
};

/// The form of `letter`: it joins the letter before it when that one joins onwards, and the letter after it when both
/// join that way.
std::u32string GetContextModifiedCharacter(char32_t letter, Neighbours around, const Forms& forms) {
    const bool after_joins = joins_onwards(around.before);
    const bool before_joins = joins_onwards(letter) && joins_back(around.after);
    if (after_joins) return GetUnicode(before_joins ? forms.medial : forms.final);
    return GetUnicode(before_joins ? forms.initial : forms.isolated);
}

/// The ligature that `lam` and the `alef` after it make, in its final form when the lam joins the letter before it.
bool IsLamAlef(char32_t alef, char32_t lam, bool lam_joins_previous, std::u32string& code) {
    const auto* pair = std::ranges::find(lam_alefs, alef, &Letter::key);
    if (lam != lam_letter || pair == std::end(lam_alefs)) return false;
    const Forms forms = two_forms(pair->first_form);
    code = GetUnicode(lam_joins_previous ? forms.final : forms.isolated);
    return true;
}

/// `GetCharacter`, with the neighbours of `position` already found.
std::u32string character_between(std::u32string_view line, std::size_t& position, NumberFormat numberFormat,
                                 Neighbours around) {
    const char32_t c = line[position];
    if (IsLTRNumber(c) || IsRTLNumber(c)) return {digit_in_format(c, numberFormat)};
    if (c == hamza) return GetUnicode(isolated_hamza);
    std::u32string ligature;
    if (position + 1 < line.size() && IsLamAlef(line[position + 1], c, joins_onwards(around.before), ligature)) {
        ++position;
        return ligature;
    }
    const Forms* forms = forms_of(c);
    return forms ? GetContextModifiedCharacter(c, around, *forms) : std::u32string(1, c);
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
    if (!is_rtl_letter(c) || separated_letters.find(c) != std::u32string_view::npos || c == teh_marbuta) return true;
    const Forms* forms = forms_of(c);
    return forms && forms->initial == forms->isolated;
}

char32_t digit_in_format(char32_t digit, NumberFormat format) {
    if (!IsLTRNumber(digit) && !IsRTLNumber(digit)) return digit;
    if (IsRTLNumber(digit)) {
        return format == NumberFormat::English ? U'0' + digit - (digit >= persian_zero ? persian_zero : arabic_zero)
                                               : digit;
    }
    if (format == NumberFormat::English || format == NumberFormat::Context) return digit;
    // The two scripts differ only in how they write 4, 5 and 6.
    const bool persian = format == NumberFormat::Farsi && digit >= U'4' && digit <= U'6';
    return (persian ? persian_zero : arabic_zero) + digit - U'0';
}

std::u32string GetUnicode(char32_t c) {
    constexpr std::u32string_view hex_digits = U"0123456789ABCDEF";
    std::u32string code = U"0x";
    for (int shift = 12; shift >= 0; shift -= 4) code += hex_digits[(c >> shift) & 0xF];
    return code;
}

std::u32string GetPlainText(std::u32string_view code) {
    if (code.empty()) return {};
    if (code.size() <= 2 || code[0] != U'0' || (code[1] != U'x' && code[1] != U'X')) return std::u32string(1, code[0]);
    char32_t c = 0;
    for (const char32_t digit : code.substr(2)) {
        const char32_t lower = digit | 0x20;
        c = c * 16 + (digit <= U'9' ? digit - U'0' : lower - U'a' + 10);
    }
    return std::u32string(1, c);
}

std::u32string GetCharacter(std::u32string_view line, std::size_t& position, NumberFormat numberFormat) {
    // Only a letter that has forms looks for its neighbours, so that walking over a run of marks does not search it
    // again for each of them.
    const Neighbours around = forms_of(line[position])
                                  ? Neighbours{neighbour(line, position, -1), neighbour(line, position, 1)}
                                  : Neighbours{0, 0};
    return character_between(line, position, numberFormat, around);
}

std::u32string shape(std::u32string_view line, NumberFormat numberFormat, std::vector<int>& sources) {
    std::u32string shaped;
    sources.clear();
    // The neighbours move along with the position, so that a long run of marks is passed over once, not once for
    // each of them.
    char32_t before = 0;
    std::size_t after = 0;
    for (std::size_t position = 0; position < line.size(); ++position) {
        if (after <= position) {
            for (after = position + 1; after < line.size() && is_transparent(line[after]);) ++after;
        }
        const Neighbours around{before, after < line.size() ? line[after] : 0};
        sources.push_back(static_cast<int>(position));
        shaped += GetPlainText(character_between(line, position, numberFormat, around));
        // After a ligature this is the alef.
        if (!is_transparent(line[position])) before = line[position];
    }
    return shaped;
}

std::u32string shape(std::u32string_view line, NumberFormat numberFormat) {
    std::vector<int> sources;
    return shape(line, numberFormat, sources);
}

}  // namespace pellora::RTL
