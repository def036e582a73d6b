#pragma once

#include "model/fwd.h"

namespace pellora {

class PelloraFontLevel : public Object {
public:
    int font_level_id = 0;
    /// Names the packaged font.
    std::string label;
    bool dynamic = true;
    std::string style, ttf;
};

/// A language that projects can be translated into.
class PelloraTranslationLevel : public Object {
public:
    int translation_level_id = 0;
    bool active = false;
    std::string language, country_code, name, name_native;
};

// The console's other tables. The player reads nothing from their rows.
class PelloraAddonLevel : public Object {};
class PelloraAnswerLevel : public Object {};
class PelloraAwsLevel : public Object {};
class PelloraChurnLevel : public Object {};
class PelloraColorLevel : public Object {};
class PelloraDashboardSidebarLevel : public Object {};
class PelloraDialogLevel : public Object {};
class PelloraErrorLevel : public Object {};
class PelloraFontSizeLevel : public Object {};
class PelloraIncidentLevel : public Object {};
class PelloraLocationLevel : public Object {};
class PelloraMarkerLevel : public Object {};
class PelloraPlatformLevel : public Object {};
class PelloraResourceLevel : public Object {};
class PelloraSettingLevel : public Object {};
class PelloraSidebarLevel : public Object {};
class PelloraTutorialLevel : public Object {};

}  // namespace pellora
