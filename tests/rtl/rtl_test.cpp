#include "rtl/rtl.h"

#include <unicode/ubidi.h>
#include <unicode/unorm2.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <cstdio>
#include <random>

#include "content/kit/kit.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "rtl/arabic_text_util.h"
#include "rtl/bidi.h"
#include "rtl/shaping.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using RTL::NumberFormat;

/// In these cases "A" and "B" stand for two Arabic words, and in the results for those words as they are seen.
std::string logical(std::string_view text) {
    return replace_all(replace_all(text, "A", "\u0628\u0628"), "B", "\u0645\u0646");
}

std::string abbreviated(std::string_view seen) {
    return replace_all(replace_all(seen, "\uFE90\uFE91", "A"), "\uFEE6\uFEE3", "B");
}

/// What a label shows of `text`, line by line from the top, each line from the left.
std::string arranged(std::string_view text, std::optional<float> width = std::nullopt) {
    const TextLayout layout(text, *Font::regular(),
                            {.size = 16, .wrap_width = width, .shaper = &ArabicTextUtil::shaper()});
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) lines.push_back(layout.seen_text(line));
    return join(lines, "\n");
}

TEST(RightToLeft, LettersTakeTheFormsTheirNeighboursAskFor) {
    const std::pair<std::u32string, std::u32string> cases[] = {
        {U"\u0628", U"\uFE8F"},
        {U"\u0628\u0628\u0628", U"\uFE91\uFE92\uFE90"},
        {U"\u0627\u0628", U"\uFE8D\uFE8F"},
        {U"\u0644\u0627", U"\uFEFB"},
        {U"\u0628\u0644\u0627", U"\uFE91\uFEFC"},
        {U"\u0628\u0628\u0621", U"\uFE91\uFE90\uFE80"},
        // Digits and signs join no letter.
        {U"\u06281", U"\uFE8F1"},
        {U"\u0628+\u0628", U"\uFE8F+\uFE8F"},
        {U"\u0628\u0628+", U"\uFE91\uFE90+"},
        {U"\u0629\u0628", U"\uFE93\uFE8F"},
        // A tatweel stretches a join; a joiner keeps it; a mark that steers the direction lets it through.
        {U"\u0628\u0640", U"\uFE91\u0640"},
        {U"\u0628\u200F\u0628", U"\uFE91\u200F\uFE90"},
        // A vowel mark neither breaks a join nor makes one.
        {U"\u0628\u064E\u0628", U"\uFE91\u064E\uFE90"},
        {U"\u062F\u064E\u0628", U"\uFEA9\u064E\uFE8F"},
        {U"\u0645\u06CC\u200C\u0628\u0628", U"\uFEE3\uFEF0\u200C\uFE91\uFE90"},
        {U"\u0628\uFBF9\u0628", U"\uFE91\uFBFB\uFE90"},
    };
    for (const auto& [letters, forms] : cases) {
        EXPECT_EQ(RTL::shape(letters, NumberFormat::Context), forms) << to_utf8(letters);
    }
}

TEST(RightToLeft, LettersJoinAcrossARunOfMarksWhateverItsLength) {
    // "~" stands for a run of vowel marks or of embeddings, which the joining passes through.
    const std::u32string lines[] = {
        U"\u0628~\u0628",
        U"~\u0628\u0628~",
        U"\u0628~\u0628~\u0628",
        U"\u0627~\u0628",
        U"\u0644~\u0627",
        U"\u0628\u0644\u0627~\u0628",
        U"\u0644\u0627~\u0644\u0627",
        U"\u0628~1~\u0628",
        U"\u0628~ ~\u0628",
        U"\u0628\u0640~\u0628",
        U"~",
    };
    const auto with_runs = [](std::u32string_view line, char32_t mark, std::size_t length) {
        std::u32string filled;
        for (const char32_t c : line) filled += c == U'~' ? std::u32string(length, mark) : std::u32string(1, c);
        return filled;
    };
    const auto letters_of = [](std::u32string shaped) {
        std::erase_if(shaped, [](char32_t c) { return c == 0x064E || c == 0x202B; });
        return shaped;
    };
    // Each character shaped on its own, looking for its neighbours afresh.
    const auto one_by_one = [](std::u32string_view line) {
        std::u32string shaped;
        for (std::size_t position = 0; position < line.size(); ++position) {
            shaped += RTL::GetPlainText(RTL::GetCharacter(line, position, NumberFormat::Context));
        }
        return shaped;
    };
    for (const std::u32string& line : lines) {
        for (const char32_t mark : {U'\u064E', U'\u202B'}) {
            const std::u32string short_runs = with_runs(line, mark, 3), long_runs = with_runs(line, mark, 3000);
            const std::u32string shaped = RTL::shape(long_runs, NumberFormat::Context);
            EXPECT_EQ(letters_of(shaped), letters_of(RTL::shape(short_runs, NumberFormat::Context))) << to_utf8(line);
            EXPECT_EQ(shaped, one_by_one(long_runs)) << to_utf8(line);
        }
    }
}

TEST(RightToLeft, NumbersReadFromTheLeftInEveryFormat) {
    EXPECT_EQ(RTL::Convert("\u0661\u0662\u0663", NumberFormat::English, false), "123");
    EXPECT_EQ(RTL::Convert("\u06F1\u06F2\u06F9", NumberFormat::English, false), "129");
    EXPECT_EQ(RTL::Convert("\u06F1\u06F2\u06F3", NumberFormat::Context, false), "\u06F1\u06F2\u06F3");
    EXPECT_EQ(RTL::Convert("57", NumberFormat::Farsi, false), "\u06F5\u0667");
    EXPECT_EQ(RTL::Convert("5+7", NumberFormat::Arabic, false), "\u0665+\u0667");
}

TEST(RightToLeft, LinesComeOutAsTheyAreSeen) {
    struct Case {
        std::string line, seen;
        bool ltr = false;
    };
    const Case cases[] = {
        {"A B", "B A"},
        {"A abc def B", "B abc def A"},
        {"A 3.5 a.b.c B", "B a.b.c 3.5 A"},
        // Signs and numbers after right-to-left letters read from the right.
        {"A SOCKSv5.", ".SOCKSv5 A"},
        {"A #1", "1# A"},
        {"A 3\u00D75", "5\u00D73 A"},
        {"A 3+5", "5+3 A"},
        {"A 10:30", "10:30 A"},
        // Directional marks are obeyed, and not drawn.
        {"A \u200Eabc\u200E.", ".abc A"},
        {"abc\u200F.", ".abc"},
        {"A \u202Aabc B\u202C.", ".abc B A"},
        {"A \u202Eabc\u202C", "cba A"},
        {"A \u2066B abc\u2069 B", "B B abc A"},
        // Marks and isolates keep the stretches on either side of them apart while they turn, as the conformance
        // files of the algorithm test.
        {"abc\u200Fdef", "defabc"},
        {"Hello \u05D0\u05D1\u2067\u05D2\u05D3\u2069!", "Hello \u05D1\u05D0\u05D3\u05D2!", true},
        {"1\u061C\u0661", "\u06611"},
        // Brackets pair by canonical equivalence.
        {"a \u2329b.1\u3009", "a \u2329b.1\u3009"},
        {"A B.", ".B A"},
        {"A abc, B", "B ,abc A"},
        {"A-abc", "abc-A"},
        {"A\u0661\u0662", "\u0661\u0662A"},
        {"(A) B", "B (A)"},
        {"A (abc def) B", "B (abc def) A"},
        {"(A abc) B", "B (abc A)"},
        {"A  B", "B  A"},
        {"A  abc", "abc  A"},
        {" A", "A"},
        {"A\r\n\nB", "A\n\nB"},
        {"A\rB\r", "A\nB\n"},
        {"abc A B def", "abc B A def", true},
        {"abc (A B).", "abc (B A).", true},
        {"\u0627\u0644\u0644\u0647", "\uFDF2\uFE8D"},
    };
    for (const auto& [line, seen, ltr] : cases) {
        EXPECT_EQ(abbreviated(RTL::Convert(logical(line), NumberFormat::Context, ltr)), seen) << line;
    }
}

TEST(RightToLeft, SeparatorsEndTheirLineAndTheIsolatesAndEmbeddingsInIt) {
    // Each piece as the reference orders it alone in a right-to-left paragraph.
    const std::pair<std::string, std::string> cases[] = {
        {"abc\u2029\u05D0\u05D1\u2029\u05D2\u05D3", "abc\n\u05D1\u05D0\n\u05D3\u05D2"},
        {"A\u2028B", "A\nB"},
        {"\u2066\u2029x\u2069 1+2 A", "\nA x 1+2"},
        {"\u202B\u2029x\u202C 1+2 A", "\nA x 1+2"},
        {"\u2066\u2067\u2029x\u2069\u2069 1+2 A", "\nA x 1+2"},
        {"\u2067x\u0085\u2069 1+2 A", "x\nA 1+2"},
        {"\u202Aabc\u001Ex\u202C 1+2 A", "abc\nA x 1+2"},
        {"\u2068\u001Cabc\u2069 B A", "\nA B abc"},
        {"A\u2029abc 12\u001DB 3+4", "A\nabc 12\n4+3 B"},
    };
    for (const auto& [line, seen] : cases) {
        EXPECT_EQ(abbreviated(RTL::Convert(logical(line), NumberFormat::Context, false)), seen) << line;
    }

    // In a label each piece reads in the direction of its own first letter, wrapped or not.
    TestEngine engine;
    for (const std::optional<float> width : {std::optional<float>(), std::optional<float>(400)}) {
        EXPECT_EQ(abbreviated(arranged(logical("abc def\u2029A B abc\u2029x A"), width)), "abc def\nabc B A\nx A")
            << width.has_value();
    }
}

/// A letter as the letter and marks that compose it.
std::u32string decomposed(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* canonical = unorm2_getNFDInstance(&status);
    UChar parts[16];
    const int32_t length = unorm2_getDecomposition(canonical, static_cast<UChar32>(c), parts, 16, &status);
    if (U_FAILURE(status) || length < 0) return std::u32string(1, c);
    std::u32string codes;
    for (int32_t k = 0; k < length;) {
        UChar32 code = 0;
        U16_NEXT(parts, k, length, code);
        codes += static_cast<char32_t>(code);
    }
    return codes;
}

/// What a reader sees: characters that are drawn alike count as one, a letter drawn composed with its marks as they
/// are written, the name of God as the letters that its ligature joins, and the Arabic letter mark, which the reference
/// leaves in, as nothing.
std::u32string as_drawn(std::u32string_view seen) {
    constexpr std::pair<char32_t, char32_t> alike[] = {
        // Persian yeh as the Arabic yeh and alef maksura draw it.
        {0xFBFC, 0xFEEF},
        {0xFBFD, 0xFEF0},
        {0xFBFE, 0xFEF3},
        {0xFBFF, 0xFEF4},
        // The hamza as its one form.
        {0x0621, 0xFE80},
        // Keheh as kaf.
        {0xFB8E, 0xFED9},
        {0xFB8F, 0xFEDA},
        {0xFB90, 0xFEDB},
        {0xFB91, 0xFEDC},
    };
    constexpr char32_t name_of_god = 0xFDF2, arabic_letter_mark = 0x061C;
    std::u32string drawn;
    for (const char32_t c : seen) {
        const auto* twin = std::ranges::find(alike, c, &std::pair<char32_t, char32_t>::first);
        if (c == arabic_letter_mark) continue;
        if (c == name_of_god) {
            drawn += U"\uFEEA\uFEE0\uFEDF";
        } else {
            drawn += twin == std::end(alike) ? decomposed(c) : std::u32string(1, twin->second);
        }
    }
    return drawn;
}

/// Each line of the file as the reference implementation of the algorithm orders it: in a paragraph of the direction
/// that `direction` asks for ("--rtl"), or of the one it chooses itself (empty).
std::vector<std::string> ordered_by_fribidi(const std::string& path, std::string_view direction) {
    const std::string command = concat("fribidi --nopad --nobreak ", direction, " --clean '", path, "'");
    std::FILE* output = popen(command.c_str(), "r");
    if (!output) return {};
    std::string seen;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, output)) > 0;) seen.append(buffer, read);
    if (pclose(output) != 0) return {};
    return split(seen, "\n");
}

/// A paragraph as ICU orders it, with its signs mirrored, the marks on a letter after it and its Arabic letters
/// joined; without a letter outside isolates it reads from the right when `rtl`.
std::string ordered_by_icu(std::string_view paragraph, bool rtl) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string units(paragraph.size() + 1, u'\0');
    int32_t length = 0;
    u_strFromUTF8(units.data(), int32_t(units.size()), &length, paragraph.data(), int32_t(paragraph.size()), &status);
    UBiDi* bidi = ubidi_open();
    ubidi_setPara(bidi, units.data(), length, rtl ? UBIDI_DEFAULT_RTL : UBIDI_DEFAULT_LTR, nullptr, &status);
    std::u16string seen(2 * units.size() + 1, u'\0'), joined(seen.size(), u'\0');
    const int32_t seen_length =
        ubidi_writeReordered(bidi, seen.data(), int32_t(seen.size()),
                             UBIDI_DO_MIRRORING | UBIDI_KEEP_BASE_COMBINING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    ubidi_close(bidi);
    const int32_t joined_length = u_shapeArabic(seen.data(), seen_length, joined.data(), int32_t(joined.size()),
                                                U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_VISUAL_LTR, &status);
    // Vowel marks as they are written, not in the forms that ICU gives them.
    for (char16_t& unit : joined) {
        if (unit >= 0xFE70 && unit <= 0xFE74 && unit % 2 == 0) unit = char16_t(0x064B + (unit - 0xFE70) / 2);
        if (unit >= 0xFE76 && unit <= 0xFE7F) unit = char16_t(0x064E + (unit - 0xFE76) / 2);
    }
    std::string utf8(4 * std::size_t(joined_length) + 1, '\0');
    int32_t utf8_length = 0;
    u_strToUTF8(utf8.data(), int32_t(utf8.size()), &utf8_length, joined.data(), joined_length, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    utf8.resize(std::size_t(std::max(utf8_length, 0)));
    return utf8;
}

/// Arabic and Persian sentences, lines that begin in every way, and sentences in the other scripts that read from the
/// right: Syriac, Thaana, NKo, Adlam (beyond the Basic Multilingual Plane), Samaritan and Mandaic.
constexpr const char* corpora[] = {"corpus_arabic.txt", "corpus_persian.txt", "corpus_directions.txt",
                                   "corpus_scripts.txt"};

/// How many lines of the corpora `order` gives as the reference does, in percent; those that differ are listed.
template <typename Order>
double percent_ordered_alike(std::string_view direction, Order order) {
    std::size_t lines = 0, alike = 0;
    std::string differing;
    for (const char* corpus : corpora) {
        const std::string path = concat(RTL_CORPUS_DIR, "/", corpus);
        const std::vector<std::string> logical = split(*files::read(path), "\n");
        const std::vector<std::string> expected = ordered_by_fribidi(path, direction);
        EXPECT_EQ(expected.size(), logical.size()) << "fribidi (Debian's libfribidi-bin) orders " << path;
        for (std::size_t k = 0; k + 1 < std::min(logical.size(), expected.size()); ++k) {
            ++lines;
            const std::string seen = order(logical[k]);
            if (as_drawn(to_utf32(seen)) == as_drawn(to_utf32(expected[k]))) {
                ++alike;
            } else {
                differing += concat("\n", logical[k], "\n  is ", seen, "\n  not ", expected[k]);
            }
        }
    }
    EXPECT_GE(lines, 400u);
    std::printf("%zu of %zu lines alike%s\n", alike, lines, differing.c_str());
    return lines == 0 ? 0 : 100.0 * double(alike) / double(lines);
}

TEST(RightToLeft, SentencesAreSeenAsTheBidirectionalAlgorithmOrdersThem) {
    const auto in_a_right_to_left_line = [](const std::string& line) {
        return RTL::Convert(line, NumberFormat::Context, false);
    };
    EXPECT_EQ(percent_ordered_alike("--rtl", in_a_right_to_left_line), 100);
}

TEST(RightToLeft, ALabelReadsInTheDirectionOfItsFirstLetterOrMark) {
    TestEngine engine;
    const std::pair<std::string, std::string> cases[] = {
        {"\u200FPDF A", "A PDF"},
        {"\u061C2024 A", "A 2024"},
        {"\u200EA abc", "A abc"},
        {"abc A", "abc A"},
        {"\u03A9 A", "\u03A9 A"},
        {"\u041C\u043E\u0441\u043A\u0432\u0430 A", "\u041C\u043E\u0441\u043A\u0432\u0430 A"},
        {"\u05E9 abc A", "A abc \u05E9"},
        {"\u2066abc\u2069 A", "A abc"},
        {"12 A abc", "abc A 12"},
        {"abc A\nA abc", "abc A\nabc A"},
        {"12\nabc A", "12\nabc A"},
        // A text without right-to-left letters is ordered too when it steers its direction.
        {"\u200Fabc\u200Fdef", "defabc"},
        {"\u202Eabc\u202C d", "cba d"},
        {"x \u202Eabc def\u202C", "x fed cba"},
        // One without a letter outside isolates reads from the left unless the text has a right-to-left letter and
        // no Latin one before it, whatever marks and isolates come first.
        {"\u2068abc\u2069 12", "abc 12"},
        {"\u2067\u05D0\u2069 12", "12 \u05D0"},
        {"\u200Eabc \u05D0\n123 !", "abc \u05D0\n123 !"},
        {"\u200F\u05D0 abc\n123 !", "abc \u05D0\n! 123"},
        // Arabic digits are ordered in a line that reads from the left too.
        {"abc \u0663 .. \u0664", "abc \u0664 .. \u0663"},
    };
    for (const auto& [text, seen] : cases) EXPECT_EQ(abbreviated(arranged(logical(text))), seen) << text;

    EXPECT_EQ(percent_ordered_alike("", [](const std::string& line) { return arranged(line); }), 100);
}

TEST(RightToLeft, SignsAreMirroredWhereTheyReadFromTheRight) {
    TestEngine engine;
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"(", ")"},           {"\u00AB", "\u00BB"}, {"\u2039", "\u203A"}, {"\u2264", "\u2265"},
        {"\u2208", "\u220B"}, {"\u2282", "\u2283"}, {"\u226A", "\u226B"}, {"\u2308", "\u2309"},
        {"\u27E8", "\u27E9"}, {"\u3008", "\u3009"}, {"\u2045", "\u2046"},
    };
    for (const auto& [opening, closing] : pairs) {
        SCOPED_TRACE(concat(opening, closing));
        // Read from the right, each sign is drawn as its mirror image, so that the pair still opens towards the word.
        const std::string quoted = concat("\u05D0 ", opening, "\u05D1", closing);
        const std::string seen = concat(opening, "\u05D1", closing, " \u05D0");
        EXPECT_EQ(RTL::Convert(quoted, NumberFormat::Context, false), seen);
        EXPECT_EQ(arranged(quoted), seen);
        EXPECT_EQ(RTL::Convert(concat("\u05D0 ", closing, opening), NumberFormat::Context, false),
                  concat(closing, opening, " \u05D0"));
        // Read from the left, in a line of either direction, it is drawn as it is.
        const std::string latin = concat("abc ", opening, "d", closing, " e");
        EXPECT_EQ(RTL::Convert(latin, NumberFormat::Context, true), latin);
        EXPECT_EQ(arranged(latin), latin);
        EXPECT_EQ(arranged(concat("\u05D0 ", latin)), concat(latin, " \u05D0"));
    }
    // Some face draws each of them, in either weight, rather than the box of a character that none has.
    for (Font* font : {Font::regular().get(), Font::bold().get()}) {
        const std::vector<std::uint8_t> box = font->glyph(U'\u0378').field;
        for (const auto& [opening, closing] : pairs) {
            for (const char32_t sign : to_utf32(concat(opening, closing))) {
                EXPECT_TRUE(font->glyph(sign).field != box) << to_utf8(std::u32string(1, sign));
            }
        }
    }
}

/// Whether a text whose paragraph has no letter outside isolates reads from the right: when the text has a
/// right-to-left letter, and no Latin one before the first of them.
bool falls_back_to_the_right(std::u32string_view text) {
    for (const char32_t c : text) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return false;
        const RTL::BidiClass type = RTL::bidi_class(c);
        if ((type == RTL::BidiClass::R || type == RTL::BidiClass::AL) && !RTL::steers_direction(c)) return true;
    }
    return false;
}

TEST(RightToLeft, RandomLinesAreSeenAsFriBidiOrdersThem) {
    TestEngine engine;
    // Words of both directions, numbers of both kinds, signs, brackets and mirrored signs, and the directional
    // controls, closed or not. Not the left-to-right override: the reference joins Arabic letters that it turns in
    // the order in which they are drawn. Arabic words stand between blanks: the reference does not join letters across
    // an embedding's end.
    constexpr std::string_view pieces[] = {
        "abc",
        "de",
        "\u05D0\u05D1\u05D2",
        "\u05D3\u05D4",
        " \u0628\u062A ",
        " \u0633\u0645\u064E ",
        "e\u0301",
        "12",
        "3.5",
        "$4",
        "1,000",
        "\u0663\u0664",
        "+",
        "-",
        "%",
        "(",
        ")",
        "[",
        "]",
        "\u2039",
        "\u203A",
        "\u2264",
        "\u2208",
        "\u27E8",
        "\u27E9",
        "\u00AB",
        ",",
        ".",
        "!",
        "\u202A",
        "\u202B",
        "\u202E",
        "\u202C",
        "\u2066",
        "\u2067",
        "\u2068",
        "\u2069",
        "\u200E",
        "\u200F",
        "\u061C",
    };
    constexpr std::string_view separators[] = {"\u2029", "\u001C", "\u001D", "\u001E", "\u0085"};
    std::mt19937 random(29);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), separator(0, std::size(separators) - 1);
    std::uniform_int_distribution<int> count(3, 16), blank(0, 3), parts(2, 3);
    const auto random_line = [&] {
        std::string line;
        for (int k = count(random); k > 0; --k) {
            line += pieces[piece(random)];
            if (blank(random) > 0) line += ' ';
        }
        return line;
    };
    // Mixed lines first, then lines of two or three paragraphs, each of which the reference orders alone.
    constexpr int mixed = 2000, separated = 1000;
    std::vector<std::vector<std::string>> texts;
    for (int k = 0; k < mixed; ++k) texts.push_back({random_line()});
    for (int k = 0; k < separated; ++k) {
        std::vector<std::string>& text = texts.emplace_back();
        for (int p = parts(random); p > 0; --p) text.push_back(random_line());
    }
    std::string lines;
    for (const auto& text : texts) lines += join(text, "\n") + "\n";
    const TempFolder folder;
    const std::string path = folder.write("lines.txt", lines).string();
    // Without a letter a paragraph reads from the left in the first, from the right in the second.
    const std::vector<std::string> from_the_left = ordered_by_fribidi(path, ""),
                                   from_the_right = ordered_by_fribidi(path, "--wrtl");
    ASSERT_GT(from_the_left.size(), 3 * std::size_t(separated));
    ASSERT_EQ(from_the_left.size(), from_the_right.size());

    int alike[2] = {}, alike_by_icu[2] = {}, alike_by_default[2] = {}, differing = 0;
    std::size_t next = 0;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        std::string text;
        for (std::size_t p = 0; p < texts[t].size(); ++p) {
            if (p > 0) text += separators[separator(random)];
            text += texts[t][p];
        }
        const bool rtl = falls_back_to_the_right(to_utf32(text));
        std::vector<std::string> expected, by_default;
        for (std::size_t p = 0; p < texts[t].size(); ++p, ++next) {
            expected.push_back((rtl ? from_the_right : from_the_left).at(next));
            by_default.push_back(from_the_left.at(next));
        }
        const std::u32string seen = as_drawn(to_utf32(arranged(text)));
        const bool is_separated = t >= std::size_t(mixed);
        alike_by_default[is_separated] += seen == as_drawn(to_utf32(join(by_default, "\n")));
        if (seen == as_drawn(to_utf32(join(expected, "\n")))) {
            ++alike[is_separated];
            continue;
        }
        // FriBidi 1.0.8 resolves some isolates otherwise than the conformance files of the algorithm: in those
        // lines ICU is the yardstick.
        std::vector<std::string> by_icu;
        for (const std::string& paragraph : texts[t]) by_icu.push_back(ordered_by_icu(paragraph, rtl));
        if (seen == as_drawn(to_utf32(join(by_icu, "\n")))) {
            ++alike_by_icu[is_separated];
        } else if (++differing <= 10) {
            ADD_FAILURE() << text << "\n  is " << to_utf8(seen) << "\n  not " << join(expected, "\n") << "\n  nor "
                          << join(by_icu, "\n");
        }
    }
    EXPECT_EQ(differing, 0);
    std::printf(
        "mixed lines: %d of %d as FriBidi orders them, %d more as ICU does; %d as FriBidi orders them when "
        "a paragraph without letters reads from the left\n",
        alike[0], mixed, alike_by_icu[0], alike_by_default[0]);
    std::printf(
        "separated lines: %d of %d as FriBidi orders them, %d more as ICU does; %d as FriBidi orders them "
        "when a paragraph without letters reads from the left\n",
        alike[1], separated, alike_by_icu[1], alike_by_default[1]);
}

TEST(RightToLeft, WrappedLinesKeepTheirReadingOrder) {
    TestEngine engine;
    const auto wrapped = [](std::string_view text, int width) {
        return abbreviated(ArabicTextUtil::get_text(logical(text), NumberFormat::English, false, width));
    };
    EXPECT_EQ(wrapped("A B abc def", 300), "abc def B A");
    EXPECT_EQ(wrapped("A B abc def", 0), "A\nB\nabc\ndef");
    EXPECT_EQ(wrapped("A B mmmmmmmm", 120), "B A\nmmmmmmmm");
    EXPECT_EQ(wrapped("A\nB", 300), "A\nB\n");
    EXPECT_EQ(wrapped("A\u2029B", 300), "A\nB\n");
    EXPECT_EQ(wrapped("A\r\nB abc", 300), "A\nabc B\n");
}

TEST(RightToLeft, ALigatureTakesTheStyleOfItsFirstLetter) {
    TestEngine engine;
    Font& font = *Font::regular();
    for (const auto& [markup, bold] :
         {std::pair{"<b>\u0644</b>\u0627", true}, std::pair{"\u0644<b>\u0627</b>", false}}) {
        const TextLayout layout(StyledText::parse(markup), font, {.shaper = &ArabicTextUtil::shaper()});
        ASSERT_EQ(layout.characters.size(), 1u) << markup;
        EXPECT_EQ(layout.characters[0].code, U'\uFEFB');
        EXPECT_EQ(layout.characters[0].style.bold, bold) << markup;
        EXPECT_EQ(layout.characters[0].face, &font.styled(bold, false)) << markup;
    }
}

TEST(RightToLeft, ALabelDrawsArabicJoinedAndLeavesShapedTextAlone) {
    TestPlayer player(TestProject().scene("Hall", Color::black));
    SceneObject& canvas = SceneObject::create("canvas");
    kit::canvas(canvas).sorting_order = 100;
    Text& label = kit::label(canvas, "label", "", kit::fill(), kit::TextStyle::Title);
    const auto drawn = [&](std::string text) {
        label.text = std::move(text);
        player.step(2);
        return screen::capture().encode_png();
    };
    player.settle();
    player.run_for(5s);

    const std::string arabic = drawn(logical("A 12 B"));
    EXPECT_TRUE(arabic == drawn("\uFEE6\uFEE3 12 \uFE90\uFE91"));
    EXPECT_FALSE(arabic == drawn("\uFE90\uFE91 12 \uFEE6\uFEE3"));
}

}  // namespace
}  // namespace pellora
