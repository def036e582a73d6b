#pragma once

#include "core/prelude.h"
#include "engine/video/webcam.h"

namespace pellora {

/// Shows the camera's picture and hands each newly seen QR code to the player screen. The camera is open only while
/// this is live.
class WebCamDecorderController final : public Component {
public:
    /// Its raw image or renderer shows the picture.
    Handle<SceneObject> plane;

    /// A code is not delivered again until another has been seen.
    static inline std::string latest_result;

protected:
    void live_changed(bool live) override;
    void update() override;

private:
    void show(Bitmap picture);
    void deliver(const std::string& text);

    std::unique_ptr<Webcam> camera_;
    std::shared_ptr<Texture> camera_texture_;
    bool decoding_ = false;
};

}  // namespace pellora
