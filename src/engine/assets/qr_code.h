#pragma once

#include <optional>
#include <string>

#include "engine/assets/bitmap.h"

namespace engine {

/// The text of a QR code somewhere in the picture. It takes a while, so it belongs on a worker.
std::optional<std::string> read_qr_code(const Bitmap& picture);

}  // namespace engine
