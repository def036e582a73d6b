#pragma once

#include "core/prelude.h"

/// The one look of every screen: dark glass, white text and a blue accent. Lengths are canvas units.
namespace pellora::theme {

inline constexpr Color accent = Color::hex(0x2980b9);
inline constexpr Color accent_bright = Color::hex(0x5cb8f2);
inline constexpr Color backdrop_top = Color::hex(0x1b3350), backdrop_bottom = Color::hex(0x0a111c);
/// Panels, which may lie over any panorama.
inline constexpr Color surface = Color::hex(0x111b29, 0.94f);
/// Buttons, rows and tiles on a panel.
inline constexpr Color raised = Color::hex(0x26374d);
/// Input fields and tracks.
inline constexpr Color sunken = Color::hex(0x080e17);
inline constexpr Color outline = Color::hex(0xffffff, 0.14f);
/// Dims what lies behind a modal.
inline constexpr Color scrim = Color::hex(0x04080e, 0.66f);
inline constexpr Color text = Color::hex(0xf4f7fb), text_muted = Color::hex(0xa3b3c7);
/// Behind text that stands directly on a picture.
inline constexpr Color text_halo = Color::hex(0x000000, 0.8f);
inline constexpr Color success = Color::hex(0x2fb574), warning = Color::hex(0xf2b035), danger = Color::hex(0xd9534f);

inline constexpr float title_size = 32, heading_size = 23, body_size = 18, caption_size = 14;
inline constexpr float panel_radius = 16, control_radius = 9;
inline constexpr float control_height = 44, gap = 12, margin = 24;

/// A canvas always shows at least this much, and in the world exactly this much.
inline const Vec2 canvas_size{960, 540};

}  // namespace pellora::theme
