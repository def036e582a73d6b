/*
 * Sizes a reticle by angle and eases its diameters towards that size in each frame. A target or an
 * exit sets the angles and the distance at once, and UpdateDiameters() later moves the drawn
 * diameters after them. The behaviour ties the reticle to its object and registers it with the
 * pointer manager.
 */
#include "input/pointer/pointer_reticle.h"

#include "engine/base/time.h"
#include "input/pointer/pointer_input_module.h"

namespace pellora {
namespace {

// The width that fills this angle at a distance of one: 2 degrees give 2 * tan(1 degree), about
// 0.035.
float diameter_of(float degrees) {
    return 2 * std::tan(glm::radians(degrees) / 2);
}

}  // namespace

void PelloraBasePointer::OnStart() {
    PelloraPointerManager::OnPointerCreated(shared_from_this());
}

PelloraBasePointer::Radii PelloraPointerReticle::GetPointerRadius() const {
    return {0, 2 * std::tan(glm::radians(RETICLE_GROWTH_ANGLE))};
}

void PelloraPointerReticle::OnPointerExit() {
    ReticleDistanceInMeters = RETICLE_DISTANCE_MAX;
    set_growth(0);
}

bool PelloraPointerReticle::SetPointerTarget(Vec3 target, bool interactive) {
    if (!PointerTransform) {
        log::warning("Cannot operate on a null pointer transform");
        return false;
    }
    targetPoint_ = target;
    // Takes the depth along the transform's z axis, not the straight distance; a target behind it
    // has a negative depth and ends at 0.45.
    ReticleDistanceInMeters =
        std::clamp(PointerTransform->to_local(target).z, RETICLE_DISTANCE_MIN, RETICLE_DISTANCE_MAX);
    set_growth(interactive ? RETICLE_GROWTH_ANGLE : 0);
    return true;
}

void PelloraPointerReticle::set_growth(float degrees) {
    ReticleInnerAngle = RETICLE_MIN_INNER_ANGLE + degrees;
    ReticleOuterAngle = RETICLE_MIN_OUTER_ANGLE + degrees;
}

void PelloraPointerReticle::UpdateDiameters() {
    // The fields are public, so the limits are applied again before use.
    ReticleDistanceInMeters = std::clamp(ReticleDistanceInMeters, RETICLE_DISTANCE_MIN, RETICLE_DISTANCE_MAX);
    ReticleInnerAngle = std::max(ReticleInnerAngle, RETICLE_MIN_INNER_ANGLE);
    ReticleOuterAngle = std::max(ReticleOuterAngle, RETICLE_MIN_OUTER_ANGLE);

    // The clamp stops a long frame from overshooting: a delta of 0.02 at speed 8 covers 0.16 of
    // the gap, and from 0.125 on the whole gap closes.
    const float step = clamp01(time::delta() * ReticleGrowthSpeed);
    ReticleInnerDiameter = std::lerp(ReticleInnerDiameter, diameter_of(ReticleInnerAngle), step);
    ReticleOuterDiameter = std::lerp(ReticleOuterDiameter, diameter_of(ReticleOuterAngle), step);
}

void PelloraPointerReticleBehaviour::start() {
    pointer->OnStart();
    pointer->PointerTransform = &object();
    // OnStart() yields to an earlier pointer but this replaces it, so the reticle that starts last
    // wins.
    SetAsMainPointer();
}

void PelloraPointerReticleBehaviour::SetAsMainPointer() {
    PelloraPointerManager::set_Pointer(pointer);
}

}  // namespace pellora
