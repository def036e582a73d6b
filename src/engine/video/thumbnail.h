#pragma once

#include <filesystem>

#include "engine/assets/bitmap.h"

namespace engine {

/// A picture from early in a video file, in the video's proportions and with no side beyond `max_side`. It blocks, so
/// it belongs on a worker.
Result<Bitmap> video_thumbnail(const std::filesystem::path& video, int max_side);

}  // namespace engine
