#pragma once

#include <map>

#include "core/prelude.h"

namespace pellora {

/// The bytes of a WAV file with one tone of gain 0.4.
std::string tone_wav(float hertz, float seconds);

/// Runs the ffmpeg program, and tells whether it succeeded.
bool run_ffmpeg(const std::string& arguments);

/// A small H.264 video, made by the ffmpeg program, that shows one colour for each second. Each second begins with a
/// key frame.
struct TestClip {
    static constexpr float tone_hertz = 500;

    std::vector<Color> colors{Color::red, Color::green, Color::blue};
    /// In which seconds the tone sounds, as a pattern that repeats; empty for no sound track.
    std::vector<bool> tone{true};
    Size size{64, 32};

    std::string mp4() const;
    /// By file name: the playlist, and a segment "part0.ts", "part1.ts", ... for each second.
    std::map<std::string, std::string> hls(const std::string& playlist) const;
    /// Into a file whose extension chooses the container; `options` go to ffmpeg.
    void write(const std::filesystem::path& file, const std::string& options = {}) const;
};

}  // namespace pellora
