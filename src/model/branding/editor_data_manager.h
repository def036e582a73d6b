#pragma once

#include "model/fwd.h"

namespace pellora {

/// The editor's own steps: user name, password and its home. The level tables must be loaded before its first use.
class EditorDataManager {
public:
    static EditorDataManager& get_instance() { return singleton<EditorDataManager>(); }

    EditorDataManager() { init(); }
    void init();

    Records<PelloraBranding> editor_template_brandings;
};

}  // namespace pellora
