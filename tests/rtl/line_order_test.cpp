// Lines of a wrapped paragraph are ordered by the levels of the whole paragraph, one line at a time. ICU's
// implementation of the bidirectional algorithm is the yardstick: it resolves a paragraph once and orders each of its
// lines with ubidi_setLine.

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <random>

#include "engine/text/text_layout.h"
#include "rtl/bidi.h"
#include "rtl/paragraph_shaper.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

/// Left out of what is compared: what rule X9 removes.
bool compared(char32_t c) {
    switch (u_charDirection(static_cast<UChar32>(c))) {
        case U_LEFT_TO_RIGHT_EMBEDDING:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_LEFT_TO_RIGHT_OVERRIDE:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_POP_DIRECTIONAL_FORMAT:
        case U_BOUNDARY_NEUTRAL: return false;
        default: return true;
    }
}

/// A combining mark, as ICU keeps it after its letter in a run that reads from the right.
bool is_mark(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

/// How many characters a letter is made of, it and the marks that compose it.
int composed_of(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    UChar parts[16];
    const int32_t length =
        unorm2_getDecomposition(unorm2_getNFDInstance(&status), static_cast<UChar32>(c), parts, 16, &status);
    return U_FAILURE(status) || length < 0 ? 1 : u_countChar32(parts, length);
}

/// The positions in `text` that each line of `layout` shows, from the left; a letter drawn composed with the marks
/// after it shows them too.
std::vector<std::vector<int>> shown(const std::u32string& text, const TextLayout& layout) {
    std::vector<std::vector<int>> lines;
    for (const TextLayout::Line& line : layout.lines) {
        std::vector<int>& positions = lines.emplace_back();
        for (int i = line.begin; i < line.end; ++i) {
            const int source = layout.characters[i].source;
            if (compared(text[source])) positions.push_back(source);
            const int marks = composed_of(layout.characters[i].code) - composed_of(text[source]);
            for (int k = 1; k <= marks; ++k) positions.push_back(source + k);
        }
    }
    return lines;
}

/// The same lines as ICU orders them, without the blanks that they were broken at, and with the marks on a letter
/// after it where it reads from the right, as ICU writes a line out when it is asked to keep them so (rule L3).
/// `text` is one paragraph, of the Basic Multilingual Plane only, so that its UTF-16 positions are its own; it reads
/// from the right when `rtl` is, or as ICU finds when there is none.
std::vector<std::vector<int>> ordered_by_icu(const std::u32string& text, std::optional<bool> rtl,
                                             const TextLayout& layout) {
    const std::u16string units(text.begin(), text.end());
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* paragraph = ubidi_open();
    UBiDi* line = ubidi_open();
    const UBiDiLevel level = rtl ? UBiDiLevel(*rtl ? 1 : 0) : UBiDiLevel(UBIDI_DEFAULT_LTR);
    ubidi_setPara(paragraph, units.data(), static_cast<int32_t>(units.size()), level, nullptr, &status);
    std::vector<std::vector<int>> lines;
    for (const TextLayout::Line& laid_out : layout.lines) {
        std::vector<int>& positions = lines.emplace_back();
        const int begin = laid_out.text_begin, end = laid_out.text_end;
        int content_end = end;
        while (&laid_out != &layout.lines.back() && content_end > begin && is_blank(text[content_end - 1]))
            --content_end;
        if (begin == end) continue;
        ubidi_setLine(paragraph, begin, end, line, &status);
        // ICU 72 maps a line that ends with blanks after an isolate initiator as though rule L1 had left them at the
        // isolate's level, unless the line's levels have been asked for first: then the map follows them.
        ubidi_getLevels(line, &status);
        const int32_t runs = ubidi_countRuns(line, &status);
        for (int32_t run = 0; run < runs && U_SUCCESS(status); ++run) {
            int32_t start = 0, length = 0;
            const bool reversed = ubidi_getVisualRun(line, run, &start, &length) == UBIDI_RTL;
            std::vector<int> seen;
            for (int32_t k = 0; k < length; ++k)
                seen.push_back(begin + (reversed ? start + length - 1 - k : start + k));
            // Read from the right, each letter comes before the marks that follow it in the text.
            for (std::size_t k = 0; reversed && k < seen.size(); ++k) {
                std::size_t base = k;
                while (base + 1 < seen.size() && is_mark(text[seen[base]])) ++base;
                std::reverse(seen.begin() + std::ptrdiff_t(k), seen.begin() + std::ptrdiff_t(base) + 1);
                k = base;
            }
            for (const int source : seen) {
                if (source < content_end && compared(text[source])) positions.push_back(source);
            }
        }
    }
    ubidi_close(line);
    ubidi_close(paragraph);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return lines;
}

/// Read from the right when `rtl` is, from the left when it is not, else as a label finds.
TextLayout wrapped(const std::u32string& text, std::optional<bool> rtl, float width) {
    static const RTL::ParagraphShaper from_the_left({.rtl = false}), from_the_right({.rtl = true}), as_found({});
    const RTL::ParagraphShaper* shaper = !rtl ? &as_found : *rtl ? &from_the_right : &from_the_left;
    return TextLayout(to_utf8(text), *Font::regular(), {.size = 16, .wrap_width = width, .shaper = shaper});
}

std::vector<std::string> seen_lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) lines.push_back(layout.seen_text(line));
    return lines;
}

float width_of(std::u32string_view text) {
    return TextLayout(to_utf8(text), *Font::regular(), {.size = 16}).size.x;
}

TEST(LineOrder, AnOverrideAndAnEmbeddingHoldAcrossTheBreak) {
    TestEngine engine;
    // An override that the break cuts in two goes on in the second line.
    const std::u32string overridden = U"x \u202Eabc def\u202C";
    const TextLayout after_abc = wrapped(overridden, false, width_of(U"x abc "));
    EXPECT_THAT(seen_lines(after_abc), testing::ElementsAre("x cba", "fed"));
    EXPECT_EQ(shown(overridden, after_abc), ordered_by_icu(overridden, false, after_abc));

    // The numbers after an embedding read by the letter that the embedding's level leaves before them, on their own
    // line too.
    const std::u32string before = U"$4, 3.5 12 $4 \u202A12 \u05D3\u05D4\u202C ";
    const std::u32string embedded = before + U"3.5, abc";
    const TextLayout before_the_number = wrapped(embedded, true, width_of(before) + 2);
    ASSERT_EQ(before_the_number.lines.size(), 2u);
    EXPECT_EQ(seen_lines(before_the_number)[1], "3.5, abc");
    EXPECT_EQ(shown(embedded, before_the_number), ordered_by_icu(embedded, true, before_the_number));
}

TEST(LineOrder, EveryLineOfAWrappedParagraphIsOrderedAsICUOrdersIt) {
    TestEngine engine;
    // Words of both directions, numbers of both kinds, signs, brackets and marks, with embeddings, overrides, isolates
    // and their ends, closed or not, spread among them, so that they span the breaks.
    constexpr std::u32string_view pieces[] = {
        U"abc",
        U"de",
        U"\u05D0\u05D1\u05D2",
        U"\u05D3\u05D4",
        U"\u0628\u062A",
        U"\u0633\u0645\u064E",
        U"e\u0301",
        U"12",
        U"3.5",
        U"$4",
        U"1,000",
        U"\u0663\u0664",
        U"+",
        U"-",
        U"%",
        U"(",
        U")",
        U"[",
        U"]",
        U",",
        U".",
        U"!",
        U"\t",
        U"\u202A",
        U"\u202B",
        U"\u202D",
        U"\u202E",
        U"\u202C",
        U"\u2066",
        U"\u2067",
        U"\u2068",
        U"\u2069",
        U"\u200E",
        U"\u200F",
        U"\u061C",
    };
    std::mt19937 random(26);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(4, 30), blank(0, 3);
    std::uniform_real_distribution<float> width(20, 240);
    int paragraphs = 0, lines = 0, broken = 0, differing = 0;
    for (int round = 0; round < 3000; ++round) {
        std::u32string text;
        for (int k = count(random); k > 0; --k) {
            text += pieces[piece(random)];
            if (blank(random) > 0) text += U' ';
        }
        // Each direction, and the one that both find where the paragraph has a letter or mark outside isolates.
        std::vector<std::optional<bool>> directions = {false, true};
        if (RTL::paragraph_direction(text)) directions.emplace_back();
        for (const std::optional<bool> rtl : directions) {
            const TextLayout layout = wrapped(text, rtl, width(random));
            ++paragraphs;
            lines += static_cast<int>(layout.lines.size());
            broken += layout.lines.size() > 1;
            const auto ours = shown(text, layout), theirs = ordered_by_icu(text, rtl, layout);
            if (ours != theirs && ++differing <= 5) {
                std::string detail;
                for (std::size_t l = 0; l < ours.size(); ++l) {
                    detail += "\nline " + std::to_string(layout.lines[l].text_begin) + "-" +
                              std::to_string(layout.lines[l].text_end) + ":";
                    for (int p : ours[l]) detail += " " + std::to_string(p);
                    detail += " | icu:";
                    for (int p : theirs[l]) detail += " " + std::to_string(p);
                }
                std::string codes;
                for (char32_t c : text) codes += " " + std::to_string(int(c));
                ADD_FAILURE() << (!rtl   ? "as found: "
                                  : *rtl ? "from the right: "
                                         : "from the left: ")
                              << to_utf8(text) << codes << detail;
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(broken, 3000) << "most paragraphs are broken into lines";
    std::printf("%d lines of %d paragraphs, %d of them broken, %d differing\n", lines, paragraphs, broken, differing);
}

}  // namespace
}  // namespace pellora
