#pragma once

#include "core/prelude.h"

namespace pellora {

/// The thin line between the two halves, by which a phone is centred in its viewer.
class OberlakeUILayer {
public:
    OberlakeUILayer();

    void Draw() const;

private:
    /// Of the line, in clip space: as wide and as tall in inches whatever the screen, and so in the pixels of its
    /// density. Made for each drawing, since the window can change its size.
    static Mat4 ComputeMatrix();

    std::shared_ptr<Material> material_;
    std::shared_ptr<Mesh> quad_;
};

}  // namespace pellora
