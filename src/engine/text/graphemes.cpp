#include "engine/text/graphemes.h"

#include <algorithm>

namespace engine {
namespace {

using enum GraphemeClass;

bool ends_cluster(GraphemeClass c) {
    return c == Control || c == CR || c == LF;
}

}  // namespace

bool is_grapheme_boundary(std::u32string_view text, int at) {
    const int size = static_cast<int>(text.size());
    if (at <= 0 || at >= size) return true;
    const GraphemeClass before = grapheme_class(text[at - 1]), after = grapheme_class(text[at]);
    if (before == CR && after == LF) return false;
    if (ends_cluster(before) || ends_cluster(after)) return true;
    // Hangul syllables, from their jamo.
    if (before == L && (after == L || after == V || after == LV || after == LVT)) return false;
    if ((before == LV || before == V) && (after == V || after == T)) return false;
    if ((before == LVT || before == T) && after == T) return false;
    if (after == Extend || after == ZWJ || after == SpacingMark || before == Prepend) return false;
    // An emoji joined to the one before it: pictograph, extenders, joiner, pictograph.
    if (before == ZWJ && after == ExtendedPictographic) {
        int k = at - 2;
        while (k >= 0 && grapheme_class(text[k]) == Extend) --k;
        return k < 0 || grapheme_class(text[k]) != ExtendedPictographic;
    }
    // Regional indicators pair up into flags, from the first of a run.
    if (before == RegionalIndicator && after == RegionalIndicator) {
        int run = 0;
        for (int k = at - 1; k >= 0 && grapheme_class(text[k]) == RegionalIndicator; --k) ++run;
        return run % 2 == 0;
    }
    return true;
}

int next_grapheme(std::u32string_view text, int at) {
    const int size = static_cast<int>(text.size());
    if (at >= size) return size;
    // What the rules look back at, kept from `at` on rather than looked for again at each code: whether all since the
    // last pictograph extend it, and how many regional indicators stand in a row.
    bool pictograph = false;
    int regional = 0;
    for (int k = at + 1; k < size; ++k) {
        const GraphemeClass before = grapheme_class(text[k - 1]), after = grapheme_class(text[k]);
        const bool joined = before == ZWJ && pictograph;
        pictograph = before == ExtendedPictographic || (before == Extend && pictograph);
        regional = before == RegionalIndicator ? regional + 1 : 0;
        if (before == ZWJ && after == ExtendedPictographic) {
            if (joined) continue;
            return k;
        }
        if (before == RegionalIndicator && after == RegionalIndicator) {
            if (regional % 2 == 1) continue;
            return k;
        }
        if (is_grapheme_boundary(text, k)) return k;
    }
    return size;
}

int previous_grapheme(std::u32string_view text, int at) {
    int k = std::min(at, static_cast<int>(text.size())) - 1;
    while (k > 0 && !is_grapheme_boundary(text, k)) --k;
    return std::max(k, 0);
}

}  // namespace engine
