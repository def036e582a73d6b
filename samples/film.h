#pragma once

#include "core/prelude.h"
#include "engine/assets/bitmap.h"

namespace pellora::samples {

/// An H.264 video in an MP4 file, encoded by the ffmpeg program, with the sound of surf. It repeats a loop;
/// `frame_at` is given the fraction of the loop that has passed.
Result<std::string> encode_film(Size size, int loop_seconds, int seconds, const std::function<Bitmap(float)>& frame_at);

}  // namespace pellora::samples
