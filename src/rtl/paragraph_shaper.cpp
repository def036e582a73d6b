#include "rtl/paragraph_shaper.h"

#include <algorithm>

#include "rtl/bidi.h"
#include "rtl/shaping.h"

namespace pellora::RTL {
namespace {

/// A paragraph with the levels that its lines are ordered by.
class ResolvedParagraph final : public TextShaper::Paragraph {
public:
    ResolvedParagraph(std::u32string shaped, std::vector<int> positions, bool rtl, NumberFormat numbers)
        : level_(rtl ? 1 : 0) {
        codes = std::move(shaped);
        sources = std::move(positions);
        classes_ = bidi_classes(codes);
        levels_ = paragraph_levels(codes, classes_, level_);
        // Neither mirroring a sign nor writing a digit in another script changes where it stands.
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const char32_t seen = levels_[k] != no_level && levels_[k] % 2 == 1 ? ReverseBlockSign(codes[k]) : codes[k];
            codes[k] = digit_in_format(seen, numbers);
        }
    }

    std::vector<Seen> order(int begin, int end) const override {
        const std::span<const BidiClass> classes(classes_.begin() + begin, classes_.begin() + end);
        const std::vector<int> levels =
            line_levels(classes, std::span(levels_.begin() + begin, levels_.begin() + end), level_);
        std::vector<Seen> seen;
        for (const std::size_t at : line_order(classes, levels)) {
            seen.push_back({begin + static_cast<int>(at), levels[at] % 2 == 1});
        }
        return seen;
    }

    bool rtl() const override { return level_ == 1; }

private:
    int level_;
    std::vector<BidiClass> classes_;
    std::vector<int> levels_;
};

bool is_rtl_class(BidiClass type) {
    return type == BidiClass::R || type == BidiClass::AL;
}

/// The forms of Arabic letters that a text shaped and ordered already is made of.
bool is_arabic_presentation_form(char32_t c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

/// A right-to-left character, an Arabic digit, or one that steers the direction: what a line is ordered for.
bool turns_a_line(char32_t c) {
    const BidiClass type = bidi_class(c);
    return is_rtl_class(type) || type == BidiClass::AN || steers_direction(c);
}

/// `turns_a_line`, apart from the presentation forms of Arabic, which a text shaped and ordered already is made of.
bool asks_for_order(char32_t c) {
    return !is_arabic_presentation_form(c) && turns_a_line(c);
}

/// A character that reads from the right and is no directional mark.
bool reads_from_the_right(char32_t c) {
    return is_rtl_class(bidi_class(c)) && !steers_direction(c);
}

bool is_latin_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

/// The name of God has a ligature of its own: each word that is written as it becomes the ligature, after an alef
/// when it has one. `codes` are shaped and in reading order; `sources` go along.
void join_names_of_god(std::u32string& codes, std::vector<int>& sources) {
    constexpr char32_t alef = 0xFE8D, alef_with_hamza = 0xFE83, ligature = 0xFDF2;
    constexpr std::u32string_view names[] = {U"\uFEDF\uFEE0\uFEEA", U"\uFEDF\uFEE0\uFE94"};
    std::u32string joined;
    std::vector<int> joined_sources;
    joined.reserve(codes.size());
    joined_sources.reserve(codes.size());
    for (std::size_t begin = 0; begin <= codes.size();) {
        const std::size_t end = std::min(codes.find(U' ', begin), codes.size());
        const std::u32string_view word = std::u32string_view(codes).substr(begin, end - begin);
        const bool has_alef = word.starts_with(alef) || word.starts_with(alef_with_hamza);
        const std::u32string_view rest = word.substr(has_alef ? 1 : 0);
        if (std::ranges::find(names, rest) != std::end(names)) {
            if (has_alef) joined += alef, joined_sources.push_back(sources[begin]);
            joined += ligature;
            joined_sources.push_back(sources[begin + (has_alef ? 1 : 0)]);
        } else {
            joined += word;
            joined_sources.insert(joined_sources.end(), sources.begin() + std::ptrdiff_t(begin),
                                  sources.begin() + std::ptrdiff_t(end));
        }
        if (end < codes.size()) joined += U' ', joined_sources.push_back(sources[end]);
        begin = end + 1;
    }
    codes = std::move(joined);
    sources = std::move(joined_sources);
}

}  // namespace

std::unique_ptr<TextShaper::Paragraph> ParagraphShaper::shape_paragraph(std::u32string_view paragraph, bool rtl) const {
    std::vector<int> sources;
    // Digits take their format once the levels are known.
    std::u32string shaped = RTL::shape(paragraph, NumberFormat::Context, sources);
    join_names_of_god(shaped, sources);
    return std::make_unique<ResolvedParagraph>(std::move(shaped), std::move(sources), rtl, options_.numbers);
}

std::vector<std::unique_ptr<TextShaper::Paragraph>> ParagraphShaper::shape(std::u32string_view text,
                                                                           std::span<const Span> paragraphs) const {
    std::vector<std::unique_ptr<Paragraph>> shaped(paragraphs.size());
    if (!options_.rtl && std::ranges::none_of(text, asks_for_order)) return shaped;
    // A paragraph without a letter of its own outside isolates reads from the right only when the text has a
    // right-to-left letter, and no Latin one before it.
    const auto first_rtl = std::ranges::find_if(text, reads_from_the_right);
    const bool latin_first = first_rtl == text.end() || std::any_of(text.begin(), first_rtl, is_latin_letter);
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const std::u32string_view paragraph = text.substr(paragraphs[p].begin, paragraphs[p].end - paragraphs[p].begin);
        bool rtl = options_.rtl.value_or(!latin_first);
        if (!options_.rtl) {
            if (const std::optional<BidiClass> direction = paragraph_direction(paragraph))
                rtl = direction == BidiClass::R;
            // A paragraph that reads from the left and has nothing to turn is drawn as it stands.
            if (!rtl && std::ranges::none_of(paragraph, turns_a_line)) continue;
        }
        shaped[p] = shape_paragraph(paragraph, rtl);
    }
    return shaped;
}

}  // namespace pellora::RTL
