#pragma once

#include "core/prelude.h"

namespace pellora {

/// What the player tells of its stereo content. The eye layers and the two-eye shader do all the work, so nothing
/// is kept.
class StereoManager {
public:
    static StereoManager& get_instance() { return singleton<StereoManager>(); }

    void init() {}
    void set_stereo(bool stereo) {}
    bool get_stereo() const { return false; }
};

}  // namespace pellora
