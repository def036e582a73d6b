#pragma once

#include "core/prelude.h"
#include "engine/render/camera.h"
#include "vr/stereo/oberlake.h"

namespace pellora {

class OberlakeHead;
class OberlakeStereoController;

/// One eye of a stereo controller. The camera on its object is off, and draws only when told to.
class OberlakeEye final : public Component {
public:
    explicit OberlakeEye(Oberlake::Eye side) : eye(side) {}

    Oberlake::Eye eye;

    /// The nearest ones above it.
    OberlakeStereoController* Controller() const;
    OberlakeHead* Head() const;

    void Render();
    /// Gives its camera the settings of the controller's, on this eye's half of that one's rectangle. `parallax` is
    /// the offset of the lens's projection.
    void CopyCameraAndMakeSideBySide(const OberlakeStereoController& controller, Vec2 parallax);

protected:
    void start() override;

private:
    Camera& camera() const { return object().get_or_add<Camera>(); }
    /// A lens's projection as the shaders take it: scale and offset from tangents to the viewport.
    Vec4 FixProjection(const Mat4& projection, float ipd_scale) const;
    void set_lens_globals(const Oberlake& sdk, float ipd_scale) const;
    void render_through_square();

    std::shared_ptr<Texture> square_;
};

/// Bends the picture of the camera on its object so that the viewer's lens bends it straight again.
class OberlakeRadialUndistortionEffect final : public Component {
public:
    /// Passes the picture on unchanged.
    bool disabled = false;

protected:
    void awake() override;
    void late_update() override;

private:
    std::shared_ptr<Material> material_;
};

}  // namespace pellora
