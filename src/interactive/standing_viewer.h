#pragma once

#include "core/prelude.h"

namespace pellora {

/// The eyes are at the origin, but games and stores have their floor there. While any of these is live, the viewer
/// stands on that floor.
class StandingViewer final : public Component {
public:
    static constexpr float eye_height = 1.6f;

protected:
    void live_changed(bool live) override;

private:
    static inline int live_count_ = 0;
};

}  // namespace pellora
