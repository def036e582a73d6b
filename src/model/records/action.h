#pragma once

#include "model/records/base_3d.h"
#include "model/records/base_reader.h"

namespace pellora {

/// A marker that dials a phone number or opens a web page.
class PelloraAction : public PelloraBase3d {
public:
    PelloraAction() { icon_default_branding_level_id = branding_id::action_icon; }

    /// Hides `Object::type`; reach that through a base.
    std::string type = "link";
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    std::string icon_thumbnail_path, icon_contents_path;
    bool icon_streaming = false;
    std::string title;
    /// "phonecall" or "webopen".
    std::string method = "phonecall";
    std::string phone_number, url;

    std::string get_class_name() const override { return "action"; }
    std::shared_ptr<PelloraBaseReader> create_reader() const override;
    void create(SceneObject* parent) override;
    SceneObject* create_link(Vec3 position, SceneObject* parent) override;
    void on_inactive_action(SceneObject& target, FocusData& focus) override { on_active_action(target, focus); }
    void on_press() override;
    /// Ties `button` to the focus behaviour that `Core` holds.
    void apply_focus(SceneObject& button);
};

class PelloraActionReader : public PelloraBase3dReader {
public:
    std::string type = "link";
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    std::string icon_thumbnail_path, icon_contents_path;
    bool icon_streaming = false;
    std::string title;
    std::string method = "phonecall";
    std::string phone_number, url;
    float icon_size = 100;
};

}  // namespace pellora
