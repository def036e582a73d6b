#pragma once

#include "core/prelude.h"

namespace pellora {

/// The thin line between the two halves, by which a phone is centred in its viewer.
class OberlakeUILayer {
public:
    OberlakeUILayer();

    void Draw() const;

private:
    std::shared_ptr<Material> material_;
    std::shared_ptr<Mesh> quad_;
};

}  // namespace pellora
