#include "engine/text/styled_text.h"

#include <gtest/gtest.h>

#include "core/prelude.h"
#include "engine/text/text_layout.h"
#include "rtl/arabic_text_util.h"

namespace pellora {
namespace {

/// Each run as "[flags]text": b, i and u, then the colour as #rrggbb.
std::string describe(const StyledText& styled) {
    const std::u32string codes = to_utf32(styled.text);
    std::string described;
    for (const StyledText::Run& run : styled.runs) {
        const StyledText::Style& style = run.style;
        std::string flags = concat(style.bold ? "b" : "", style.italic ? "i" : "", style.underline ? "u" : "");
        if (const auto& c = style.color) {
            const auto byte = [](float part) { return static_cast<std::uint32_t>(std::lround(part * 255)); };
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%06x", byte(c->r) << 16 | byte(c->g) << 8 | byte(c->b));
            flags += hex;
        }
        described += concat("[", flags, "]", to_utf8(codes.substr(run.begin, run.end - run.begin)));
    }
    return described;
}

TEST(StyledText, TagsBecomeStyledStretchesAndReferencesTheirCharacters) {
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
    EXPECT_EQ(describe(styled.shortened(7)), "[b]Hello[] [i]w…");
    EXPECT_EQ(describe(styled.shortened(6)), "[b]Hello…");
}

/// Each character that is seen, by where its pen stands.
std::vector<std::pair<char32_t, float>> seen(const TextLayout& layout) {
    std::vector<std::pair<char32_t, float>> characters;
    for (const TextLayout::Character& character : layout.characters) {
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
    for (const auto& [ordered, plain] : alike) {
        EXPECT_EQ(seen(TextLayout(ordered, *font, style)), seen(TextLayout(plain, *font, {.size = 100}))) << ordered;
    }
}

}  // namespace
}  // namespace pellora
