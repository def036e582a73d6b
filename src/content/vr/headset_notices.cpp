#include "content/vr/headset_notices.h"

#include "content/kit/kit.h"
#include "engine/host/host.h"
#include "engine/scene/scenes.h"

namespace pellora::content {
namespace {

constexpr int over_everything = 1000;
const Vec2 panel_size{360, 200}, button_size{148, theme::control_height};

SceneObject& show_notice(const std::string& title, const std::string& hint,
                         const std::function<void(SceneObject& notice, SceneObject& panel)>& add_body) {
    SceneObject& notice = SceneObject::create("HeadsetNotice");
    scenes::keep_across_loads(notice);
    kit::canvas(notice).sorting_order = over_everything;
    kit::scrim(notice, "Scrim");
    for (const float x : {0.25f, 0.75f}) {
        const Vec2 middle{x, 0.5f};
        SceneObject& panel =
            kit::panel(notice, "Panel", {middle, middle, kit::anchor::centre, {}, panel_size}).object();
        kit::label(panel, "Title", title, kit::top_band(theme::margin, 36, theme::margin), kit::TextStyle::Heading);
        kit::label(panel, "Hint", hint, kit::top_band(64, 32, theme::margin)).color = theme::text_muted;
        add_body(notice, panel);
    }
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
