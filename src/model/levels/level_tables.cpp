/*
 * Registers the plain row classes for reflection and loads the master tables from packaged JSON.
 * The class of a table's rows gives the resource name, so no list of paths is kept. The headers
 * included here supply the full definitions of row classes that the table header only declares,
 * which typeid requires.
 */
#include "model/levels/level_tables.h"

#include "core/binding/json_fill.h"
#include "engine/reflect/reflect.h"
#include "model/levels/branding_level.h"
#include "model/levels/template_level.h"
#include "player/scene/link_level.h"
#include "player/scene/scene_level.h"
#include "screens/menu/category_level.h"

namespace pellora {

REFLECT(PelloraFontLevel, Object, FIELD(font_level_id), FIELD(label), FIELD(dynamic), FIELD(style), FIELD(ttf));
REFLECT(PelloraTranslationLevel, Object, FIELD(translation_level_id), FIELD(active), FIELD(language),
        FIELD(country_code), FIELD(name), FIELD(name_native));
// These rows have no fields to list but are registered all the same, because read_tables asks
// reflection for the class name.
REFLECT(PelloraAnswerLevel, Object);
REFLECT(PelloraAwsLevel, Object);
REFLECT(PelloraChurnLevel, Object);
REFLECT(PelloraColorLevel, Object);
REFLECT(PelloraDashboardSidebarLevel, Object);
REFLECT(PelloraDialogLevel, Object);
REFLECT(PelloraErrorLevel, Object);
REFLECT(PelloraFontSizeLevel, Object);
REFLECT(PelloraIncidentLevel, Object);
REFLECT(PelloraLocationLevel, Object);
REFLECT(PelloraMarkerLevel, Object);
REFLECT(PelloraPlatformLevel, Object);
REFLECT(PelloraResourceLevel, Object);
REFLECT(PelloraSettingLevel, Object);
REFLECT(PelloraSidebarLevel, Object);
REFLECT(PelloraTutorialLevel, Object);

namespace {

template <class... Levels>
void read_tables(Records<Levels>&... tables) {
    ((tables = JsonFill::create_list_from_resource<Levels>("Levels/" + Type::find(typeid(Levels))->name())), ...);
}

}  // namespace

void LevelTables::init_levels() {
    // The order of the arguments does not affect which resource a table gets. A table left out of
    // this call stays empty.
    read_tables(font_levels, aws_levels, setting_levels, platform_levels, category_levels, dialog_levels,
                dashboard_sidebar_levels, answer_levels, branding_category_levels, color_levels, translation_levels,
                incident_levels, scene_levels, churn_levels, branding_group_levels, error_levels, marker_levels,
                location_levels, sidebar_levels, font_size_levels, tutorial_levels, branding_levels, resource_levels,
                template_levels, link_levels);
}

}  // namespace pellora
