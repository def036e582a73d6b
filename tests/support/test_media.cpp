/*
 * Makes small sound and video files for tests, with the engine's own synthesizer for the tones and
 * the ffmpeg program for the encoding. TestClip::write does the work: it puts raw frames and an
 * optional sound track into a temporary folder and has ffmpeg join them. The other two methods
 * call it with options for their container and read the results into memory before their own
 * folder is removed.
 */
#include "support/test_media.h"

#include "engine/audio/synth.h"
#include "engine/base/files.h"
#include "support/test_engine.h"

namespace pellora {

std::string tone_wav(float hertz, float seconds) {
    return Synth().tone(0, seconds, hertz).clip()->encode_wav();
}

bool run_ffmpeg(const std::string& arguments) {
    return std::system(("ffmpeg -nostdin -y -loglevel error " + arguments).c_str()) == 0;
}

void TestClip::write(const std::filesystem::path& file, const std::string& options) const {
    constexpr int frame_rate = 25;
    std::string pixels;
    Synth sound;
    for (std::size_t second = 0; second < colors.size(); ++second) {
        const glm::u8vec3 rgb(colors[second].vec4() * 255.0f);
        // A frame is a single pixel of three bytes, which ffmpeg scales up to `size`; three
        // colours make 3 * 25 * 3 = 225 bytes.
        for (int frame = 0; frame < frame_rate; ++frame) pixels.append(reinterpret_cast<const char*>(&rgb), 3);
        // The pattern {true, false} over three seconds sounds in the first and the third. A silent
        // second still gets a tone, of gain 0.
        if (!tone.empty()) sound.tone(static_cast<float>(second), 1, tone_hertz, tone[second % tone.size()] ? 0.4f : 0);
    }

    const TempFolder folder;
    std::string inputs =
        concat("-f rawvideo -pix_fmt rgb24 -s 1x1 -r ", frame_rate, " -i '", folder.write("pixels", pixels), "'");
    if (!tone.empty()) inputs += concat(" -i '", folder.write("sound.wav", sound.clip()->encode_wav()), "' -c:a aac");
    // A key frame every 25 frames, and none added at scene changes, puts one at the start of each
    // second. The pixel format halves the colour resolution both ways, so width and height must be
    // even.
    EXPECT_TRUE(run_ffmpeg(concat(inputs, " -s ", size.x, "x", size.y,
                                  " -c:v libx264 -pix_fmt yuv420p -colorspace smpte170m -g ", frame_rate,
                                  " -sc_threshold 0 ", options, " '", file, "'")));
}

std::string TestClip::mp4() const {
    const TempFolder folder;
    write(folder.path() / "clip.mp4", "-movflags +faststart");
    return *files::read(folder.path() / "clip.mp4");
}

std::map<std::string, std::string> TestClip::hls(const std::string& playlist) const {
    const TempFolder folder;
    // Segments can only be cut at key frames, so one second here relies on the key frame distance
    // that write sets.
    write(folder.path() / playlist,
          concat("-hls_time 1 -hls_playlist_type vod -hls_segment_filename '", folder.path() / "part%d.ts", "'"));
    std::map<std::string, std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        made[entry.path().filename()] = *files::read(entry.path());
    }
    return made;
}

}  // namespace pellora
