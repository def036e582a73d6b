#pragma once

#include <cstdint>
#include <string_view>

/// Extended grapheme clusters: what a reader takes for one letter or sign, however many code points write it (a letter
/// with its marks, a Hangul syllable written as jamo, an emoji with its modifiers and joiners, a flag, a carriage
/// return with its line feed). A caret stops between them, never within one.
namespace engine {

/// The grapheme cluster break property of a character, and whether it is extended pictographic.
enum class GraphemeClass : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtendedPictographic,
};
GraphemeClass grapheme_class(char32_t code);

/// Whether one cluster ends and another begins before `at`; the start and the end of the text are boundaries.
bool is_grapheme_boundary(std::u32string_view text, int at);
/// The boundary after the boundary `at`, or the end of the text. Linear in the length of the cluster.
int next_grapheme(std::u32string_view text, int at);
/// The boundary before `at`, or 0.
int previous_grapheme(std::u32string_view text, int at);

}  // namespace engine
