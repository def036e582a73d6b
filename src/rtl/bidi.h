#pragma once

#include <span>

#include "core/prelude.h"

/// The order in which a line of mixed directions is seen, as the Unicode Bidirectional Algorithm (UAX #9) gives it.
namespace pellora::RTL {

/// The bidirectional character types, named as the Unicode standard names them.
enum class BidiClass : std::uint8_t {
    L,
    R,
    AL,
    EN,
    ES,
    ET,
    AN,
    CS,
    NSM,
    BN,
    B,
    S,
    WS,
    ON,
    LRE,
    LRO,
    RLE,
    RLO,
    PDF,
    LRI,
    RLI,
    FSI,
    PDI
};

BidiClass bidi_class(char32_t c);

/// A pair of brackets that the order resolves together, and the closing sign that `closing` is canonically equivalent
/// to: a sign closes any pair whose closing sign is equivalent to its own.
struct BracketPair {
    char32_t opening, closing, canonical_closing;
};
/// Every pair, by its opening sign.
std::span<const BracketPair> paired_brackets();

/// An embedding, override or isolate, their ends, or a directional mark: what steers the direction of other characters.
bool steers_direction(char32_t c);

/// The sign whose glyph is the mirror image of this one's, as the Unicode Character Database pairs them: brackets,
/// guillemets and angles, ‹ and ›, ≤ and ≥, ∈ and ∋, ⊂ and ⊃, ⌈ and ⌉, ⟨ and ⟩ and the rest swap. Any other character,
/// and a sign whose mirror image no character draws, is returned as it is.
char32_t ReverseBlockSign(char32_t c);

/// The characters in reverse order.
std::u32string Reverse(std::u32string_view text);

/// L for a paragraph whose first letter or directional mark outside isolates reads from the left, R for one whose first
/// reads from the right, nothing for one that has neither. The paragraph ends at the first paragraph separator.
std::optional<BidiClass> paragraph_direction(std::u32string_view text);

/// The level of a character that only steers the others: embeddings, overrides, their ends and boundary neutrals.
constexpr int no_level = -1;

/// The class of each character.
std::vector<BidiClass> bidi_classes(std::u32string_view text);

/// The embedding level of each character of one paragraph, read from the left (`paragraph_level` 0) or from the right
/// (1), by the rules up to I2: what holds for every line that the paragraph is broken into. The characters that rule
/// X9 removes have `no_level`.
std::vector<int> paragraph_levels(std::u32string_view paragraph, std::span<const BidiClass> classes,
                                  int paragraph_level);

/// The levels of one line of a paragraph, from its `classes` and its `paragraph_levels`, by rule L1: separators, and
/// the blanks and isolates before them and at the end of the line, are at the paragraph's level.
std::vector<int> line_levels(std::span<const BidiClass> classes, std::span<const int> levels, int paragraph_level);

/// The levels of one paragraph laid out as one line, by the rules up to L1.
std::vector<int> resolve_levels(std::u32string_view paragraph, int paragraph_level);

/// The positions of the characters in the order in which they are seen from the left, by rule L2, leaving out those
/// without a level.
std::vector<std::size_t> visual_order(std::span<const int> levels);

/// `visual_order` for a renderer that draws from the left and puts a mark on the letter drawn before it: the marks on
/// a letter that reads from the right follow it (rule L3).
std::vector<std::size_t> line_order(std::span<const BidiClass> classes, std::span<const int> levels);

}  // namespace pellora::RTL
