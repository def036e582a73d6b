/*
 * Copies a folder's label and picture name into a list row, and passes image requests on to the
 * folder's file.
 */
#include "screens/widgets/folder_ui.h"

#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/graphic.h"
#include "model/files/file.h"
#include "model/records/folder.h"

namespace pellora {

REFLECT(PelloraFolderUI, InstanceUI, FIELD(name_text), FIELD(thumbnail_rawimage), METHOD(assign_image));

void PelloraFolderUI::sync(PelloraFolder& folder, bool force) {
    using InstanceUIExtension::SetWithDirtyCheck;
    // Set before the early return, so assign_image follows the latest folder even when the texts
    // are kept. A row given another folder needs force to refresh them.
    instance = &folder;
    if (updated && !dirty && !force) return;
    name_text = SetWithDirtyCheck(name_text, Core::get_instance().enable_label_in_list ? folder.label : "", *this);
    if (folder.file) thumbnail_rawimage = SetWithDirtyCheck(thumbnail_rawimage, folder.file->get_short_name(), *this);
    updated = true;
}

void PelloraFolderUI::assign_image(RawImage& image) {
    if (instance && instance->file) instance->file->assign_image(image);
}

}  // namespace pellora
