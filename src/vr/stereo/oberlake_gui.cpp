/*
 * Shows a flat GUI inside the stereo scene. Create gives the windows one shared texture, draw_gui
 * fills it through onGUICallback, and each window shows the part that its rect names. The mouse
 * component turns the head's gaze into a pixel of that texture and reports it to the stereo root.
 */
#include "vr/stereo/oberlake_gui.h"

#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "vr/stereo/oberlake.h"
#include "vr/stereo/oberlake_head.h"

namespace pellora {
namespace {

bool is_stereo_on() {
    return Oberlake::SDK() && Oberlake::SDK()->vrModeEnabled;
}

}  // namespace

bool OberlakeGUI::IsGUIVisible() {
    return isGUIVisible && is_stereo_on();
}

// Holds triggers back while the GUI is visible. OberlakeGUIMouse asks the root directly, so its
// own clicks still get through.
bool OberlakeGUI::OberlakeTriggered() {
    return !IsGUIVisible() && Oberlake::SDK() && Oberlake::SDK()->OberlakeTriggered();
}

bool OberlakeGUI::OKToDraw(const Component* component) {
    return okToDraw_ && (!component || component->is_live());
}

void OberlakeGUI::Create() {
    guiScreen_ = Texture::render_target(screen::size());
    // Inactive windows are included, so they already have their material when they are switched
    // on.
    for (auto* window : object().get_all_in_children<OberlakeGUIWindow>(Include::Inactive)) window->Create(guiScreen_);
}

void OberlakeGUI::late_update() {
    // Without stereo the GUI may draw at any time; in stereo only while draw_gui has its texture
    // as the target.
    okToDraw_ = !is_stereo_on();
}

void OberlakeGUI::draw_gui() {
    if (!IsGUIVisible() || !guiScreen_) return;

    const auto previous = graphics::target();
    graphics::set_target(guiScreen_);
    graphics::clear(background, false);
    okToDraw_ = true;
    onGUICallback();
    okToDraw_ = false;
    // Drawn after the callback, so the pointer lies over the GUI.
    if (const auto* mouse = object().get<OberlakeGUIMouse>()) mouse->DrawPointerImage();
    graphics::set_target(previous);
}

void OberlakeGUIWindow::Create(std::shared_ptr<Texture> target) {
    auto material = Material::transparent("Oberlake/GUIScreen");
    material->main_texture = std::move(target);
    object().get_or_add<Renderer>().set_material(std::move(material));
}

void OberlakeGUIWindow::late_update() {
    auto& renderer = object().get_or_add<Renderer>();
    renderer.set_enabled(OberlakeGUI::IsGUIVisible());
    renderer.material().texture_offset = rect.min();
    renderer.material().texture_scale = rect.size();

    const Vec2 pixels = rect.size() * Vec2(screen::size());
    // A rect of 0.5 by 1 on a 1920 by 1080 window is 960 by 1080 pixels, so the width becomes
    // about 0.89 of the height.
    object().set_local_scale({pixels.x / pixels.y, 1, 1});
}

void OberlakeGUIWindow::live_changed(bool live) {
    // The renderer is a component of its own and late_update no longer runs for it, so it has to
    // be hidden here.
    if (auto* renderer = object().get<Renderer>(); renderer && !live) renderer->set_enabled(false);
}

void OberlakeGUIMouse::late_update() {
    const auto pixel = head ? gazed_pixel() : std::nullopt;
    if (Oberlake* sdk = Oberlake::SDK(); sdk && pixel) {
        if (sdk->OberlakeTriggered()) {
            sdk->InjectMouseClick(pixel->x, pixel->y);
        } else {
            sdk->InjectMouseMove(pixel->x, pixel->y);
        }
    }
    // Without a head the pointer always counts as visible; with one, only while the gaze meets a
    // window.
    pointerVisible_ = !head || pixel;
}

std::optional<Size> OberlakeGUIMouse::gazed_pixel() const {
    if (!head || !OberlakeGUI::IsGUIVisible()) return std::nullopt;

    std::optional<Size> pixel;
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto* window : object().get_all_in_children<OberlakeGUIWindow>()) {
        auto* collider = window->object().get<Collider>();
        const auto hit = collider ? collider->raycast(head->Gaze()) : std::nullopt;
        // Only a strictly nearer hit wins, so of two windows at the same distance the first one
        // stays.
        if (!hit || hit->distance >= nearest) continue;

        nearest = hit->distance;
        // From the window's uv to the whole GUI, then flipped vertically. With a rect at (0.5, 0)
        // of size (0.5, 1), a hit at (0.5, 0.25) gives (0.75, 0.25), which is pixel (1440, 810) at
        // 1920 by 1080.
        const Vec2 point = window->rect.min() + hit->uv * window->rect.size();
        pixel = Vec2(point.x, 1 - point.y) * Vec2(screen::size());
    }
    return pixel;
}

void OberlakeGUIMouse::DrawPointerImage() const {
    if (!pointerImage || !pointerVisible_ || !enabled()) return;

    // A pointerSize shorter than one pixel means the image's own size.
    const Vec2 size = glm::length(pointerSize) < 1 ? Vec2(pointerImage->size()) : pointerSize;
    const Vec2 mouse = input::mouse_position();
    // pointerSpot.x counts from the low edge and pointerSpot.y from the high one: with the mouse
    // at y 500, a spot of 8 and a height of 32, the image runs from 476 to 508.
    graphics::draw_texture({mouse.x - pointerSpot.x, mouse.y + pointerSpot.y - size.y, size.x, size.y}, pointerImage);
}

}  // namespace pellora
