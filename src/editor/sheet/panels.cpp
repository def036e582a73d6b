#include "editor/sheet/panels.h"

#include "analytics/usage_signal.h"
#include "editor/sheet/property_manager.h"
#include "engine/ui/controls.h"
#include "screens/events.h"

namespace pellora {

void canvas_color_manager::on_start() {
    canvas_base::on_start();
    init_channel(*slider_color_red, &Color::r);
    init_channel(*slider_color_green, &Color::g);
    init_channel(*slider_color_blue, &Color::b);
}

void canvas_color_manager::init_channel(Slider& slider, float Color::*channel) {
    slider.set_value(color.*channel, Notify::No);
    on_event(*this, slider.object().name, [this, channel](SceneObject& pressed) {
        const Slider* moved = PropertyManager::slide_to_hit(pressed);
        if (!moved) return;
        color.*channel = moved->value();
        PropertyManager::get_instance().on_color_updated(color);
    });
}

void canvas_color_manager::on_update() {
    canvas_base::on_update();
    if (color_preview) color_preview->color = color;
}

PositionPanel::PositionPanel(std::vector<Step> steps) : steps_(std::move(steps)) {
    for (const Step& step : steps_) values[step.field] = 0;
}

void PositionPanel::on_start() {
    canvas_base::on_start();
    for (const Step& step : steps_) {
        on_event(*this, concat("on_property_position_", step.direction), [this, step] {
            PropertyManager::get_instance().on_position_updated(step.field, values[step.field] += step.change);
        });
    }
}

canvas_position_manager::canvas_position_manager()
    : PositionPanel({
          {"up", "offset_y_ratio", -1},
          {"down", "offset_y_ratio", 1},
          {"left", "offset_x_ratio", 1},
          {"right", "offset_x_ratio", -1},
      }) {}

canvas_position_3d_manager::canvas_position_3d_manager()
    : PositionPanel({
          {"x_plus", "position_x", 1},
          {"x_minus", "position_x", -1},
          {"y_plus", "position_y", 1},
          {"y_minus", "position_y", -1},
          {"z_plus", "position_z", 1},
          {"z_minus", "position_z", -1},
      }) {}

void canvas_text_manager::init_key_object(SceneObject& key) {
    key.add<PropertyManagerInstance>();
}

void canvas_text_manager::keyboard_go(const std::string&) {
    PropertyManager::get_instance().on_text_updated(text);
}

void canvas_remove_manager::on_start() {
    canvas_base::on_start();
    on_event(*this, "on_remove_confirmed", [] {
        PropertyManager::get_instance().on_remove_confirmed();
        PelloraSignal::get_instance().on("previewer marker removed");
    });
}

}  // namespace pellora
