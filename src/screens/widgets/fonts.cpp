/*
 * Loads fonts by level id or by fixed path, and applies the package's default to whole object
 * trees.
 */
#include "screens/widgets/fonts.h"

#include "engine/assets/resources.h"
#include "engine/ui/graphic.h"
#include "model/data_manager.h"

namespace pellora {

std::shared_ptr<Font> FontManager::load(int font_level_id) {
    for (const auto& level : DataManager::get_instance().font_levels) {
        // Ids of zero or below match no level and fall through to the default. A match returns its
        // load result even if that is null.
        if (font_level_id > 0 && level->font_level_id == font_level_id) {
            return resources::load<Font>("files/nofilter/" + level->label);
        }
    }
    return resources::load<Font>("Fonts/Arial Unicode Dynamic");
}

void FontExtension::apply_default_font(SceneObject& object) {
    const auto font = resources::load<Font>("files/fonts/default_font");
    if (!font) return;
    for (Text* text : object.get_all_in_children<Text>(Include::Inactive)) text->font = font;
}

}  // namespace pellora
