#pragma once

#include "model/records/base_3d.h"
#include "model/records/base_reader.h"

namespace pellora {

class HotspotHolder;

/// A marker that counts presses round and round, like a wheel of a combination lock. The press that brings every
/// input of its group to its target leads to the pressed input's `destination`.
class PelloraInput final : public PelloraBase3d {
public:
    std::string type = "input";
    bool use_label = true;
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    std::string icon_thumbnail_path, icon_contents_path;
    bool icon_streaming = false;
    std::string input_type = "button";
    /// The value runs from 0 up to but not including `input_count`, and lasts as long as the project is loaded.
    int input_count = 0, input_default = 0, input_target = 0, input_value = 0;
    Handle<HotspotHolder> holder;

    std::string get_class_name() const override { return "input"; }
    bool is_true() const override { return input_value == input_target; }
    /// Whether the head of its group and all the head's members are true.
    bool is_all_true() const;

    void create(SceneObject* parent) override;
    SceneObject* create_input(Vec3 position, float radius, SceneObject* parent);
    void update_view() override;
    /// Shows the value's icon.
    void update_look_and_feel();

    void on_next() override;
    void update_input_value();
    void apply_effect();
    void on_naviate();

private:
    Vec3 position_on_sphere() const;
    const PelloraInput& head_of_group() const;

    Vec2 template_icon_size_;
};

class PelloraInputReader final : public PelloraBaseReader {
public:
    std::string type = "input";
    bool use_label = true;
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    float offset_x_ratio = 0, offset_y_ratio = 50;
    std::string icon_thumbnail_path, icon_contents_path;
    bool icon_streaming = false;
    float icon_size = 100, size = 80;
};

}  // namespace pellora
