// The hints and the meat of the skewer training.

#include "content/kit/theme.h"
#include "engine/assets/painter.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"

namespace pellora {
namespace {

// Paints the pictures of the training and registers them as textures: a card with icon and text
// for each hint, and a square of meat for each state of cooking. `define_pictures` runs at startup
// and gives the resources a function for each picture, under a name that ends in the entry's index
// in its table. The order of both tables is therefore part of the names: an entry put in the
// middle renames all that follow it.
struct Hint {
    const char *icon, *text;
};
// Entries run from 0 to 16, one for each step. Texts that occur more than once are kept as entries
// of their own: letting the skewer drip is 2, 8 and 14.
constexpr Hint hints[] = {
    {"pan_tool", "Pick up a skewer"},          {"arrow_downward", "Dip it in the sauce"},
    {"opacity", "Let it drip above the pot"},  {"outdoor_grill", "Lay it on the grill"},
    {"whatshot", "Let this side brown"},       {"autorenew", "Turn it over"},
    {"arrow_upward", "Take it off the grill"}, {"arrow_downward", "Dip it in the sauce again"},
    {"opacity", "Let it drip above the pot"},  {"outdoor_grill", "Lay it back on the grill"},
    {"whatshot", "Let the glaze set"},         {"autorenew", "Turn it over once more"},
    {"arrow_upward", "Take it off the grill"}, {"arrow_downward", "Dip it in the finishing sauce"},
    {"opacity", "Let it drip above the pot"},  {"restaurant", "Put it on a dish"},
    {"room_service", "Serve it on the tray"},
};

std::shared_ptr<Texture> hint_card(const Hint& hint) {
    // Transparent, but in the card's own colour, so that the smoothed edge of the rounded plate
    // does not blend towards another colour. A radius of 64 is half the height and makes the ends
    // round.
    Bitmap card({512, 128}, theme::surface.with_alpha(0));
    Painter(card)
        .rect({0, 0, 512, 128}, theme::surface, 64)
        .circle({64, 64}, 46, theme::accent)
        .icon(hint.icon, {64, 64}, 56, theme::text)
        .text(hint.text, {308, 64}, 32, theme::text);
    return Texture::create(std::move(card));
}

// `meat` and `glaze` are the two colours, as 0xRRGGBB, between which the marbling mixes.
struct Doneness {
    std::uint32_t meat, glaze;
    /// How dark the grill's stripes are.
    float stripes;
};
/// Raw, sauced, grilled, sauced again, grilled again, finished, burnt.
constexpr Doneness states[] = {{0xf2b5a5, 0xfad9c8, 0},    {0xd98f66, 0xb8662f, 0},    {0xd09248, 0xe8b86c, 0.5f},
                               {0xb06a2c, 0x8c4718, 0.5f}, {0xa05a20, 0xc47c30, 0.8f}, {0x8a3f10, 0xd0802a, 0.7f},
                               {0x1f1712, 0x3a2a1e, 0.9f}};

/// Its shader is unlit, so the roundness of a piece is painted in.
std::shared_ptr<Texture> meat(const Doneness& state) {
    constexpr float side = 128;
    Bitmap picture(Size(side, side), Color::black);
    Painter(picture).shade([&](Vec2 pixel) {
        const Vec2 p = pixel / side;
        // The product of the sines lies between -1 and 1, so the result stays between 0 and 1. The
        // sine inside the first one bends the pattern, so that it does not look like a grid.
        const float marbling = 0.5f + 0.5f * std::sin(19 * p.x + 3 * std::sin(13 * p.y)) * std::sin(11 * p.y + 5 * p.x);
        // About three stripes cross the picture, slanted by the share of y. The smoothstep leaves
        // them soft edges with clear meat between them.
        const float stripe = glm::smoothstep(0.55f, 0.85f, std::sin(18 * (p.x + 0.4f * p.y)));
        // The stripes are laid over the marbled colour. At `stripes` = 0 they vanish, and at 0.5
        // their middle is halfway to the dark brown.
        const Color color = mix(mix(Color::hex(state.meat), Color::hex(state.glaze), marbling), Color::hex(0x2a1406),
                                stripe * state.stripes);
        // Darkening starts 0.25 from the centre and is complete at 0.55. The middle of an edge, at
        // 0.5, is about 37 percent darker, and the corners the full 40.
        return mix(color, Color::black, 0.4f * glm::smoothstep(0.25f, 0.55f, glm::length(p - 0.5f)));
    });
    return Texture::create(std::move(picture));
}

void define_pictures() {
    for (const Hint& hint : hints) {
        // The pointer difference is the entry's index. The function may hold a reference because
        // the table lasts as long as the program.
        resources::define<Texture>(concat("sourceimages/hints/2019-10-19-skevo-hint-", &hint - hints),
                                   [&hint] { return hint_card(hint); });
    }
    for (const Doneness& state : states) {
        resources::define<Texture>(concat("sourceimages/momo/", &state - states), [&state] { return meat(state); });
    }
}
AT_STARTUP(define_pictures());

}  // namespace
}  // namespace pellora
