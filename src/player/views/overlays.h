#pragma once

#include "core/prelude.h"

// Small views of state that is held elsewhere.
namespace pellora {

/// How far before the viewer the overlays stand.
inline constexpr float overlay_depth = 400;

/// Shows `Core::overlay_text`, and lets `Core::overlay_visibility` fade unless something keeps raising it.
class OverlayBehaviour final : public Component {
protected:
    void update() override;
};

/// Fills the image on its object as far as the screen's progress.
class ProgressBarFill final : public Component {
public:
    /// The one that started last.
    static inline Handle<ProgressBarFill> active_progress_bar;

    void on_update(float progress);

protected:
    void start() override { active_progress_bar = this; }
};

/// Shows the raw image on its object while the player waits for a picture, a video or an upload.
class MediaLoadingBehaviour final : public Component {
protected:
    void update() override;
};

/// The game's panel of score and time. It switches its object off when the project has none.
class ProjectInfoBehaviour final : public Component {
public:
    Handle<Text> text;
    Handle<Image> background;

protected:
    void update() override;
};

/// A level floor under the viewer, in scenes that ask for one against motion sickness.
class PelloraSickReliefGlobalGround final : public Component {
protected:
    void update() override;
};

/// Marks a build as not for publishing.
class PrototypeIndicator final : public Component {
protected:
    void draw_gui() override;
};

}  // namespace pellora
