#pragma once

#include "core/prelude.h"

namespace pellora {

/// What the viewer points with. Made shared, since the scene's pointer manager keeps the one that it uses.
class PelloraBasePointer : public std::enable_shared_from_this<PelloraBasePointer> {
public:
    virtual ~PelloraBasePointer() = default;

    /// The object that it follows.
    Handle<SceneObject> PointerTransform;

    /// Becomes the scene's pointer, unless it has one already.
    virtual void OnStart();

    virtual Vec3 LineEndPoint() const = 0;
    virtual float MaxPointerDistance() const = 0;
    struct Radii {
        float enter, exit;
    };
    virtual Radii GetPointerRadius() const = 0;

    virtual void OnInputModuleEnabled() {}
    virtual void OnInputModuleDisabled() {}
    /// Also for every frame in which it stays.
    virtual void OnPointerEnter(Vec3 position, bool interactive) = 0;
    virtual void OnPointerExit() = 0;
};

/// A dot that opens into a ring over what can be selected. Angles are degrees, lengths metres.
class PelloraPointerReticle final : public PelloraBasePointer {
public:
    static constexpr float RETICLE_MIN_INNER_ANGLE = 0, RETICLE_MIN_OUTER_ANGLE = 0.5f, RETICLE_GROWTH_ANGLE = 1.5f;
    static constexpr float RETICLE_DISTANCE_MIN = 0.45f, RETICLE_DISTANCE_MAX = 10;

    float ReticleGrowthSpeed = 8;
    float ReticleInnerAngle = RETICLE_MIN_INNER_ANGLE, ReticleOuterAngle = RETICLE_MIN_OUTER_ANGLE;
    float ReticleDistanceInMeters = RETICLE_DISTANCE_MAX;
    /// At a distance of one; they ease after the angles.
    float ReticleInnerDiameter = 0, ReticleOuterDiameter = 0;

    Vec3 LineEndPoint() const override { return targetPoint_; }
    float MaxPointerDistance() const override { return RETICLE_DISTANCE_MAX; }
    Radii GetPointerRadius() const override;
    void OnPointerEnter(Vec3 position, bool interactive) override { SetPointerTarget(position, interactive); }
    void OnPointerExit() override;

    /// False without a `PointerTransform`.
    bool SetPointerTarget(Vec3 target, bool interactive);
    /// Once in a frame.
    void UpdateDiameters();

private:
    void set_growth(float degrees);

    Vec3 targetPoint_;
};

/// Makes a reticle that follows its object the scene's pointer.
class PelloraPointerReticleBehaviour final : public Component {
public:
    std::shared_ptr<PelloraPointerReticle> pointer = std::make_shared<PelloraPointerReticle>();

    void SetAsMainPointer();

protected:
    void start() override;
    void update() override { pointer->UpdateDiameters(); }
};

}  // namespace pellora
