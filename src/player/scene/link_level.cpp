#include "player/scene/link_level.h"

#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "input/focus/focus_button_util.h"
#include "input/focus/focus_data.h"
#include "player/scene/scene_level.h"
#include "rtl/arabic_text_util.h"
#include "rtl/shaping.h"

namespace pellora {

REFLECT(PelloraLinkLevel, Object, FIELD(pellora_link_level_id), FIELD(pellora_scene_level_id),
        FIELD(target_pellora_scene_level_id), FIELD(x), FIELD(y), FIELD(size), FIELD(duration), FIELD(icon),
        FIELD(text), FIELD(text_arabic));

namespace {

/// How far the buttons of level scenes stand from the viewer.
constexpr float distance = 500;
constexpr float icon_scale = 6;
constexpr int font_size = 9;
/// `text_arabic_expanded` is wrapped at this width.
constexpr int label_width = 300;
/// The overlay label is opaque from a third of the fill on.
constexpr float overlay_gain = 3;

/// An Arabic title as it is shown: still in reading order, for the label that draws it orders it, wraps it at its own
/// width and joins its letters; only its digits are written as in English.
std::string with_english_digits(std::string_view title) {
    std::u32string characters = to_utf32(title);
    for (char32_t& c : characters) c = RTL::digit_in_format(c, RTL::NumberFormat::English);
    return to_utf8(characters);
}

/// While the ring fills, the overlay shows the title of the level scene that the button leads to.
void show_title(int level_id, const FocusData& focus) {
    Core& core = Core::get_instance();
    if (const PelloraSceneLevel* target = PelloraSceneLevel::find(level_id)) {
        core.overlay_text = core.english ? target->title : with_english_digits(target->title_arabic);
    }
    core.overlay_visibility = focus.current_filling() * overlay_gain;
}

}  // namespace

void PelloraLinkLevel::init() {
    text_arabic_expanded = ArabicTextUtil::get_text(text_arabic, RTL::NumberFormat::English, false, label_width);
}

SceneObject* PelloraLinkLevel::create(SceneObject& parent) const {
    const bool english = Core::get_instance().english;
    SceneObject* button = FocusButtonUtil::create_generic_button(
        PelloraSceneLevel::get_spherical_position(x, y, distance), duration, size, icon, Vec3(icon_scale), "",
        english ? text : with_english_digits(text_arabic), font_size, &parent);
    if (!button) return nullptr;
    auto& focus = *button->get<FocusButtonBehaviour>();
    const int target = target_pellora_scene_level_id;
    focus.on_pressed_action = [target](SceneObject&) { PelloraSceneLevel::go(target); };
    focus.on_active_action = [target](SceneObject&, FocusData& data) { show_title(target, data); };
    focus.on_inactive_action = [](SceneObject&, FocusData& data) {
        Core::get_instance().overlay_visibility = data.current_filling() * overlay_gain;
    };
    return button;
}

}  // namespace pellora
