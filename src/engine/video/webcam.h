#pragma once

#include <memory>
#include <optional>

#include "engine/assets/bitmap.h"

namespace engine {

/// A camera of the machine; it runs for as long as this exists.
class Webcam {
public:
    /// The first V4L2 camera, at `size` if it can. Null when there is none that may be used.
    static std::unique_ptr<Webcam> open_first(Size size);

    virtual ~Webcam() = default;
    /// The newest picture, once. Never waits.
    virtual std::optional<Bitmap> take_picture() = 0;
};

}  // namespace engine
