/*
 * Checks how markup becomes styled runs and how a layout places characters, carets and marks. The
 * markup tests turn the parsed runs back into a short notation and compare strings. The layout
 * tests compare a layout with another one whose order or method is simpler, or with HarfBuzz,
 * which shapes the same text from the font file directly. HarfBuzz's results are in ems and are
 * multiplied by the layout's size before they are compared. The font files are read from fixed
 * system paths, so those fonts must be installed.
 */
#include "engine/text/styled_text.h"

#include <gtest/gtest.h>
#include <hb.h>

#include <filesystem>

#include "core/prelude.h"
#include "engine/text/text_layout.h"
#include "rtl/arabic_text_util.h"

namespace pellora {
namespace {

/// Each run as "[flags]text": b, i and u, then the colour as #rrggbb.
std::string describe(const StyledText& styled) {
    // Runs count in characters, not bytes, so the text is cut as UTF-32; cutting the UTF-8 string
    // at these indices would split letters such as é.
    const std::u32string codes = to_utf32(styled.text);
    std::string described;
    for (const StyledText::Run& run : styled.runs) {
        const StyledText::Style& style = run.style;
        std::string flags = concat(style.bold ? "b" : "", style.italic ? "i" : "", style.underline ? "u" : "");
        if (const auto& c = style.color) {
            const auto byte = [](float part) { return static_cast<std::uint32_t>(std::lround(part * 255)); };
            // Room for the #, six digits and the closing zero. Each colour part has to lie between
            // 0 and 1: lime, (0, 1, 0), gives 0x00ff00, and the format pads it to "#00ff00".
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%06x", byte(c->r) << 16 | byte(c->g) << 8 | byte(c->b));
            flags += hex;
        }
        described += concat("[", flags, "]", to_utf8(codes.substr(run.begin, run.end - run.begin)));
    }
    return described;
}

TEST(StyledText, TagsBecomeStyledStretchesAndReferencesTheirCharacters) {
    // Tags that carry no known style vanish but their text stays, and a colour that cannot be read
    // is ignored, while one without its # is accepted. References to 0, to a surrogate or beyond
    // the last character (1114112 is 0x110000) yield nothing. An unknown name, or a reference
    // without its semicolon, stays as written.
    const std::pair<const char*, const char*> cases[] = {
        {"<i>Hello</i> world", "[i]Hello[] world"},
        {"<B>Loud <I>and</I></B> clear", "[b]Loud [bi]and[] clear"},
        {"<u>under</u><s>struck</s>", "[u]under[]struck"},
        {R"(<font color="#ff0000">red</font> <font color=Lime>green</font> <FONT COLOR='#00f'>blue</FONT>)",
         "[#ff0000]red[] [#00ff00]green[] [#0000ff]blue"},
        {R"(<font face="Trebuchet MS" size="22">typeface</font>)", "[]typeface"},
        {R"(<font color="ffff00"><font face="Arial">still</font> yellow</font> plain)",
         "[#ffff00]still yellow[] plain"},
        {R"(<font color="#zz0000">unreadable</font>)", "[]unreadable"},
        {"<i>never closed", "[i]never closed"},
        {"stray</b> <b/>end</i>", "[]stray end"},
        {"one<br>two<BR/>three<br />", "[]one\ntwo\nthree\n"},
        {"&amp; &lt;&gt; &quot;q&quot; &apos;&nbsp;&#233;&#xE9;&#X41;&hellip;", "[]& <> \"q\" '\u00A0ééA…"},
        {"&#0;&#xD800;&#1114112;x", "[]x"},
        {"Caf&eacute; &Agrave; la cr&egrave;me &copy;&yuml;&Eacute", "[]Café À la crème ©ÿ&Eacute"},
        {"a < b, 3<4 <3 & so, &unknown; AT&T <>", "[]a < b, 3<4 <3 & so, &unknown; AT&T <>"},
        {"<i>مرحبا <font color=\"#00ffff\">بكم</font></i>", "[i]مرحبا [i#00ffff]بكم"},
    };
    for (const auto& [markup, expected] : cases) EXPECT_EQ(describe(StyledText::parse(markup)), expected) << markup;

    const StyledText styled = StyledText::parse("<b>Hello</b> <i>wide world</i>");
    // Seven characters reach the "w", and the ellipsis joins the style of the run it cuts.
    EXPECT_EQ(describe(styled.shortened(7)), "[b]Hello[] [i]w…");
    // The sixth character is the blank after "Hello". It is dropped, so the ellipsis follows the
    // word directly and is bold with it.
    EXPECT_EQ(describe(styled.shortened(6)), "[b]Hello…");
}

/// Each character that is seen, by where its pen stands.
std::vector<std::pair<char32_t, float>> seen(const TextLayout& layout) {
    std::vector<std::pair<char32_t, float>> characters;
    for (const TextLayout::Character& character : layout.characters) {
        // Directional marks are part of a layout's characters but have no counterpart in the plain
        // text it is compared with.
        if (!is_invisible(character.code)) characters.emplace_back(character.code, character.pen.x);
    }
    return characters;
}

TEST(TextLayout, CharactersAreKernedAsTheyStandSideBySide) {
    // DejaVu Sans has a kerning table: "FA" closes up, "AF" does not; "AV" and "VA" both do.
    const std::shared_ptr<Font> font = Font::from_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    const TextLayout::Style style{.size = 100, .shaper = &ArabicTextUtil::shaper()};
    const float f = font->advance('F') * style.size, a = font->advance('A') * style.size;
    // At size 100 the pair must close up by more than 5, which is 0.05 em; the unequal behaviour
    // of "FA" and "AF" is what lets the cases below tell one order from the other.
    EXPECT_LT(TextLayout("FA", *font, style).size.x, f + a - 5);
    EXPECT_FLOAT_EQ(TextLayout("AF", *font, style).size.x, a + f);
    // Each stands as the same letters seen in that order, written from the left.
    const std::pair<const char*, const char*> alike[] = {
        // Letters made to read from the right.
        {"\u202EFA", "AF"},
        {"\u202EAF", "FA"},
        {"\u202EAVA", "AVA"},
        // A Latin word in a line that reads from the right.
        {"\u200FFA", "FA"},
        // Letters on both sides of a change of direction, kerned within each direction.
        {"H\u202EAT\u202C", "HTA"},
        {"\u202EF\u202DAV\u202C\u202C", "AVF"},
    };
    // The first text goes through the shaper, the second is laid out without one. An override
    // makes the stored "FA" stand as "AF", which is not kerned; kerning by stored order would
    // wrongly close it up, and the positions would differ.
    for (const auto& [ordered, plain] : alike) {
        EXPECT_EQ(seen(TextLayout(ordered, *font, style)), seen(TextLayout(plain, *font, {.size = 100}))) << ordered;
    }
}

TEST(TextLayout, TheCaretsOfALineAreWhereEachCaretStandsAlone) {
    Font& font = *Font::regular();
    const TextLayout::Style style{.size = 30, .wrap_width = 200, .shaper = &ArabicTextUtil::shaper()};
    for (const char* text :
         {"A tour of the old harbour", "abc \u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD def",
          "\u0633\u0644\u0627\u0645 12 abc \u0639\u0644\u064A\u0643\u0645 \uFEFB\n\u05D0 b", "cafe\u0301 \u200F x "}) {
        const TextLayout layout(text, font, style);
        for (const TextLayout::Line& line : layout.lines) {
            const std::vector<float> carets = layout.caret_positions(line);
            // There is a caret before each character and one after the last, so a line of five
            // characters has six.
            ASSERT_EQ(std::ssize(carets), line.text_end - line.text_begin + 1) << text;
            for (int index = line.text_begin; index <= line.text_end; ++index) {
                // The index at the end of a wrapped line can also be the start of the next, and
                // line_of names one line for it. The lone caret is compared just on that line. The
                // test is by address, so the loop has to hold the lines by reference.
                if (&layout.lines[layout.line_of(index)] != &line) continue;
                EXPECT_EQ(carets[index - line.text_begin], layout.caret_position(index).x) << text << " at " << index;
            }
        }
    }
}

/// HarfBuzz's own placing of `text`, with every feature as the face sets it: each glyph's origin and advance, in ems,
/// from the left.
struct Shaped {
    std::vector<Vec2> origins;
    std::vector<float> advances;
};
Shaped shaped_by_harfbuzz(const std::filesystem::path& file, std::u32string_view text) {
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    // The font keeps HarfBuzz's default scale, in which positions are in the face's own units;
    // dividing by the units per em makes them independent of size.
    const float em = static_cast<float>(hb_face_get_upem(face));
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        -1);
    // Sets script, language and direction from the characters, which shaping needs. For Hebrew the
    // direction is from the right, and the glyphs then come out in the order they stand from the
    // left.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned int count = 0;
    // The array belongs to the buffer, so it is copied into the result before the buffer is
    // destroyed.
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    Shaped shaped;
    Vec2 pen(0);
    for (unsigned int i = 0; i < count; ++i) {
        // An offset shifts this glyph alone, while the advance below moves the pen for all that
        // follow.
        shaped.origins.push_back((pen + Vec2(positions[i].x_offset, positions[i].y_offset)) / em);
        shaped.advances.push_back(static_cast<float>(positions[i].x_advance) / em);
        pen.x += static_cast<float>(positions[i].x_advance);
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return shaped;
}

// Has to be the face behind Font::regular(), since the kerning test compares the two number by
// number.
const std::filesystem::path carlito = "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf";

TEST(TextLayout, LettersOfTheDefaultFaceAreKernedAsHarfBuzzPlacesThem) {
    Font& font = *Font::regular();
    constexpr float size = 100;
    for (const char* pair : {"To", "AV", "Ya", "LT"}) {
        const std::u32string codes = to_utf32(pair);
        const Shaped expected = shaped_by_harfbuzz(carlito, codes);
        ASSERT_EQ(expected.advances.size(), 2u) << pair;
        // Guards the test itself: unless HarfBuzz draws the pair closer by more than 0.03 em, a
        // layout without kerning could pass as well.
        ASSERT_LT(expected.advances[0], font.advance(codes[0]) - 0.03f) << pair << " is a kerned pair";
        const TextLayout layout(pair, font, {.size = size});
        ASSERT_EQ(layout.characters.size(), 2u) << pair;
        // HarfBuzz takes the kerning off the first letter's advance, so that advance is the whole
        // distance between the two pens.
        EXPECT_NEAR(layout.characters[1].pen.x - layout.characters[0].pen.x, expected.advances[0] * size, 0.01f)
            << pair;
        EXPECT_NEAR(layout.size.x, (expected.advances[0] + expected.advances[1]) * size, 0.01f) << pair;
    }

    // A line breaks where the kerned widths say: "To To To" fits a width that its letters unkerned exceed.
    const Shaped words = shaped_by_harfbuzz(carlito, U"To To To");
    float kerned = 0, unkerned = 0;
    for (const float advance : words.advances) kerned += advance * size;
    for (const char32_t code : std::u32string_view(U"To To To")) unkerned += font.advance(code) * size;
    // One more than the three kerned words need, and, as the next check makes sure, less than they
    // would take unkerned. A layout that measured without kerning would break after the second
    // word.
    const float width = kerned + 1;
    ASSERT_GT(unkerned, width);
    const TextLayout wrapped("To To To To", font, {.size = size, .wrap_width = width});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.seen_text(wrapped.lines[0]), "To To To");
    EXPECT_NEAR(wrapped.lines[0].width, kerned, 0.05f);
}

TEST(TextLayout, AMarkStandsWhereTheAnchorsOfItsLettersFacePutIt) {
    // Among them an anchor that puts the mark at no offset at all from where the pen stands.
    const std::filesystem::path hebrew = "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf";
    constexpr float size = 100;
    for (const std::u32string_view word : {U"\u05E8\u05A5", U"\u05D1\u05B8", U"\u05DC\u05B9"}) {
        const Shaped expected = shaped_by_harfbuzz(hebrew, word);
        ASSERT_EQ(expected.origins.size(), 2u);
        const TextLayout layout(to_utf8(word), *Font::regular(), {.size = size, .shaper = &ArabicTextUtil::shaper()});
        ASSERT_EQ(layout.characters.size(), 2u);
        // The order of the two characters is not assumed: the mark is the one whose base is set,
        // and the base is the index of its letter in the same list.
        const TextLayout::Character& mark =
            layout.characters[0].base >= 0 ? layout.characters[0] : layout.characters[1];
        ASSERT_GE(mark.base, 0);
        // HarfBuzz sets the word from the left, the mark first.
        const Vec2 anchored = (expected.origins[0] - expected.origins[1]) * size;
        // Both sides measure from the letter's pen to the mark's, so it does not matter where the
        // layout puts the word as a whole.
        EXPECT_NEAR(mark.pen.x - layout.characters[mark.base].pen.x, anchored.x, 0.01f) << to_utf8(word);
        EXPECT_NEAR(mark.pen.y - layout.characters[mark.base].pen.y, anchored.y, 0.01f) << to_utf8(word);
    }
}

TEST(TextLayout, SignsAreDrawnWithInkByTheFacesMadeForThem) {
    Font& font = *Font::regular();
    const auto face = [](const char* file) {
        return Font::from_file(concat("/usr/share/fonts/truetype/", file)).get();
    };
    Font* const math = face("noto/NotoSansMath-Regular.ttf");
    Font* const symbols = face("noto/NotoSansSymbols-Regular.ttf");
    Font* const symbols2 = face("noto/NotoSansSymbols2-Regular.ttf");
    Font* const east_asian = face("wqy/wqy-microhei.ttc");
    const std::pair<char32_t, std::vector<Font*>> signs[] = {
        // Mathematical signs, among them the mirror image of ∽, which the East Asian face has but draws empty.
        {U'\u223C', {math}},
        {U'\u223D', {math}},
        {U'\u2282', {math}},
        {U'\u2208', {math}},
        {U'\u2270', {math}},
        {U'\u2295', {math}},
        {U'\u22C3', {math}},
        // Other symbols.
        {U'\u2602', {symbols, symbols2}},
        {U'\u265E', {symbols, symbols2}},
        {U'\u2B1F', {symbols, symbols2}},
        // East Asian letters and punctuation.
        {U'\u3002', {east_asian}},
        {U'\u300C', {east_asian}},
        {U'\uFF01', {east_asian}},
        {U'\u30A2', {east_asian}},
        {U'\u6E2F', {east_asian}},
    };
    for (const auto& [sign, kind] : signs) {
        Font* const drawn = &font.font_with(sign);
        // Any of the listed faces will do, as some signs may be in more than one.
        EXPECT_NE(std::ranges::find(kind, drawn), kind.end()) << std::hex << int(sign);
        // Having a glyph is not enough, since a face can hold one with an empty outline; ink and
        // field must both show something to draw.
        EXPECT_GT(font.ink(sign).width, 0) << std::hex << int(sign);
        EXPECT_FALSE(font.glyph(sign).field.empty()) << std::hex << int(sign);
    }
    // Mathematical signs at their own widths, not at the full width of East Asian letters.
    for (const char32_t sign : {U'\u223D', U'\u2282', U'\u2208', U'\u2270'}) EXPECT_LT(font.advance(sign), 0.8f);

    // "א ∽ ב", read from the right, shows its sign mirrored, with ink.
    const TextLayout hebrew("\u05D0 \u223D \u05D1", font, {.size = 40, .shaper = &ArabicTextUtil::shaper()});
    // The text was written with U+223D, so finding U+223C shows that the layout swapped in the
    // mirror image. Its glyph is then asked of the face chosen for that character, not of the
    // default font.
    const auto mirrored = std::ranges::find(hebrew.characters, U'\u223C', &TextLayout::Character::code);
    ASSERT_NE(mirrored, hebrew.characters.end());
    EXPECT_FALSE(mirrored->face->glyph(mirrored->code).field.empty());
}

}  // namespace
}  // namespace pellora
