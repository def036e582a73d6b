// What a marker's button shows: its label and icon, for one eye or for both.

#include "core/core.h"
#include "engine/base/random.h"
#include "engine/ui/graphic.h"
#include "input/focus/focus_button_behaviour.h"
#include "model/files/file.h"
#include "model/records/base_3d.h"
#include "player/hud/hud_manager.h"
#include "player/markers/hotspot_holder.h"
#include "player/scene/media.h"
#include "screens/widgets/fonts.h"
#include "services/loaders/extensions.h"
#include "vr/vr_utils.h"

namespace pellora {
namespace {

// Fills the views that a button's `HotspotHolder` lists with the record's label and icon, and
// decides whether each eye gets its own canvas. The label and icon methods write to the left and
// right views alike; `configure_left_right` then either assigns the canvases to the eyes or
// switches the right-hand graphics off. An object without a holder is left as it is, so these
// methods may be called on any target.
constexpr float font_size_per_label_size = 1.25f / 0.8f;
/// The longer side of an icon at an `icon_size` of 100, in canvas units.
constexpr float icon_side = 160;
constexpr int material_name_length = 10;

// All conditions must hold, beginning with an active scene; otherwise one canvas serves both eyes.
bool has_canvas_per_eye() {
    const Core& core = Core::get_instance();
    PelloraMedia* scene = PelloraMedia::active_media;
    return scene && scene->is_stereoscopic() && core.dual_view && !core.vr_mode_enabled_platfrom();
}

}  // namespace

void PelloraBase3d::label_update(SceneObject& go) {
    const auto* holder = go.get<HotspotHolder>();
    if (!holder) return;
    const auto font = FontManager::load(label_font);
    for (Text* text : {holder->label, holder->label_shadow, holder->right_label, holder->right_label_shadow}) {
        if (!text) continue;
        text->font = font;
        text->text = label;
        // The fraction is dropped: a `label_size` of 14 gives 21.875 and so 21.
        text->font_size = std::trunc(float(label_size) * font_size_per_label_size);
    }
    // The shadows are left out, so they keep their own colour.
    for (Text* text : {holder->label, holder->right_label}) {
        if (text) text->color = label_color;
    }
}

void PelloraBase3d::icon_update(SceneObject& go) {
    update_icon_object(go, icon ? icon : icon_default);
}

void PelloraBase3d::update_icon_object(SceneObject& go, PelloraFile* icon_file) {
    const auto* holder = go.get<HotspotHolder>();
    if (!holder) return;
    // Stands before the check of the file, so that a refresh reveals the icon even when there is
    // no image to put in it.
    if (use_hidden_icon && holder->icon) holder->icon->set_enabled(true);
    // Without an image file the views keep the picture they have.
    if (!icon_file || icon_file->element != "image") return;

    const HudManager& hud = HudManager::get_instance();
    // An `icon_size` of 50 makes the longer side 80.
    const float side = icon_size * icon_side / 100;
    for (RawImage* view : {holder->icon, holder->right_icon}) {
        if (!view) continue;
        view->set_enabled(true);
        view->color = hud.is_dim_icon(*this) ? hud.dim_color : icon_color;
        // The ratio is adjusted on the view that has received its image. `side` is captured by
        // value, so the callback needs neither the marker nor this call's variables.
        icon_file->assign_image(*view, [side](RawImage& shown) { RawImageExtension::adjust_ratio(shown, side); });
    }
}

// Has to run after `create_button`, whose `icon_update` would switch the icon on again.
void PelloraBase3d::apply_hidden_icon() {
    if (!link_object) return;
    if (auto* button = link_object->get<FocusButtonBehaviour>()) button->disable_collider = true;
    for (Graphic* graphic : link_object->get_all_in_children<Graphic>()) graphic->set_enabled(false);
}

void PelloraBase3d::configure_left_right(SceneObject* object) {
    const auto* holder = object ? object->get<HotspotHolder>() : nullptr;
    if (!holder) return;
    // If one of the canvases is missing, the button is treated as one for both eyes.
    if (has_canvas_per_eye() && holder->canvas && holder->right_canvas) {
        VRUtils::set_layer(*holder->canvas, VRUtils::left_eye_layer_id);
        VRUtils::set_layer(*holder->right_canvas, VRUtils::right_eye_layer_id);
        configure_stereo_shader(*holder->canvas, false);
        configure_stereo_shader(*holder->right_canvas, true);
        return;
    }
    const Graphic* const right_eye[] = {holder->right_icon, holder->right_label, holder->right_label_shadow,
                                        holder->right_circle};
    for (const Graphic* graphic : right_eye) {
        if (graphic) graphic->object().set_active(false);
    }
}

void PelloraBase3d::configure_stereo_shader(SceneObject& target, bool right) {
    // Inactive graphics are included, so that parts shown later have the right eye's settings too.
    for (Graphic* graphic : target.get_all_in_children<Graphic>(Include::Inactive)) {
        // Each graphic gets a material of its own, since the values below differ by marker and by
        // eye.
        graphic->material = Material::transparent("Pellora UI-Default");
        graphic->material->name = create_random_string(material_name_length);
        graphic->material->uniforms = {
            {"_StereoEnabled", 1}, {"_ForceRightEnabled", int(right)}, {"_StereoOffset", stereo_distance}};
    }
}

// A length of zero or less gives an empty text.
std::string PelloraBase3d::create_random_string(int length) {
    constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    while (std::ssize(text) < length) text += alphabet[random::range(0, int(alphabet.size()))];
    return text;
}

}  // namespace pellora
