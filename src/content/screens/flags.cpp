// The flags of the language menu, by country code. A country without one is shown by its language's name alone.

#include "core/prelude.h"
#include "engine/assets/painter.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"

namespace pellora {
namespace {

const Vec2 flag_size{144, 96};
constexpr Color white = Color::white, black = Color::hex(0x141414), red = Color::hex(0xd3202f);
constexpr Color navy = Color::hex(0x16347f), green = Color::hex(0x0a9148), yellow = Color::hex(0xffcd1c);

// A flag is a background of equal stripes with an optional emblem on top. Uneven stripes are made
// by repeating a colour: red, yellow, yellow, red gives a yellow band over half the height.
struct Flag {
    enum class Stripes { Across, Upright };

    std::string country_code;
    Stripes direction;
    /// From the top, or from the left.
    std::vector<Color> stripes;
    void (*add_emblem)(Painter&) = nullptr;
};

void sun(Painter& painter) {
    painter.circle(flag_size / 2.0f, 29, red);
}

// Heights count from the bottom edge, so 72 of 96 is in the upper part.
void five_stars(Painter& painter) {
    painter.icon("star", {24, 72}, 34, yellow);
    for (const Vec2& at : {Vec2(48, 86), Vec2(58, 77), Vec2(58, 62), Vec2(48, 53)})
        painter.icon("star", at, 12, yellow);
}

void one_star(Painter& painter) {
    painter.icon("star", flag_size / 2.0f, 66, yellow);
}

void stars_and_stripes(Painter& painter) {
    const float stripe = flag_size.y / 13;
    // Paints rows 1, 3, 5, 7, 9 and 11 white over a red ground, which leaves seven red stripes
    // with one at each edge.
    for (int row = 1; row < 13; row += 2) painter.rect({0, row * stripe, flag_size.x, stripe}, white);
    // Six stripes up and seven high, so the field reaches the top edge.
    painter.rect({0, 6 * stripe, 60, 7 * stripe}, navy);
    for (int row = 0; row < 9; ++row) {
        // Even rows have six stars and odd rows five, set in between: 5 * 6 + 4 * 5 = 50.
        for (int column = row % 2; column < 11; column += 2) {
            painter.circle({5.0f + 5 * column, 6 * stripe + 5.2f * (row + 1)}, 1.6f, white);
        }
    }
}

void three_crosses(Painter& painter) {
    const Vec2 half = flag_size / 2.0f;
    // The wide white strokes come first and the narrow red ones over them, leaving a white border
    // of (19 - 7) / 2 = 6 on each side. The upright cross is painted later to cover the diagonals.
    for (const auto& [color, width] : {std::pair(white, 19.0f), std::pair(red, 7.0f)}) {
        painter.line({}, flag_size, width, color).line({0, flag_size.y}, {flag_size.x, 0}, width, color);
    }
    for (const auto& [color, width] : {std::pair(white, 32.0f), std::pair(red, 19.0f)}) {
        painter.rect(Rect::around(half, {flag_size.x, width}), color)
            .rect(Rect::around(half, {width, flag_size.y}), color);
    }
}

void crescent(Painter& painter) {
    // The red circle cuts the crescent out of the white one, so it must match the ground. Its edge
    // at 58 + 19 = 77 passes the white one's at 76, which opens the shape to the right.
    painter.circle({52, 48}, 24, white).circle({58, 48}, 19, red).icon("star", {84, 48}, 28, white);
}

void nordic_cross(Painter& painter) {
    painter.rect({0, 38, flag_size.x, 20}, yellow).rect({44, 0, 20, flag_size.y}, yellow);
}

std::shared_ptr<Texture> paint(const Flag& flag) {
    Bitmap bitmap(Size(flag_size), white);
    Painter painter(bitmap);
    painter.shade([&](Vec2 pixel) {
        const Vec2 point = pixel / flag_size;
        const float along = flag.direction == Flag::Stripes::Across ? 1 - point.y : point.x;
        // `stripes` must not be empty. With three stripes, 0.5 gives 1.5 and so stripe 1; a value
        // of 1 would give 3, which the limit brings back to 2.
        return flag.stripes[std::min<std::size_t>(along * flag.stripes.size(), flag.stripes.size() - 1)];
    });
    if (flag.add_emblem) flag.add_emblem(painter);
    return Texture::create(std::move(bitmap));
}

void define_flags() {
    using enum Flag::Stripes;
    const Flag flags[] = {
        {"cn", Across, {red}, five_stars},
        {"de", Across, {black, red, yellow}},
        {"es", Across, {red, yellow, yellow, red}},
        {"fr", Upright, {navy, white, red}},
        {"gb", Across, {navy}, three_crosses},
        {"id", Across, {red, white}},
        {"it", Upright, {green, white, red}},
        {"jp", Across, {white}, sun},
        {"nl", Across, {red, white, navy}},
        {"pl", Across, {white, red}},
        {"ru", Across, {white, navy, red}},
        {"se", Across, {Color::hex(0x006aa7)}, nordic_cross},
        {"tr", Across, {red}, crescent},
        {"ua", Across, {Color::hex(0x0057b7), yellow}},
        {"us", Across, {red}, stars_and_stripes},
        {"vn", Across, {red}, one_star},
    };
    for (const Flag& flag : flags) {
        // The flag is captured by value, because the table is local and is gone by the time a
        // texture is painted.
        resources::define<Texture>("Textures/nofilter/icons/country/" + flag.country_code,
                                   [flag] { return paint(flag); });
    }
}

}  // namespace

AT_STARTUP(define_flags());

}  // namespace pellora
