#pragma once

#include "core/binding/instance_ui.h"

namespace pellora {

class PelloraFolder;

/// What a list row shows of a folder. Its text fields fill the row's children of the same names.
class PelloraFolderUI final : public InstanceUI {
public:
    std::string name_text, thumbnail_rawimage;
    bool updated = false;
    Handle<PelloraFolder> instance;

    /// Takes the folder's label and picture, unless it has them already and is neither dirty nor forced.
    void sync(PelloraFolder& folder, bool force);
    void assign_image(RawImage& image);
};

}  // namespace pellora
