#pragma once

#include "model/records/base.h"
#include "model/records/base_reader.h"

namespace pellora {

class PelloraFolderUI;

/// A group of scenes in the list screens.
class PelloraFolder : public PelloraBase {
public:
    PelloraFolder() { active = false; }

    /// The folder last chosen.
    static inline Handle<PelloraFolder> active_folder;

    /// The id of the folder above.
    std::string parent;
    std::string label, text;
    int order = -1;
    std::string file_thumbnail_path, file_contents_path, file_preview_path, file_name, file_safe_name;

    /// Its list item, brought up to date.
    PelloraFolderUI& get_ui_instance();
    /// Makes it the active folder and goes on to its first scene.
    void on_focus_button_pressed(SceneObject* go) override;

private:
    std::shared_ptr<PelloraFolderUI> ui_instance_;
};

class PelloraFolderReader : public PelloraBaseReader {};

}  // namespace pellora
