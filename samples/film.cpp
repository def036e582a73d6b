/*
 * Pipes raw frames of one loop into ffmpeg, which repeats them, adds the sound and writes a
 * temporary file that is read back and deleted. Errors come back in the Result.
 */
#include "samples/film.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/base/files.h"

namespace pellora::samples {

Result<std::string> encode_film(Size size, int loop_seconds, int seconds,
                                const std::function<Bitmap(float)>& frame_at) {
    constexpr int frames_per_second = 15;
    const int frames = loop_seconds * frames_per_second;
    // The process id keeps runs in the same working directory apart.
    const std::string file = concat("film-", getpid(), ".mp4");
    const std::string pictures =
        concat("-f rawvideo -pix_fmt rgba -s ", size.x, "x", size.y, " -r ", frames_per_second, " -i -");
    const std::string surf =
        concat("-f lavfi -i anoisesrc=color=brown:amplitude=0.25:seed=1:duration=", seconds, ",tremolo=f=0.25:d=0.7");
    const std::string command =
        concat("ffmpeg -v error -y ", pictures, " ", surf, " -vf vflip,loop=-1:", frames, " -t ", seconds,
               " -c:v libx264 -preset veryfast -crf 20 -g 15 -pix_fmt yuv420p -colorspace smpte170m"
               " -c:a aac -movflags +faststart ",
               file);

    // Without this, writing to an ffmpeg that has quit would kill the process. Now fwrite fails
    // and the loop stops at ferror.
    std::signal(SIGPIPE, SIG_IGN);
    FILE* encoder = popen(command.c_str(), "w");
    if (!encoder) return Error{"cannot start ffmpeg"};
    for (int i = 0; i < frames && !std::ferror(encoder); ++i) {
        // Four seconds make 60 frames, from 0 to 59/60. Leaving out 1 avoids a doubled frame where
        // the loop joins.
        const Bitmap frame = frame_at(static_cast<float>(i) / static_cast<float>(frames));
        std::fwrite(frame.row(0), frame.row_bytes(), frame.height(), encoder);
    }
    auto bytes = pclose(encoder) == 0 ? files::read(file) : Error{"ffmpeg could not encode the film"};
    std::remove(file.c_str());
    return bytes;
}

}  // namespace pellora::samples
