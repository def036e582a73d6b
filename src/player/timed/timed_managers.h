#pragma once

#include "core/prelude.h"

namespace engine {
class VideoPlayer;
}

namespace pellora {

class NarrationBehaviour;
class PelloraBranding;
class PelloraMedia;

/// Follows the scene clock through one kind of a scene's timed settings, and pauses the video where they ask for it.
class TimedBrandingManager {
public:
    virtual ~TimedBrandingManager() = default;

    /// Takes over the settings of `media`.
    virtual void on_start(PelloraMedia& media);
    /// `time` is the scene's, in milliseconds; `player` may be null.
    void on_update(int time, VideoPlayer* player);
    /// Lets each setting pause the video once more.
    void on_loop();
    /// The latest setting that has begun by then, or null.
    PelloraBranding* get_branding(int seconds) const;

protected:
    explicit TimedBrandingManager(int branding_level_id) : branding_level_id_(branding_level_id) {}

    /// Each frame, with the current setting or null.
    virtual void present(PelloraBranding* current, int time) = 0;

private:
    void apply_pause(PelloraBranding* current, VideoPlayer* player);

    int branding_level_id_;
    /// The latest first.
    std::vector<Handle<PelloraBranding>> brandings_;
    /// Set during a pause.
    std::optional<int> pausing_start_time_;
};

/// Writes the current subtitle to `Core::subtitle_text`.
class SubtitleManager : public TimedBrandingManager {
public:
    static SubtitleManager& get_instance() { return singleton<SubtitleManager>(); }
    SubtitleManager();

private:
    void present(PelloraBranding* current, int time) override;
};

/// Hands the current narration to the scene's object "narration".
class NarrationManager final : public TimedBrandingManager {
public:
    static NarrationManager& get_instance() { return singleton<NarrationManager>(); }
    NarrationManager();

    void on_start(PelloraMedia& media) override;

private:
    void present(PelloraBranding* current, int time) override;

    Handle<NarrationBehaviour> narration_behaviour_;
    int last_time_ = -1;
};

/// Follows the subtitle settings of a scene like `SubtitleManager`, but with a list and pauses of its own. The player
/// runs `SubtitleManager`; this one is for whoever wants a second, independent reading of the same settings.
class EnvironmentManager final : public SubtitleManager {
public:
    static EnvironmentManager& get_instance() { return singleton<EnvironmentManager>(); }
};

class BillboardManager final : public TimedBrandingManager {
public:
    static BillboardManager& get_instance() { return singleton<BillboardManager>(); }
    BillboardManager();

    Handle<PelloraBranding> active_branding;

private:
    void present(PelloraBranding* current, int time) override;
};

}  // namespace pellora
