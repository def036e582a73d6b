#pragma once

#include "core/core.h"
#include "model/branding/branding.h"
#include "player/timed/timed_managers.h"

namespace pellora {

/// Follows a scene's timed texts apart from the `SubtitleManager`, with pauses of its own.
class EnvironmentManager final : public TimedBrandingManager {
public:
    static EnvironmentManager& get_instance() { return singleton<EnvironmentManager>(); }
    EnvironmentManager() : TimedBrandingManager(branding_id::subtitle) {}

private:
    void present(PelloraBranding* current, int time) override {
        Core::get_instance().subtitle_text = current ? current->text : "";
    }
};

}  // namespace pellora
