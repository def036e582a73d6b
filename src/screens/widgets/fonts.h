#pragma once

#include "core/prelude.h"

namespace pellora {

namespace FontManager {
/// The packaged font of that font level, or the default one for an id that no level has. Null when it is no font.
std::shared_ptr<Font> load(int font_level_id);
}  // namespace FontManager

namespace FontExtension {
/// Gives the package's own default font, if it has one, to every text on and below `object`.
void apply_default_font(SceneObject& object);
}  // namespace FontExtension

}  // namespace pellora
