// Whether a video scene stays responsive while it shows a cue as long as a hostile subtitle file makes it: one line
// of override codes, tags and character references, without a line break.

#include "bench/tools.h"
#include "core/core.h"
#include "engine/base/strings.h"

namespace pellora::bench {

void subtitle(const Display&) {
    constexpr std::size_t cue_length = 100'000;
    constexpr double measured = 5, goal = 0.05;
    std::string cue;
    while (cue.size() < cue_length)
        cue += R"({\an8}{\i1}Over the sea{\i0} <b>and</b> &amp; <font color="#ff0">home</font> )";
    cue.resize(cue_length);
    PackageBuilder project;
    project.file("film_subtitles", "text", ".srt", concat("1\n00:00:01,000 --> 00:10:00,000\n", cue, "\n\n"));
    Player player(add_video_scene(project, "film", make_clip(1920, 10), {{"subtitle_file", "film_subtitles"}}));

    // From the frame before the cue shows, so that the one that lays it out counts too.
    const std::string& shown = Core::get_instance().subtitle_text;
    std::optional<double> end;
    int frames_before = 0;
    std::vector<double> frames = player.run_until([&] {
        if (!end && !shown.empty()) end = wall_clock() + measured;
        if (!end) ++frames_before;
        return end && wall_clock() >= *end;
    });
    frames.erase(frames.begin(), frames.begin() + std::max(0, frames_before - 1));
    if (shown.empty()) throw std::runtime_error("the cue did not show");
    report("longest frame while a 100,000-character cue shows", milliseconds(std::ranges::max(frames)),
           concat("median: ", milliseconds(median(frames))), "at most 50 ms", std::ranges::max(frames) <= goal);
}

}  // namespace pellora::bench
