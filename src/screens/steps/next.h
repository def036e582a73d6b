#pragma once

#include <map>

#include "core/screen/pellora_base.h"

namespace pellora {

/// Asks whether the pending download may use the mobile network.
class pellora_next_dialog final : public pellora_base {
public:
    Handle<Text> text;

    void on_start() override;
};

/// A step before the viewer with the project's pictures. Its scene may offer the choice of dual view or gyroscope,
/// or a progress bar that moves on when it is full.
class pellora_next_simple final : public pellora_base {
public:
    Handle<Slider> download_slider;
    /// By the tag of the setting that fills each; null for one that the scene lacks or that does not apply.
    std::map<std::string, Handle<RawImage>> images;

    void on_start() override;
    void on_update() override;

    /// Only the first call moves on.
    void on_next();

private:
    void init_events();
    void init_images();
    void update_download();

    bool moved_on_ = false;
};

}  // namespace pellora
