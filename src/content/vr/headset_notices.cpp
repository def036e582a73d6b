#include "content/vr/headset_notices.h"

#include "content/kit/kit.h"
#include "content/vr/pointers.h"
#include "core/core.h"
#include "engine/host/host.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "input/focus/focus_button_behaviour.h"
#include "input/focus/focus_data.h"
#include "input/focus/focus_data_manager.h"

namespace pellora::content {
namespace {

/// Over every canvas in the world, and over the crosshair too, unless the viewer selects with that.
constexpr int over_everything = 1000, under_crosshair = crosshair_order - 1;
const Vec2 panel_size{360, 200}, button_size{148, theme::control_height};
/// The scrim reaches well beyond the sides of the view.
const Vec2 scrim_size{4000, 4000};
/// Lengths are metres: near enough that little of a scene stands between, and far enough that the pointer's marks
/// stay small beside a button.
constexpr float distance = 1, metres_per_unit = 0.003f;

bool belongs_to(const FocusData* focus, const SceneObject& notice) {
    return focus && focus->collider && focus->collider->object().is_below(notice);
}

/// Ahead of the viewer, facing them: upright, or square to the view when `with_head_up`.
void stand_ahead(SceneObject& object, bool with_head_up) {
    const Camera* camera = Camera::main();
    const SceneObject* head = camera ? &camera->object() : nullptr;
    const Vec3 eyes = head ? head->position() : Vec3();
    const Vec3 ahead = head ? head->forward() : axis::forward;
    object.set_position(eyes + ahead * distance);
    object.set_rotation(look_rotation(ahead, head && with_head_up ? head->up() : axis::up));
}

/// Keeps the selection on the notice while it stands: rays meet nothing else wherever the viewer turns, its scrim
/// dims whatever they look at and takes what they aim at around the panel, and its own buttons are pressed first.
class NoticeShield final : public Component {
public:
    explicit NoticeShield(SceneObject& scrim) : scrim_(&scrim) {
        auto& box = scrim.add<BoxCollider>();
        box.size = {scrim.rect()->size(), 1};
        shield_ = std::make_shared<FocusData>(&box, nullptr, nullptr, nullptr, nullptr, nullptr, 1, false, false);
    }

protected:
    void start() override {
        physics::hold_rays(object());
        raise();
    }

    void update() override {
        auto* manager = FocusDataManager::get_instance();
        if (!manager || !shield_->hitted) return;
        // Nor may the shield of a card behind it take the ray back, whichever of the two comes first.
        for (FocusData* focus : manager->reverse_focuses()) {
            const bool own = belongs_to(focus, object());
            if (!own) focus->hitted = false;
            if (focus->is_active() != (own && focus->hitted)) focus->set_active(own && focus->hitted);
        }
    }

    void late_update() override {
        object().get<Canvas>()->sorting_order =
            Core::get_instance().enable_gazing() ? under_crosshair : over_everything;
        // The panel stays where it opened; the scrim goes with the head, so that no side of the scene is left bright.
        if (scrim_) stand_ahead(*scrim_, true);
        raise();
    }

private:
    /// A press goes to the newest record under the pointer, and the scene goes on adding its own.
    void raise() {
        auto* manager = FocusDataManager::get_instance();
        if (!manager) return;
        auto& focuses = manager->focuses;
        std::erase_if(focuses, [this](const FocusData* focus) {
            return !focus || focus == shield_.get() || belongs_to(focus, object());
        });
        focuses.emplace_back(shield_.get());
        for (const FocusButtonBehaviour* button : object().get_all_in_children<FocusButtonBehaviour>()) {
            if (button->focus()) focuses.emplace_back(button->focus());
        }
    }

    Handle<SceneObject> scrim_;
    std::shared_ptr<FocusData> shield_;
};

SceneObject& show_notice(const std::string& title, const std::string& hint,
                         const std::function<void(SceneObject& notice, SceneObject& panel)>& add_body) {
    SceneObject& notice = SceneObject::create("HeadsetNotice");
    scenes::keep_across_loads(notice);
    Canvas& canvas = kit::canvas(notice, Canvas::Mode::World);
    canvas.depth_test = false;
    canvas.sorting_order = over_everything;
    notice.rect()->size_delta = scrim_size;
    // Where the viewer looks when it opens.
    stand_ahead(notice, false);
    notice.set_local_scale(metres_per_unit);

    SceneObject& scrim = kit::scrim(notice, "Scrim").object();
    SceneObject& panel = kit::panel(notice, "Panel", kit::at({}, panel_size)).object();
    kit::label(panel, "Title", title, kit::top_band(theme::margin, 36, theme::margin), kit::TextStyle::Heading);
    kit::label(panel, "Hint", hint, kit::top_band(64, 32, theme::margin)).color = theme::text_muted;
    add_body(notice, panel);
    notice.add<NoticeShield>(scrim);
    return notice;
}

}  // namespace

SceneObject& show_unmounted_notice() {
    return show_notice("The headset is off", "Press Tab to put it on again.", [](SceneObject&, SceneObject& panel) {
        kit::icon(panel, "Icon", "visibility_off", kit::at({0, -44}, {56, 56}), theme::accent_bright);
    });
}

SceneObject& show_quit_confirmation() {
    return show_notice("Quit the app?", "Return quits, Escape stays.", [](SceneObject& notice, SceneObject& panel) {
        SceneObject& row = kit::row(panel, "Buttons", kit::bottom_band(theme::margin, button_size.y)).object();
        kit::button(row, "headset_stay", "Stay", kit::sized(button_size.x)).on_click.add([&notice] {
            notice.destroy();
        });
        kit::button(row, "headset_quit", "Quit", kit::sized(button_size.x), kit::ButtonStyle::Primary)
            .on_click.add(host::quit);
    });
}

}  // namespace pellora::content
