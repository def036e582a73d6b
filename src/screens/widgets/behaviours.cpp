/*
 * Small per-object behaviours: theme lookup by key, stepwise spinning, and following another
 * object's rectangle, rotation or visibility. The followers copy again on each update, while the
 * theme and the canvas camera are set once at start.
 */
#include "screens/widgets/behaviours.h"

#include "core/core.h"
#include "core/utils/oberlake_utils.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace pellora {
namespace {

template <class T>
T entry_or(const std::map<std::string, T>& table, const std::string& key, T fallback) {
    const auto entry = table.find(key);
    return entry == table.end() ? fallback : entry->second;
}

}  // namespace

// Images and text use separate colour tables under the same key. After start, a changed key or
// table shows only when this is called again.
void ApplyTheme::apply() {
    if (auto* picture = object().get<RawImage>()) picture->color = get_color();
    if (auto* image = object().get<Image>()) image->color = get_color();
    if (auto* text = object().get<Text>()) {
        text->color = get_text_color();
        text->font = get_font();
    }
}

Color ApplyTheme::get_color() const {
    return entry_or(Core::get_instance().colors, key, Color::white);
}

Color ApplyTheme::get_text_color() const {
    return entry_or(Core::get_instance().text_colors, key, Color::black);
}

std::shared_ptr<Font> ApplyTheme::get_font() const {
    return entry_or(Core::get_instance().fonts, key, Font::regular());
}

void LoadingIconSpin::update() {
    // Counts updates, not time. With 5 frames and -22.5 degrees it turns on updates 5, 10 and so
    // on, a full circle in 80. The frame count must not be zero.
    if (++counter % frames_ == 0) object().rotate(angle_axis(degree, axis_));
}

void FollowBoundingBox::update() {
    if (target) RectTransformExtension::MatchOther(object().get_or_add<RectTransform>(), *target);
}

void FollowParent::late_update() {
    if (parent) object().set_local_rotation(parent->local_rotation());
    if (parent_raw_image && raw_image) raw_image->set_enabled(parent_raw_image->enabled());
}

void CanvasButtonBehaviour::start() {
    if (auto* canvas = object().get<Canvas>()) canvas->camera = Camera::main();
}

}  // namespace pellora
