/*
 * Refreshes small on-screen views by polling: the update methods read the core, the active cinema,
 * the game's HUD or the active media afresh on each call and write the result to components. Only
 * the overlay writes back, lowering the shared visibility that it has just drawn. The progress bar
 * instead waits to be handed a value, and the prototype label is constant.
 */
#include "player/views/overlays.h"

#include <cmath>

#include "core/core.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "model/branding/branding.h"
#include "player/cinema/cinema.h"
#include "player/hud/hud_manager.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

constexpr float overlay_fade_per_frame = 0.01f, hidden_overlay_depth = 1000;
constexpr float project_info_font_size = 60;
/// The green and red of a game's end, deep enough that white text on them stays legible.
constexpr Color game_won_color = Color::hex(0x1e8449), game_lost_color = Color::hex(0xc0392b);

Color color_setting(int id) {
    return PelloraBaseReader::text_to_color(PelloraBranding::get_text(id, true));
}

}  // namespace

void OverlayBehaviour::update() {
    Core& core = Core::get_instance();
    const float opacity = clamp01(core.overlay_visibility);
    if (auto* renderer = object().get<Renderer>()) renderer->material().color.a = opacity;
    for (Graphic* graphic : object().get_all<Graphic>()) graphic->color.a = opacity;
    if (auto* label = object().get<Text>()) label->text = core.overlay_text;

    // Lowered after drawing, so a visibility of 1 is drawn fully opaque once and then fades over
    // about 100 updates; from 1.5 the clamp holds full opacity for about the first 50. The fade
    // counts updates, not seconds.
    core.overlay_visibility -= overlay_fade_per_frame;
    const Vec2 place = object().local_position();
    // Keeps x and y; a faded overlay is moved in depth, not deactivated.
    object().set_local_position({place, core.overlay_visibility > 0 ? overlay_depth : hidden_overlay_depth});
}

void ProgressBarFill::on_update(float progress) {
    if (auto* bar = object().get<Image>()) bar->fill_amount = progress;
}

void MediaLoadingBehaviour::update() {
    const pellora_cinema* cinema = pellora_cinema::active;
    auto* image = object().get<RawImage>();
    // Without an active cinema the image stays as it was last set.
    if (!cinema || !image) return;
    image->set_enabled(!cinema->is_media_load_complated() || cinema->is_media_stalled() ||
                       cinema->is_eyetrack_syncing());
}

void ProjectInfoBehaviour::update() {
    const HudManager& game = HudManager::get_instance();
    const bool shown = game.show && PelloraBranding::get_bool(branding_id::enable_project_info, false);
    text->set_enabled(shown);
    background->set_enabled(shown);
    if (!shown) return object().set_active(false);

    text->text = game.apply(PelloraBranding::get_text(branding_id::project_info_text, true));
    text->color = color_setting(branding_id::project_info_text_color);
    text->font_size =
        std::trunc(PelloraBranding::get_float(branding_id::project_info_scale, 1) * project_info_font_size);
    if (game.completed) {
        object().set_local_position({0, 0, overlay_depth});
        background->color = game.success ? game_won_color : game_lost_color;
        // Doubles the truncated size: a scale of 0.33 gives 19.8, cut to 19, then 38. The size is
        // set anew above on every update, so the doubling does not build up.
        text->font_size *= 2;
    } else {
        object().set_local_position({PelloraBranding::get_float(branding_id::project_info_x, -100),
                                     PelloraBranding::get_float(branding_id::project_info_y, 60), overlay_depth});
        background->color = color_setting(branding_id::project_info_background_color);
    }
}

void PelloraSickReliefGlobalGround::update() {
    const bool wanted = PelloraMedia::active_media && PelloraMedia::active_media->sick_relief;
    if (auto* renderer = object().get<Renderer>()) renderer->set_enabled(wanted);
    // Repeated on every update while wanted, so a turn made in between does not last.
    if (wanted) object().set_rotation({});
}

void PrototypeIndicator::draw_gui() {
    gui::label(gui::next_row(), "Development version\nNOT FOR PUBLISH");
}

}  // namespace pellora
