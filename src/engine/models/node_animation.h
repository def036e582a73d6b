#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

/// How one node of a model moves. Times are seconds, and keys are in their order.
struct AnimationTrack {
    template <class T>
    struct Key {
        float time;
        T value;
    };

    float length = 0;
    std::vector<Key<Vec3>> positions, scales;
    std::vector<Key<Quat>> rotations;
};

/// Plays a track on its object's local transform, over and over.
class NodeAnimation final : public Cloneable<NodeAnimation> {
public:
    std::shared_ptr<const AnimationTrack> track;

protected:
    void update() override;

private:
    float time_ = 0;
};

}  // namespace engine
