#pragma once

#include "editor/paged_list.h"

namespace pellora {

class PelloraProject;

/// The widgets of a list item. In the project list it also shows its project's download.
class grid_item_editor_holder final : public Component {
public:
    Handle<PelloraProject> project;
    Handle<RawImage> icon;
    Handle<Slider> slider;
    Handle<Text> progress, each_progress;
    Handle<SceneObject> loading, download_background;

protected:
    void update() override;
};

/// The editor's home: the author's projects, six to a page. Outside the editor it opens the packaged project at once.
class canvas_grid_editor final : public PagedList {
public:
    /// In milliseconds: until the first project opens by itself where the console asks for that, and until an idle
    /// list that is offline starts over.
    static constexpr int timeout = 30'000, online_check_duration = 60'000;

    canvas_grid_editor();

    Handle<SceneObject> modal_update_root;
    /// Says that the list is loading or empty, or that a project could not be opened.
    Handle<Text> status_text;
    std::vector<Handle<PelloraProject>> instances;

    void on_start() override;
    void on_update() override;
    void init_grids(int page) override;

private:
    int item_count() const override { return static_cast<int>(instances.size()); }
    void init_grid_item(int index, SceneObject& item) override;

    void init_data();
    void show_projects();
    void set_status(std::string text);
    void on_cell_pressed(SceneObject& cell);
    void open_project(PelloraProject& project);
    void watch_opening();
    /// Brings the list back, saying that the project last pressed could not be opened.
    void show_failure();
    void update_device();
    void arm_timeout();
    void check_timeout();
    void check_online();

    bool instances_initialized_ = false;
    bool init_state_called_ = false, init_update_called_ = false;
    int online_start_time_ = -1;
    /// Set while the automatic opening is armed.
    std::optional<int> start_time_;
    /// The project whose bundle and files are being fetched.
    Handle<PelloraProject> opening_;
    std::string opened_name_;
};

}  // namespace pellora
