#include "content/kit/kit.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "rtl/arabic_text_util.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

class Ui : public testing::Test {
protected:
    /// The box around all that is not black.
    static Rect inked() {
        const Bitmap picture = screen::capture();
        Vec2 min(1e6f), max(-1);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y).g > 0.3f) min = glm::min(min, Vec2(x, y)), max = glm::max(max, Vec2(x, y));
            }
        }
        return Rect::between(min, max);
    }

    TestEngine engine{{480, 270}};
    SceneObject& canvas = kit::canvas(SceneObject::create("canvas")).object();
};

TEST_F(Ui, TextWrapsAlignsAndShrinksWithinItsRectangle) {
    Text& text = kit::label(canvas, "text", "A tour of the old harbour 港の観光案内 and its lighthouse",
                            kit::at({}, {240, 200}));
    text.font_size = 30;
    text.alignment = TextAnchor::UpperLeft;
    engine.step();
    EXPECT_GT(text.preferred_width(), 480);
    EXPECT_NEAR(inked().x, 180, 3);
    EXPECT_NEAR(inked().max().y, 181, 4);
    EXPECT_LE(inked().max().x, 300);
    EXPECT_LT(text.caret_position(30).y, text.caret_position(2).y);

    text.alignment = TextAnchor::LowerRight;
    text.rect().size_delta = {120, 30};
    engine.step();
    EXPECT_NEAR(inked().max().x, 270, 3);
    EXPECT_GE(inked().x, 210);
    EXPECT_LE(inked().height, 17);
}

TEST_F(Ui, CharactersComeFromTheFallbackFonts) {
    Font& font = *Font::regular();
    const Glyph& missing = font.glyph(0x10FFFD);
    // Arabic, Hebrew, Syriac, Thaana, NKo, Adlam, Samaritan, Mandaic, Chinese and an icon.
    for (const char32_t character : {U'ﺑ', U'\u05D0', U'\u0710', U'\u078B', U'\u07D2', U'\U0001E900', U'\u0800',
                                     U'\u0840', U'港', to_utf32(Font::icon("home")).at(0)}) {
        EXPECT_FALSE(font.glyph(character).field.empty()) << int(character);
        EXPECT_NE(font.glyph(character).field, missing.field) << int(character);
    }
    // A bold text falls back to bold faces.
    for (const char32_t character : {U'\u0628', U'\u05D0', U'\u078B'}) {
        EXPECT_NE(Font::bold()->glyph(character).field, font.glyph(character).field) << int(character);
    }
}

/// How many pixels of the picture are near that colour.
int pixels_of(const Bitmap& picture, Color color) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) count += IsNear(color, 0.2f).Matches(picture.pixel(x, y));
    }
    return count;
}

bool same_pictures(const Bitmap& one, const Bitmap& other) {
    if (one.size() != other.size()) return false;
    for (int y = 0; y < one.height(); ++y) {
        if (!std::equal(one.row(y), one.row(y) + one.row_bytes(), other.row(y))) return false;
    }
    return true;
}

TEST_F(Ui, RichTextDrawsItsStylesAndNeverATag) {
    Text& text = kit::label(canvas, "text", "", kit::at({}, {460, 120}));
    text.font_size = 40;
    const auto drawn = [&](std::string written, bool rich, std::shared_ptr<Font> font = nullptr) {
        text.text = std::move(written);
        text.rich_text = rich;
        text.font = std::move(font);
        engine.step();
        return screen::capture();
    };
    const std::pair<const char*, const char*> alike[] = {
        {"Tom &amp; Jerry &lt;3 &quot;hi&quot;", "Tom & Jerry <3 \"hi\""},
        {R"(<font face="Arial" size="30">Plain</font> <S>words</S>)", "Plain words"},
        {"one<br>two", "one\ntwo"},
    };
    for (const auto& [markup, plain] : alike) {
        EXPECT_TRUE(same_pictures(drawn(markup, true), drawn(plain, false))) << markup;
    }
    EXPECT_TRUE(same_pictures(drawn("<b>Bold</b>", true), drawn("Bold", false, Font::bold())));
    EXPECT_FALSE(same_pictures(drawn("<i>Lean</i>", true), drawn("Lean", false)));
    // Italic of a typeface without an italic face leans.
    const auto icons = Font::icons();
    EXPECT_FALSE(same_pictures(drawn("<i>\ue88a</i>", true, icons), drawn("\ue88a", false, icons)));

    drawn("Line", false);
    const float baseline_ink = inked().y;
    drawn("<u>Line</u>", true);
    EXPECT_LT(inked().y, baseline_ink - 2) << "the underline lies below the letters";

    const Bitmap colored = drawn(R"(<font color="#ff0000">Red</font> <font color="#0000ff">Blue</font>)", true);
    EXPECT_GT(pixels_of(colored, Color::hex(0xff0000)), 50);
    EXPECT_GT(pixels_of(colored, Color::hex(0x0000ff)), 50);
    EXPECT_LT(pixels_of(colored, Color::white), 10);
    drawn("Red Blue", false);
    const Rect plain_box = inked();
    drawn(R"(<font color="#00ff00">Red</font> <font color="#00ff00">Blue</font>)", true);
    EXPECT_NEAR(inked().width, plain_box.width, 1) << "no tag takes room";

    // Arabic keeps its joined letters and its order, and the style that the whole line has.
    TextLayout::shaper = &ArabicTextUtil::shaper();
    EXPECT_TRUE(same_pictures(drawn(R"(مرحبا <font face="Naskh">بكم</font> <b/>)", true), drawn("مرحبا بكم ", false)));
    const Bitmap cyan = drawn(R"(<font color="#00ffff">مرحبا بكم</font>)", true);
    EXPECT_GT(pixels_of(cyan, Color::hex(0x00ffff)), 100);
    EXPECT_LT(pixels_of(cyan, Color::white), 10);
    TextLayout::shaper = nullptr;
}

/// The box around the pixels of `picture` for which `wanted` holds.
template <typename Wanted>
Rect box_of(const Bitmap& picture, Wanted wanted) {
    Vec2 min(1e6f), max(-1);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (wanted(x, y)) min = glm::min(min, Vec2(x, y)), max = glm::max(max, Vec2(x, y));
        }
    }
    return Rect::between(min, max);
}

Rect box_of_color(const Bitmap& picture, Color color) {
    return box_of(picture, [&](int x, int y) { return IsNear(color, 0.2f).Matches(picture.pixel(x, y)); });
}

/// Where two pictures of the same size differ.
Rect box_of_difference(const Bitmap& one, const Bitmap& other) {
    return box_of(one,
                  [&](int x, int y) { return glm::distance(one.pixel(x, y).vec4(), other.pixel(x, y).vec4()) > 0.1f; });
}

TEST_F(Ui, StylesShowOnTheirOwnWordsInLinesThatAreOrdered) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    Text& text = kit::label(canvas, "text", "", kit::at({}, {460, 120}));
    text.font_size = 40;
    text.rich_text = true;
    // Each case is aligned to the side of the words that are compared, so that a wider style elsewhere moves nothing.
    const auto drawn = [&](std::string markup, TextAnchor alignment) {
        text.text = std::move(markup);
        text.alignment = alignment;
        engine.step();
        return screen::capture();
    };
    const Color red = Color::hex(0xff0000);
    const auto ink = [](const Bitmap& picture) {
        return box_of(picture, [&](int x, int y) { return picture.pixel(x, y).vec4() != Color::black.vec4(); });
    };

    // An Arabic cue reads from the right: its first word, red, stands rightmost, its last words, slanted, leftmost.
    const Bitmap arabic = drawn(R"(<font color="#ff0000">مرحبا</font> بكم <i>في البحر</i>)", TextAnchor::MiddleRight);
    const Rect arabic_red = box_of_color(arabic, red);
    EXPECT_GT(pixels_of(arabic, red), 50);
    EXPECT_NEAR(arabic_red.max().x, ink(arabic).max().x, 1);
    const Rect arabic_slant =
        box_of_difference(arabic, drawn(R"(<font color="#ff0000">مرحبا</font> بكم في البحر)", TextAnchor::MiddleRight));
    EXPECT_GT(arabic_slant.width, 30) << "the slanted words are drawn slanted";
    EXPECT_LT(arabic_slant.max().x, arabic_red.x);

    // A directional mark sends a Latin cue through the same order, which keeps its styles where they were.
    const Bitmap latin = drawn("<font color=\"#ff0000\">Hello</font> and\u200E <i>welcome</i>", TextAnchor::MiddleLeft);
    const Rect latin_red = box_of_color(latin, red);
    EXPECT_GT(pixels_of(latin, red), 50);
    EXPECT_NEAR(latin_red.x, ink(latin).x, 1);
    const Rect latin_slant = box_of_difference(
        latin, drawn("<font color=\"#ff0000\">Hello</font> and\u200E welcome", TextAnchor::MiddleLeft));
    EXPECT_GT(latin_slant.width, 30);
    EXPECT_GT(latin_slant.x, latin_red.max().x);

    // A Hebrew label's bold word, the second, stands left, heavier than it is in plain type.
    const Bitmap plain = drawn("שלום עולם", TextAnchor::MiddleRight);
    const Bitmap bold = drawn("שלום <b>עולם</b>", TextAnchor::MiddleRight);
    EXPECT_GT(pixels_of(bold, Color::white), pixels_of(plain, Color::white) + 50);
    EXPECT_LT(box_of_difference(bold, plain).max().x, ink(plain).centre().x) << "only the word on the left is bold";
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, EveryMarkIsDrawnOnItsOwnLetter) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    Text& text = kit::label(canvas, "text", "", kit::at({}, {940, 500}));
    text.font_size = 120;
    text.rich_text = true;
    // Pointed words of each script, with a vowel, sukun or tanwin, shadda with a vowel, points and dagesh, the shin dot
    // with qamats, Thaana and Syriac vowels, and Latin accents that Carlito draws from another face.
    const char* const words[] = {
        "وأُضِيءَ", "مترًا", "شَدَّة", "قُلْ", "שָׁלוֹם", "בְּרֵאשִׁית", "ދިވެހި", "ܡܰܠܟܳܐ", "na\u0308he", "cafe\u0301",
    };
    for (const char* word : words) {
        const std::u32string codes = to_utf32(word);
        for (std::size_t mark = 1; mark < codes.size(); ++mark) {
            if (!is_mark(codes[mark])) continue;
            std::size_t letter = mark - 1;
            while (is_mark(codes[letter])) --letter;
            // The word read from the left and from the right, its letter green and its mark red.
            for (const char* direction : {"\u200E", "\u200F"}) {
                std::u32string markup;
                for (std::size_t k = 0; k < codes.size(); ++k) {
                    const char32_t code = codes[k];
                    if (k == letter || k == mark) {
                        markup += to_utf32(concat("<font color=\"#", k == mark ? "ff0000" : "00ff00", "\">"));
                        markup += code;
                        markup += U"</font>";
                    } else {
                        markup += code;
                    }
                }
                text.text = concat(direction, to_utf8(markup));
                engine.step();
                const Bitmap picture = screen::capture();
                // Pure green and pure red, where no other ink is drawn over them.
                const auto ink = [&](Color colour) {
                    return box_of(picture, [&](int x, int y) {
                        return glm::distance(picture.pixel(x, y).vec4(), colour.vec4()) < 0.3f;
                    });
                };
                const Rect letter_ink = ink(Color::green), mark_ink = ink(Color::red);
                const std::string name = concat(word, " mark ", mark, direction[2] == '\x8E' ? " from the left" : "");
                ASSERT_GT(letter_ink.width, 0) << name;
                ASSERT_GT(mark_ink.width, 0) << name;
                EXPECT_GE(mark_ink.centre().x, letter_ink.x) << name;
                EXPECT_LE(mark_ink.centre().x, letter_ink.max().x) << name;
            }
        }
    }
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, LettersWrittenWithTheirMarksLookAsTheirComposedForms) {
    Text& text = kit::label(canvas, "text", "", kit::at({}, {460, 250}));
    text.font_size = 50;
    const auto drawn = [&](const char* written) {
        text.text = written;
        engine.step();
        return screen::capture();
    };
    const std::pair<const char*, const char*> words[] = {
        // Vietnamese: a tone on a circumflex, a dot below and a circumflex, horns.
        {"Tiếng Việt", "Tie\u0302\u0301ng Vie\u0323\u0302t"},
        {"người", "ngu\u031Bo\u031B\u0300i"},
        // Romanian cedillas and breve.
        {"şi ţară", "s\u0327i t\u0327ara\u0306"},
        // Polish dots, acutes and ogoneks.
        {"zażółć gęślą", "zaz\u0307o\u0301łc\u0301 ge\u0328s\u0301la\u0328"},
        // Turkish.
        {"Iğdır, İstanbul, şoför", "Ig\u0306dır, I\u0307stanbul, s\u0327o\u0308fo\u0308r"},
        // Kana with their voicing marks.
        {"がぱゾ", "か\u3099は\u309Aソ\u3099"},
    };
    Font& font = *Font::regular();
    for (const auto& [composed, decomposed] : words) {
        const Bitmap one = drawn(composed);
        const Rect ink = inked();
        const Bitmap other = drawn(decomposed);
        const Rect other_ink = inked();
        ASSERT_GT(ink.width, 40) << composed;
        EXPECT_NEAR(other_ink.x, ink.x, 2) << composed;
        EXPECT_NEAR(other_ink.y, ink.y, 2) << composed;
        EXPECT_NEAR(other_ink.max().x, ink.max().x, 2) << composed;
        EXPECT_NEAR(other_ink.max().y, ink.max().y, 2) << composed;
        int differing = 0, white = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                white += one.pixel(x, y).g > 0.3f;
                differing += std::abs(one.pixel(x, y).g - other.pixel(x, y).g) > 0.3f;
            }
        }
        EXPECT_LE(differing, white / 50) << composed;
        // Lines, widths and carets follow the characters as drawn.
        const TextLayout::Style wrapped{.size = 50, .wrap_width = 150};
        const TextLayout laid_out(composed, font, wrapped), other_laid_out(decomposed, font, wrapped);
        EXPECT_EQ(other_laid_out.size, laid_out.size) << composed;
        EXPECT_EQ(other_laid_out.lines.size(), laid_out.lines.size()) << composed;
    }
}

TEST_F(Ui, AnOverlayIsDrawnAcrossTheMiddleOfItsLetter) {
    Text& text = kit::label(canvas, "text", "", kit::at({}, {460, 250}));
    text.font_size = 120;
    text.rich_text = true;
    for (const char* letter : {"x", "H", "o"}) {
        for (const char* overlay : {"\u0334", "\u0335", "\u0336"}) {
            text.text =
                concat(R"(<font color="#00ff00">)", letter, R"(</font><font color="#ff0000">)", overlay, "</font>");
            engine.step();
            const Bitmap picture = screen::capture();
            const Rect letter_ink = box_of_color(picture, Color::hex(0x00ff00));
            const Rect mark_ink = box_of_color(picture, Color::hex(0xff0000));
            const std::string name = concat(letter, " with ", overlay);
            ASSERT_GT(letter_ink.height, 20) << name;
            ASSERT_GT(mark_ink.width, 0) << name;
            EXPECT_NEAR(mark_ink.centre().y, letter_ink.centre().y, letter_ink.height / 4) << name;
            EXPECT_NEAR(mark_ink.centre().x, letter_ink.centre().x, letter_ink.width / 4) << name;
        }
    }
}

TEST_F(Ui, AMarkThatNoFaceDrawsWithItsLetterIsPlacedByItsKind) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    Text& text = kit::label(canvas, "text", "", kit::at({}, {460, 250}));
    text.font_size = 300;
    text.rich_text = true;
    // No face draws a Hebrew letter and these Latin marks together. Each case holds of the letter's ink and the mark's,
    // with y upwards.
    using Check = bool (*)(Rect letter, Rect mark);
    const std::pair<const char*, Check> marks[] = {
        // A cedilla hangs from the letter's foot, an ogonek from its right foot: touching it, with no gap.
        {"\u0327",
         [](Rect letter, Rect mark) {
             return mark.max().y >= letter.y - 1 && mark.max().y <= letter.y + 5 &&
                    std::abs(mark.centre().x - letter.centre().x) <= 3;
         }},
        {"\u0328",
         [](Rect letter, Rect mark) {
             return mark.max().y >= letter.y - 1 && mark.max().y <= letter.y + 5 &&
                    std::abs(mark.max().x - letter.max().x) <= 3;
         }},
        // A horn stands on its upper right, across the letter's top.
        {"\u031B",
         [](Rect letter, Rect mark) {
             return mark.x > letter.centre().x && mark.y < letter.max().y && mark.max().y > letter.max().y;
         }},
        // An overlay lies across its middle.
        {"\u0335",
         [](Rect letter, Rect mark) { return std::abs(mark.centre().y - letter.centre().y) <= letter.height / 4; }},
        // An accent above clears it.
        {"\u0301", [](Rect letter, Rect mark) { return mark.y > letter.max().y; }},
    };
    for (const auto& [mark, holds] : marks) {
        text.text = concat(R"(<font color="#00ff00">)", "\u05D0", R"(</font><font color="#ff0000">)", mark, "</font>");
        engine.step();
        const Bitmap picture = screen::capture();
        const Rect letter_ink = box_of_color(picture, Color::hex(0x00ff00));
        const Rect mark_ink = box_of_color(picture, Color::hex(0xff0000));
        ASSERT_GT(letter_ink.height, 20) << mark;
        ASSERT_GT(mark_ink.width, 0) << mark;
        EXPECT_TRUE(holds(letter_ink, mark_ink))
            << mark << ": letter " << letter_ink.x << "," << letter_ink.y << " " << letter_ink.width << "x"
            << letter_ink.height << ", mark " << mark_ink.x << "," << mark_ink.y << " " << mark_ink.width << "x"
            << mark_ink.height;
    }
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, LineAndParagraphSeparatorsEndTheirLineAndDrawNothing) {
    Text& text = kit::label(canvas, "text", "", kit::at({}, {460, 200}));
    text.font_size = 40;
    const auto drawn = [&](std::string written) {
        text.text = std::move(written);
        engine.step();
        return screen::capture();
    };
    Font& font = *Font::regular();
    const float abc = TextLayout("abc", font, {}).size.x, defg = TextLayout("defg", font, {}).size.x;
    // The next line, the separators of files, groups and records, the line separator, the paragraph separator, a
    // carriage return alone and one before a line feed. The mark sends the text through the shaper, which orders it.
    for (const std::string separator : {"\u0085", "\u001C", "\u001D", "\u001E", "\u2028", "\u2029", "\r", "\r\n"}) {
        const std::string name = concat(int(separator[0]), separator.size() > 1 ? "+" : "");
        for (const TextShaper* shaper : {(const TextShaper*)nullptr, &ArabicTextUtil::shaper()}) {
            TextLayout::shaper = shaper;
            const TextLayout layout("abc" + separator + "defg\u200E", font, {});
            ASSERT_EQ(layout.lines.size(), 2u) << name;
            EXPECT_FLOAT_EQ(layout.lines[0].width, abc) << name;
            EXPECT_FLOAT_EQ(layout.lines[1].width, defg) << name;
            EXPECT_FLOAT_EQ(layout.size.x, defg) << name;
            EXPECT_TRUE(same_pictures(drawn("abc" + separator + "defg\u200E"), drawn("abc\ndefg")))
                << name << (shaper ? " ordered" : "");
        }
        TextLayout::shaper = nullptr;
        EXPECT_EQ(StyledText::plain("abc" + separator + "def").shortened(4).text, "abc…") << name;
    }
    // The soft hyphen is no more drawn than the directional marks, whether or not the text is ordered.
    for (const TextShaper* shaper : {(const TextShaper*)nullptr, &ArabicTextUtil::shaper()}) {
        TextLayout::shaper = shaper;
        EXPECT_TRUE(same_pictures(drawn("light\u00ADhouse\u200F"), drawn("lighthouse"))) << (shaper ? " ordered" : "");
    }
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, BlanksThatEndAParagraphTakeNoRoomInEitherDirection) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    Font& font = *Font::regular();
    // Each text with blanks at the end of its paragraphs, and without them: from the left, from the right, from the
    // left ending in a word from the right and the other way round, a tab and an ideographic space, two paragraphs.
    const std::pair<std::string, std::string> cases[] = {
        {"ab   ", "ab"},
        {"سل   ", "سل"},
        {"שלום ", "שלום"},
        {"abc سل  ", "abc سل"},
        {"שלום abc ", "שלום abc"},
        {"سل\t\u3000", "سل"},
        {"שלום \nab  \nسل ", "שלום\nab\nسل"},
    };
    for (const auto& [blanks, none] : cases) {
        const TextLayout with(blanks, font, {}), without(none, font, {});
        EXPECT_EQ(with.size, without.size) << blanks;
        ASSERT_EQ(with.lines.size(), without.lines.size()) << blanks;
        // Where the letters of each line stand.
        const auto inked = [](const TextLayout& layout) {
            std::vector<std::vector<Vec2>> lines;
            for (const TextLayout::Line& line : layout.lines) {
                std::vector<Vec2>& pens = lines.emplace_back();
                for (int i = line.begin; i < line.end; ++i) {
                    if (!is_blank(layout.characters[i].code)) pens.push_back(layout.characters[i].pen);
                }
            }
            return lines;
        };
        EXPECT_EQ(inked(with), inked(without)) << blanks;
        for (std::size_t l = 0; l < with.lines.size(); ++l) {
            EXPECT_EQ(with.lines[l].width, without.lines[l].width) << blanks << " line " << l;
        }
    }

    // A centred label of just the room of a word draws it whole and in the same place, blanks or none.
    Text& label = kit::label(canvas, "label", "", kit::at({}, {TextLayout("שלום", font, {.size = 40}).size.x, 60}));
    label.font = Font::regular();
    label.font_size = 40;
    label.overflow = Text::Overflow::Ellipsis;
    const auto drawn = [&](std::string text) {
        label.text = std::move(text);
        engine.step();
        return screen::capture();
    };
    for (const auto& [blanks, none] : {std::pair{"שלום   ", "שלום"}, std::pair{"سل ", "سل"}}) {
        const Bitmap with = drawn(blanks);
        const float preferred = label.preferred_width();
        EXPECT_TRUE(same_pictures(with, drawn(none))) << blanks;
        EXPECT_EQ(preferred, label.preferred_width()) << blanks;
    }
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, TheLinesOfAParagraphFromTheRightLineUpOnItsRightAndTheirInkNeverMeets) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    // A long name in a label that is aligned to the left, wrapped after its fourth word: its first line red, its
    // second green.
    Text& name = kit::label(canvas, "name", "", kit::at({}, {540, 300}));
    name.font = Font::regular();
    name.font_size = 60;
    name.alignment = TextAnchor::MiddleLeft;
    name.rich_text = true;
    const auto drawn = [&](std::string markup) {
        name.text = std::move(markup);
        engine.step();
        return screen::capture();
    };
    const Bitmap alone = drawn(R"(<font color="#ff0000">رحلة العائلة إلى البحر</font>)");
    const Bitmap both =
        drawn(R"(<font color="#ff0000">رحلة العائلة إلى البحر</font> <font color="#00ff00">الأحمر</font>)");
    const Rect first = box_of_color(both, Color::hex(0xff0000)), second = box_of_color(both, Color::hex(0x00ff00));
    const Rect first_alone = box_of_color(alone, Color::hex(0xff0000));
    ASSERT_GT(second.width, 40);
    ASSERT_GT(first.width, 2 * second.width) << "the name is wrapped after its fourth word";

    EXPECT_GT(first.y, second.max().y + 2) << "the tail of the first line's ر reaches the second line";
    EXPECT_NEAR(second.max().x, first.max().x, 2) << "the short line stands on the right, under the long one";
    EXPECT_NEAR(first.x, first_alone.x, 1) << "the block stands on the left of the label, as the long line alone does";

    // Lines of the label's own font stand where they always have.
    Font& font = *Font::regular();
    const TextLayout latin("A tour of the old harbour", font, {.size = 40, .wrap_width = 300, .line_spacing = 1.25f});
    const float line_height = font.line_height() * 40 * 1.25f;
    ASSERT_EQ(latin.lines.size(), 2u);
    EXPECT_EQ(latin.lines[1].top, -line_height);
    EXPECT_EQ(latin.characters[latin.lines[1].begin].pen.y, -line_height - font.ascent() * 40);
    EXPECT_EQ(latin.size.y, font.line_height() * 40 + line_height);
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, EveryLineStandsWhereItsLabelsAlignmentPutsIt) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    Text& label = kit::label(canvas, "label", "", kit::at({}, {540, 300}));
    label.font = Font::regular();
    label.font_size = 60;
    label.rich_text = true;
    // Where the label's rectangle is on the screen.
    Image& frame = kit::shape(canvas, "frame", kit::at({}, {540, 300}), Color::blue);
    engine.step();
    const Rect area = box_of_color(screen::capture(), Color::blue);
    frame.object().set_active(false);
    // Two paragraphs, each wrapped into a long red line and a short green one.
    const std::pair<const char*, bool> paragraphs[] = {
        {R"(<font color="#ff0000">رحلة العائلة إلى البحر</font> <font color="#00ff00">الأحمر</font>)", true},
        {R"(<font color="#ff0000">The old harbour of</font> <font color="#00ff00">Tyre</font>)", false},
    };
    for (const auto& [markup, rtl] : paragraphs) {
        for (const TextAnchor alignment : {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight}) {
            label.alignment = alignment;
            label.text = markup;
            engine.step();
            const Bitmap picture = screen::capture();
            const Rect first = box_of_color(picture, Color::hex(0xff0000));
            const Rect second = box_of_color(picture, Color::hex(0x00ff00));
            const std::string name = concat(markup, " aligned ", static_cast<int>(alignment));
            ASSERT_GT(second.width, 20) << name;
            ASSERT_GT(first.y, second.max().y) << name << " is wrapped";
            ASSERT_GT(first.width, 2 * second.width) << name;
            // Letters' ink stands a little inside their advances.
            constexpr float near = 3;
            switch (alignment) {
                case TextAnchor::MiddleLeft:
                    EXPECT_NEAR(first.x, area.x, near) << name;
                    // The lines of a paragraph that reads from the right line up on their right side.
                    if (rtl) {
                        EXPECT_NEAR(second.max().x, first.max().x, near) << name;
                    } else {
                        EXPECT_NEAR(second.x, area.x, near) << name;
                    }
                    break;
                case TextAnchor::MiddleCenter:
                    EXPECT_NEAR(first.centre().x, area.centre().x, near) << name;
                    EXPECT_NEAR(second.centre().x, area.centre().x, near) << name;
                    break;
                default:
                    EXPECT_NEAR(first.max().x, area.max().x, near) << name;
                    EXPECT_NEAR(second.max().x, area.max().x, near) << name;
            }
        }
    }
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, ALabelOfItsPreferredSizeHoldsTheInkOfItsFaces) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    Text& label = kit::label(canvas, "label", "", kit::at({}, {900, 100}));
    label.font = Font::regular();
    label.font_size = 60;
    Image& frame = kit::shape(canvas, "frame", kit::at({}, {900, 100}), Color::blue);
    // Vowels above Arabic letters and Hebrew letters that reach below the line, in one line and in the first and
    // last of several; Latin alone.
    for (const char* text : {"أُغْنِيَّةٌ ארץ קוף", "أُغْنِيَّةٌ جَمِيلَةٌ\nסוף\nארץ קוף", "Tiny type, hanging gj"}) {
        label.text = text;
        const Vec2 size(900, label.measure(900).y);
        label.rect().size_delta = frame.rect().size_delta = size;
        label.set_enabled(false);
        frame.set_enabled(true);
        engine.step();
        const Rect box = box_of_color(screen::capture(), Color::blue);
        label.set_enabled(true);
        frame.set_enabled(false);
        engine.step();
        const Rect ink = inked();
        EXPECT_NEAR(label.preferred_height(), size.y, 0.01f) << text;
        EXPECT_GE(ink.y, box.y) << text;
        EXPECT_LE(ink.max().y, box.max().y) << text;
    }
    frame.set_enabled(false);
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, ImagesFillLinearlyAndClockwiseFromTheTop) {
    Image& image = kit::shape(canvas, "image", kit::at({}, {200, 200}), Color::green, Image::round);
    image.fill = Image::Fill::Radial;
    image.fill_amount = 0.25f;
    engine.step();
    EXPECT_NEAR(glm::distance(inked().centre(), Vec2(265, 160)), 0, 2);
    EXPECT_THAT(engine.pixel({286, 181}), IsNear(Color::black)) << "the corner is round";

    image.fill = Image::Fill::Horizontal;
    engine.step();
    EXPECT_NEAR(inked().x, 190, 1);
    EXPECT_NEAR(inked().width, 25, 1.5);
}

TEST_F(Ui, ControlsFollowTheMouseAndKeysAndCanBeSetSilently) {
    SceneObject& column = kit::column(canvas, "column", kit::fill()).object();
    Toggle& toggle = kit::toggle(column, "toggle", "Sound", kit::sized(400));
    Slider& slider = kit::slider(column, "slider", kit::sized(400), 10, 20);
    InputField& field = kit::input_field(column, "field", "Name", kit::sized(400));
    Dropdown& dropdown = kit::dropdown(column, "dropdown", {"One", "Two", "Three"}, kit::sized(400));
    int changes = 0;
    toggle.on_value_changed.add([&](bool) { ++changes; });
    engine.step();

    engine.click("toggle");
    EXPECT_TRUE(toggle.is_on());
    toggle.set_on(false, Notify::No);
    EXPECT_EQ(changes, 1);

    const Vec2 middle = engine.screen_position(slider.object());
    engine.drag(middle, middle + Vec2(50, -80));
    EXPECT_NEAR(slider.value(), 17.5, 0.05);

    engine.click("field");
    engine.type("Zoëx\b");
    engine.press(Key::Home);
    engine.type("A \nignored");
    EXPECT_EQ(field.text(), "A Zoë");
    EXPECT_FALSE(InputField::editing());

    // A single line holds no line end: one that is typed or pasted is a blank.
    engine.click("field");
    field.set_text("");
    engine.type("one\u2028two\u0085three\rfour\u2029five");
    EXPECT_EQ(field.text(), "one two three four five");
    engine.type("\r\n");
    EXPECT_FALSE(InputField::editing()) << "a carriage return and a line feed are Return";

    engine.click("dropdown");
    engine.click("Three");
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_FALSE(scenes::find("Dropdown List"));
}

TEST_F(Ui, AFieldShowsTheTextAroundItsCaret) {
    InputField& field = kit::input_field(canvas, "field", "Name", kit::at({}, {400, 40}));
    std::string typed;
    for (int i = 0; i < 30; ++i) typed += concat("word", i, " ");
    engine.step();
    engine.click("field");
    engine.type(typed);
    const std::string shown = field.label->text;
    const float room = field.label->rect().size().x - field.label->font_size;
    EXPECT_TRUE(typed.ends_with(shown) && shown.size() < typed.size()) << shown;
    EXPECT_LE(field.label->preferred_width(), room);
    // One character more would not have fitted.
    field.label->text = typed.substr(typed.size() - shown.size() - 1);
    EXPECT_GT(field.label->preferred_width(), room);

    engine.press(Key::Home);
    EXPECT_TRUE(typed.starts_with(field.label->text)) << field.label->text;
}

TEST_F(Ui, AFieldDrawsItsCaretWhereTheNextTypedCharacterAppears) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    InputField& field = kit::input_field(canvas, "field", "", kit::at({}, {400, 40}));
    engine.step();
    engine.click("field");
    struct Case {
        std::string text, typed;
        /// How many times the arrow that points the way the text reads is pressed from its start.
        std::vector<int> presses;
        bool from_the_right = true;
    };
    const Case cases[] = {
        // An Arabic word, read from the right, whose letters join none after them: typing changes no other's form.
        {"ورد", "ز", {0, 1, 2, 3}},
        {"ورد ", "ز", {3, 4}},
        // A right-to-left mark between two Latin words, before it and after it.
        {"abc\u200Fdef", "x", {0, 3, 4, 7}, false},
        // (A Hebrew word after them, so that the Hebrew face that the letter is drawn with is in the line already, and
        // the line stands as high with it as without.)
        {"abc\u200Fdef \u05D1\u05D2", "\u05D0", {3, 4}, false},
        // Words with marks read from the right: the caret stops between letters, each with all its marks, and a letter
        // typed there goes between them.
        {"שָׁלוֹם", "ד", {0, 1, 2, 3, 4}},
        {"ދިވެހި", "ބ", {1, 2, 3}},
        {"وأُضِيءَ", "ز", {2, 5}},
        {"ܡܰܠܟܳܐ", "ܕ", {1, 2, 3}},
        // Latin accents stay where they are.
        {"cafe\u0301", "s", {3, 4}, false},
    };
    for (const auto& [text, typed, presses, from_the_right] : cases) {
        for (const int caret : presses) {
            field.set_text(text, Notify::No);
            engine.press(Key::Home);
            for (int k = 0; k < caret; ++k) engine.press(from_the_right ? Key::Left : Key::Right);
            const float shown_at = engine.screen_position(field.caret->object()).x;
            field.caret->color = Color::clear;
            engine.step();
            const Bitmap before = screen::capture();
            engine.type(typed);
            // The letters on the far side of the caret move to make room; those on the near side stay.
            const Rect changed = box_of_difference(before, screen::capture());
            EXPECT_NEAR(changed.x, shown_at, 3) << text << " at " << caret;
            field.caret->color = Color::white;
        }
    }
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, AFieldsCaretStepsOverWholeLettersAndKeysTakeThemWhole) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    InputField& field = kit::input_field(canvas, "field", "", kit::at({}, {400, 40}));
    engine.step();
    engine.click("field");
    struct Case {
        std::u32string text;
        /// The arrow that moves on in reading order, and what is typed at each stop.
        Key onwards;
        std::u32string typed;
        /// Where the caret stops after each press from the start, and where Backspace there removes from.
        std::vector<int> stops, backspaced_from;
    };
    const Case cases[] = {
        // Pointed Hebrew: shin with its dot and qamats, lamed, vav with holam, final mem. Backspace takes a mark alone.
        {U"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD", Key::Left, U"\u05D2", {0, 3, 4, 6, 7}, {0, 2, 3, 5, 6}},
        // Arabic with shadda and a vowel on one letter.
        {U"\u0634\u064E\u062F\u0651\u064E\u0629", Key::Left, U"\u0632", {0, 2, 5, 6}, {0, 1, 4, 5}},
        // An emoji with a skin tone, a flag, and a family of three joined: each whole.
        {U"a\U0001F44D\U0001F3FDb", Key::Right, U"x", {0, 1, 3, 4}, {0, 0, 1, 3}},
        {U"a\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EAb", Key::Right, U"x", {0, 1, 3, 5, 6}, {0, 0, 1, 3, 5}},
        {U"\U0001F468\u200D\U0001F469\u200D\U0001F467!", Key::Right, U"x", {0, 5, 6}, {0, 0, 5}},
        // Two Hangul syllables written as jamo.
        {U"\u1112\u1161\u11AB\u1100\u1173\u11AF", Key::Right, U"x", {0, 3, 6}, {0, 0, 3}},
        // Latin letters with combining accents.
        {U"ne\u0301e\u0308", Key::Right, U"x", {0, 1, 3, 5}, {0, 0, 2, 4}},
    };
    const auto go_to = [&](const Case& c, std::size_t stop) {
        field.set_text(to_utf8(c.text), Notify::No);
        engine.press(Key::Home);
        for (std::size_t k = 0; k < stop; ++k) engine.press(c.onwards);
    };
    for (const Case& c : cases) {
        for (std::size_t stop = 0; stop < c.stops.size(); ++stop) {
            const int at = c.stops[stop];
            const std::string name = concat(to_utf8(c.text), " at stop ", stop);
            // A letter typed there goes between two letters, with all the marks of each kept on it.
            go_to(c, stop);
            engine.type(to_utf8(c.typed));
            EXPECT_EQ(field.text(), to_utf8(c.text.substr(0, at) + c.typed + c.text.substr(at))) << name;
            // One more press goes no further than the next stop.
            go_to(c, stop);
            engine.press(c.onwards);
            engine.type(to_utf8(c.typed));
            const int next = c.stops[std::min(stop + 1, c.stops.size() - 1)];
            EXPECT_EQ(field.text(), to_utf8(c.text.substr(0, next) + c.typed + c.text.substr(next))) << name;
            // Delete removes the letter after the caret with its marks.
            go_to(c, stop);
            engine.press(Key::Delete);
            EXPECT_EQ(field.text(), to_utf8(c.text.substr(0, at) + c.text.substr(next))) << name;
            // Backspace, the letter before it, or the last mark on it.
            go_to(c, stop);
            engine.type("\b");
            EXPECT_EQ(field.text(), to_utf8(c.text.substr(0, c.backspaced_from[stop]) + c.text.substr(at))) << name;
        }
    }
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, AFieldsArrowsMoveTheCaretTheWayTheyPoint) {
    TextLayout::shaper = &ArabicTextUtil::shaper();
    InputField& field = kit::input_field(canvas, "field", "", kit::at({}, {400, 40}));
    engine.step();
    engine.click("field");
    const auto caret_x = [&] { return engine.screen_position(field.caret->object()).x; };
    // Where the caret stands after each press of that arrow, until it goes no further.
    const auto swept = [&](Key key) {
        std::vector<float> seen{caret_x()};
        for (int press = 0; press < 30; ++press) {
            engine.press(key);
            if (std::abs(caret_x() - seen.back()) < 0.5f) break;
            seen.push_back(caret_x());
        }
        return seen;
    };
    struct Case {
        std::string text;
        bool from_the_right;
        /// How many places the caret stands at on the line; 0 where that is not asked.
        std::size_t places;
    };
    const Case cases[] = {
        // Pointed Hebrew, a stop on each side of each letter.
        {"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD", true, 5},
        // A Hebrew word within a line from the left, and a Latin one within a line from the right.
        {"abc \u05E9\u05DC\u05D5\u05DD def", false, 0},
        {"\u05E9\u05DC\u05D5\u05DD abc \u05D0\u05D1", true, 0},
        {"\u0633\u0644\u0627\u0645 12 \u0639\u0644\u064A\u0643\u0645", true, 0},
    };
    for (const auto& [text, from_the_right, places] : cases) {
        field.set_text(text, Notify::No);
        engine.press(Key::Home);
        // The text's start is on its reading side, from where the arrow pointing that way goes nowhere.
        const float start = caret_x();
        engine.press(from_the_right ? Key::Right : Key::Left);
        EXPECT_NEAR(caret_x(), start, 0.5f) << text;
        // Left goes left all the way, and Right right all the way back, through the same places.
        const std::vector<float> leftwards = swept(from_the_right ? Key::Left : Key::Right);
        const std::vector<float> back = swept(from_the_right ? Key::Right : Key::Left);
        ASSERT_GE(leftwards.size(), 3u) << text;
        for (std::size_t k = 1; k < leftwards.size(); ++k) {
            EXPECT_EQ(leftwards[k] < leftwards[k - 1], from_the_right) << text << " press " << k;
        }
        std::vector<float> reversed(back.rbegin(), back.rend());
        ASSERT_EQ(reversed.size(), leftwards.size()) << text;
        for (std::size_t k = 0; k < reversed.size(); ++k) EXPECT_NEAR(reversed[k], leftwards[k], 0.5f) << text;
        if (places) {
            EXPECT_EQ(leftwards.size(), places) << text;
        }
        // End goes to the text's end, wherever that stands.
        engine.press(Key::End);
        engine.type("|");
        EXPECT_TRUE(field.text().ends_with("|")) << text;
    }
    TextLayout::shaper = nullptr;
}

TEST_F(Ui, AScrollViewClipsItsContentAndADragIsNoClick) {
    ScrollView& view = kit::scroll_view(canvas, "view", kit::at({}, {300, 200}));
    view.content->size_delta.y = 600;
    Button& button = kit::tile(view.content->object(), "tile", kit::fill(), kit::ButtonStyle::Primary);
    int clicks = 0;
    button.on_click.add([&] { ++clicks; });
    engine.step();

    engine.click({240, 60});
    EXPECT_THAT(engine.pixel({240, 60}), IsNear(Color::black));
    engine.drag({240, 100}, {240, 140});
    EXPECT_NEAR(view.content->anchored_position().y, 80, 1);
    EXPECT_EQ(clicks, 0);

    // Both edges within one frame.
    input::inject(input::ButtonEvent{MouseButton::Left, true});
    input::inject(input::ButtonEvent{MouseButton::Left, false});
    engine.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pointer::is_over_ui());
}

TEST_F(Ui, AWorldCanvasIsDrawnAndClickedThroughTheCamera) {
    SceneObject::create("camera").add<Camera>().is_main = true;
    canvas.get<Canvas>()->set_mode(Canvas::Mode::World);
    canvas.set_position({0, 0, 600});
    canvas.set_rotation(euler(0, 30, 0));
    Image& plate = kit::shape(canvas, "plate", kit::at({200, 100}, {120, 60}), Color::green);
    plate.raycast_target = true;
    int clicks = 0;
    plate.object().add<Button>().on_click.add([&] { ++clicks; });
    engine.step();

    const Vec2 where = engine.screen_position(plate.object());
    EXPECT_TRUE(where.x > 260 && where.y > 155);
    EXPECT_THAT(engine.pixel(where), IsNear(Color::green));
    engine.click(engine.centre());
    engine.click(where);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pellora
