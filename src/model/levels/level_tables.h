#pragma once

#include "model/levels/simple_levels.h"

namespace pellora {

class PelloraBrandingCategoryLevel;
class PelloraBrandingGroupLevel;
class PelloraBrandingLevel;
class PelloraCategoryLevel;
class PelloraLinkLevel;
class PelloraSceneLevel;
class PelloraTemplateLevel;

/// The built-in master tables. Each is read from the JSON array "Levels/" + the name of its class.
struct LevelTables {
    Records<PelloraFontLevel> font_levels;
    Records<PelloraAwsLevel> aws_levels;
    Records<PelloraSettingLevel> setting_levels;
    Records<PelloraPlatformLevel> platform_levels;
    Records<PelloraCategoryLevel> category_levels;
    Records<PelloraDialogLevel> dialog_levels;
    Records<PelloraDashboardSidebarLevel> dashboard_sidebar_levels;
    Records<PelloraAnswerLevel> answer_levels;
    Records<PelloraBrandingCategoryLevel> branding_category_levels;
    Records<PelloraColorLevel> color_levels;
    Records<PelloraTranslationLevel> translation_levels;
    Records<PelloraIncidentLevel> incident_levels;
    Records<PelloraSceneLevel> scene_levels;
    Records<PelloraChurnLevel> churn_levels;
    Records<PelloraBrandingGroupLevel> branding_group_levels;
    Records<PelloraErrorLevel> error_levels;
    Records<PelloraMarkerLevel> marker_levels;
    Records<PelloraLocationLevel> location_levels;
    Records<PelloraSidebarLevel> sidebar_levels;
    Records<PelloraFontSizeLevel> font_size_levels;
    Records<PelloraTutorialLevel> tutorial_levels;
    Records<PelloraBrandingLevel> branding_levels;
    Records<PelloraResourceLevel> resource_levels;
    Records<PelloraTemplateLevel> template_levels;
    /// The buttons between level scenes.
    Records<PelloraLinkLevel> link_levels;

    /// A table that cannot be read is logged and stays empty.
    void init_levels();
};

}  // namespace pellora
