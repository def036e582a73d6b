#pragma once

#include <map>

#include "screens/canvas/canvas_keyboard.h"

// The small panels of the property sheet. The sheet gives each its start value before it starts.
namespace pellora {

/// Mixes a colour from three sliders, and writes every change. The alpha stays as it was.
class canvas_color_manager final : public canvas_base {
public:
    Color color = Color::white;
    Handle<Image> color_preview;
    /// Each is on an object named after its event, beside a binding that learns where it was hit.
    Handle<Slider> slider_color_red, slider_color_green, slider_color_blue;

    void on_start() override;
    void on_update() override;

private:
    void init_channel(Slider& slider, float Color::*channel);
};

/// Moves a marker in steps of one, and writes every step.
class PositionPanel : public canvas_base {
public:
    /// By field name.
    std::map<std::string, float> values;

    void on_start() override;

protected:
    struct Step {
        /// Follows "on_property_position_" in the event's name.
        const char* direction;
        const char* field;
        float change;
    };
    explicit PositionPanel(std::vector<Step> steps);

private:
    std::vector<Step> steps_;
};

/// Across the panorama.
class canvas_position_manager final : public PositionPanel {
public:
    canvas_position_manager();
};

/// Along the three axes.
class canvas_position_3d_manager final : public PositionPanel {
public:
    canvas_position_3d_manager();
};

/// Writes once, with the "go" key.
class canvas_text_manager final : public canvas_keyboard {
public:
    void init_key_object(SceneObject& key) override;
    void keyboard_go(const std::string& typed) override;
};

class canvas_remove_manager final : public canvas_base {
public:
    void on_start() override;
};

}  // namespace pellora
