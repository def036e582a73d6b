#include "model/records/folder.h"

#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "model/branding/branding.h"
#include "player/scene/media.h"
#include "screens/widgets/folder_ui.h"

namespace pellora {

REFLECT(PelloraFolder, PelloraBase, FIELD(parent), FIELD(label), FIELD(text), FIELD(order), FIELD(file_thumbnail_path),
        FIELD(file_contents_path), FIELD(file_preview_path), FIELD(file_name), FIELD(file_safe_name),
        METHOD(get_ui_instance));
REFLECT(PelloraFolderReader, PelloraBaseReader);

PelloraFolderUI& PelloraFolder::get_ui_instance() {
    if (!ui_instance_) ui_instance_ = std::make_shared<PelloraFolderUI>();
    ui_instance_->sync(*this, false);
    return *ui_instance_;
}

void PelloraFolder::on_focus_button_pressed(SceneObject* go) {
    active_folder = this;
    if (Core::get_instance().skip_home_enabled()) {
        PelloraMedia::active_media = PelloraMedia::get_first();
        PelloraBranding::on_next_branding();
    } else {
        PelloraMedia::start(PelloraMedia::get_first());
    }
}

}  // namespace pellora
