#include "rtl/rtl.h"

#include "content/kit/kit.h"
#include "engine/host/host.h"
#include "rtl/arabic_text_util.h"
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

TEST(RightToLeft, LettersTakeTheFormsTheirNeighboursAskFor) {
    const std::pair<std::u32string, std::u32string> cases[] = {
        {U"\u0628", U"\uFE8F"},
        {U"\u0628\u0628\u0628", U"\uFE91\uFE92\uFE90"},
        {U"\u0627\u0628", U"\uFE8D\uFE8F"},
        {U"\u0644\u0627", U"\uFEFB"},
        {U"\u0628\u0644\u0627", U"\uFE91\uFEFC"},
        {U"\u0628\u0628\u0621", U"\uFE91\uFE90\uFE80"},
        {U"\u06281", U"\uFE911"},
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
        {"A 3.5 a.b.c B", "B 3.5 a.b.c A"},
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
        {"abc A B def", "abc B A def", true},
        {"abc (A B).", "abc (B A).", true},
        {"\u0627\u0644\u0644\u0647", "\uFDF2\uFE8D"},
    };
    for (const auto& [line, seen, ltr] : cases) {
        EXPECT_EQ(abbreviated(RTL::Convert(logical(line), NumberFormat::Context, ltr)), seen) << line;
    }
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
