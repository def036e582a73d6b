#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

class PelloraBase;
class PelloraMedia;

/// Records as cells on a ring around the viewer, which a drag turns.
class canvas_grid_base_3d : public canvas_base {
public:
    /// The panel of the chosen record, while one is open.
    Handle<SceneObject> on_selected_item_3d;
    bool instances_initialized = false;
    std::vector<Handle<PelloraBase>> instances;
    /// The parent of the cells; it carries an `OberlakeTouchRotateRoot`.
    Handle<SceneObject> scroll_contents;
    /// Optional: shows which cell is in front.
    Handle<Text> debug_text;

    void on_start() override;
    void on_late_update() override;
    void on_destroy() override;

    virtual void init_events() {}
    virtual void init_data();

    void init_grids();
    void update_grids();
};

/// The ring of the project's scenes. Pressing a cell opens a panel, whose button opens the scene.
class canvas_grid_3d final : public canvas_grid_base_3d {
public:
    Handle<SceneObject> on_selected_item_3d_close_pressed, on_selected_item_3d_do_pressed;
    Handle<PelloraMedia> selected_model;

    void init_events() override;
    void on_update() override;

    void media_selected(PelloraMedia& media);
    void media_deselected();
    void proceed_do(SceneObject& button);
    void media_open(PelloraMedia& media);
    /// Streams every scene, and goes home.
    void after_editor_focus_button_pressed();

private:
    void updated_selected_ui(PelloraMedia& media);
    SceneObject* bind_panel_button(std::string_view name, PelloraMedia& media);
};

}  // namespace pellora
