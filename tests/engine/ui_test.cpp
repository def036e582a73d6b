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
    // The next line, the separators of files, groups and records, the line separator and the paragraph separator.
    for (const std::string separator : {"\u0085", "\u001C", "\u001D", "\u001E", "\u2028", "\u2029"}) {
        const TextLayout layout("abc" + separator + "defg", font, {});
        ASSERT_EQ(layout.lines.size(), 2u) << int(to_utf32(separator)[0]);
        EXPECT_FLOAT_EQ(layout.lines[0].width, abc);
        EXPECT_FLOAT_EQ(layout.lines[1].width, defg);
        EXPECT_FLOAT_EQ(layout.size.x, defg);
        for (const TextShaper* shaper : {(const TextShaper*)nullptr, &ArabicTextUtil::shaper()}) {
            TextLayout::shaper = shaper;
            EXPECT_TRUE(same_pictures(drawn("abc" + separator + "defg"), drawn("abc\ndefg")))
                << int(to_utf32(separator)[0]) << (shaper ? " arranged" : "");
        }
        TextLayout::shaper = nullptr;
    }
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
