/*
 * Plays keyframe tracks by advancing a clock, wrapping it at the track's length and writing the
 * blended value of each non-empty channel to the object's local transform.
 */
#include "engine/models/node_animation.h"

#include "engine/base/time.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

Vec3 blend(Vec3 from, Vec3 to, float t) {
    return glm::mix(from, to, t);
}
Quat blend(Quat from, Quat to, float t) {
    return glm::slerp(from, to, t);
}

template <class T>
T sample(const std::vector<AnimationTrack::Key<T>>& keys, float time) {
    // Finds the first key later than time, so last.time <= time < next->time and the division
    // below cannot be by zero. Outside the keys the end values hold. The keys must not be empty,
    // which update() checks.
    const auto next = std::ranges::upper_bound(keys, time, {}, &AnimationTrack::Key<T>::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const auto& last = *std::prev(next);
    return blend(last.value, next->value, (time - last.time) / (next->time - last.time));
}

}  // namespace

void NodeAnimation::update() {
    if (!track || !(track->length > 0)) return;
    time_ = std::fmod(time_ + time::delta(), track->length);
    if (!track->positions.empty()) object().set_local_position(sample(track->positions, time_));
    if (!track->rotations.empty()) object().set_local_rotation(sample(track->rotations, time_));
    if (!track->scales.empty()) object().set_local_scale(sample(track->scales, time_));
}

}  // namespace engine
