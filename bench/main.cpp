// Measures what a viewer waits for, each figure beside a reference from the same run. See scripts/bench.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>
// After <cstdio>, which it needs.
#include <jpeglib.h>

#include "bench/tools.h"
#include "engine/audio/audio.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/video/video_player.h"
#include "model/branding_id.h"
#include "model/data_manager.h"
#include "player/cinema/cinema.h"

namespace pellora::bench {
namespace {

// The runs follow one another in order, so a measure may build on the state the last one left, as
// the one in link does. An odd number of runs has a true middle value.
double median_of(int runs, const std::function<double()>& measure) {
    std::vector<double> values;
    for (int i = 0; i < runs; ++i) values.push_back(measure());
    return median(values);
}

// With thread_cpu as the clock, time spent asleep or in other threads doesn't count.
double time_of(const std::function<void()>& work, double (*clock)() = wall_clock) {
    const double start = clock();
    work();
    return clock() - start;
}

// It starts with a space so that it can follow a figure directly: 1.5 gives " (1.50x)".
std::string times(double ratio) {
    return " (" + format_fixed(ratio, 2) + "x)";
}

void start_up(const Display& display) {
    PackageBuilder project;
    add_picture_scene(project, "harbour", panorama_jpeg(4096)).write_package(scratch() / "package");
    // Looks at the display about once a millisecond, which is also how finely the start can be
    // timed. A program that never shows its picture ends the benchmark after 30 seconds instead of
    // hanging it.
    const auto wait_until = [&](bool shown) {
        const double start = wall_clock();
        while (display.shows_the_harbour() != shown) {
            if (wall_clock() - start > 30) throw std::runtime_error("the picture did not come or go");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    const auto time_to_picture = [&](const std::vector<std::string>& command) {
        return median_of(7, [&] {
            // The picture of the run before must be gone first, or the timed wait would end at
            // once on the old one.
            wait_until(false);
            // Declared outside the timed work, so that tearing the process down is not part of the
            // figure.
            std::optional<Process> program;
            return time_of([&] { program.emplace(command), wait_until(true); });
        });
    };
    const double ours = time_to_picture(
        {host::program_folder() / "pellora", "--package", scratch() / "package", "--data", scratch() / "data"});
    // The filter turns the panorama into a flat 16:9 view: tan(45.75°) / tan(30°) is about 1.78.
    // User settings are left out, and the endless duration keeps mpv from closing the still
    // picture before it is seen.
    const double theirs =
        time_to_picture({"mpv", "--no-config", "--geometry=1280x720+0+0", "--image-display-duration=inf",
                         "--vf=v360=e:flat:w=1280:h=720:h_fov=91.5:v_fov=60", scratch() / "panorama-4096.jpg"});
    report("start to first picture (4096x2048)", milliseconds(ours), "mpv: " + milliseconds(theirs), "no slower",
           ours <= theirs);
}

void decode_bare(const std::string& jpeg) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // This has to come before jpeg_create_decompress, which already reports its errors through
    // info.err. The standard handler exits the process on a fatal error, so no return value is
    // checked below.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // The output size is known only after jpeg_start_decompress. At three bytes a pixel, a picture
    // 8192 wide has rows of 24,576 bytes, and 4096 of them take about 100 MB.
    const std::size_t stride = std::size_t{3} * info.output_width;
    // Left unfilled, because clearing 100 MB first would be counted as decoding time.
    const auto pixels = std::make_unique_for_overwrite<unsigned char[]>(stride * info.output_height);
    // jpeg_read_scanlines moves output_scanline on itself, so the loop needs no counter of its
    // own.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[stride * info.output_scanline];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_destroy_decompress(&info);
}

void link(const Display&) {
    const std::string jpeg = panorama_jpeg(8192);
    const double bare = median_of(7, [&] { return time_of([&] { decode_bare(jpeg); }); });
    // The first link leads to a size of picture that has not been shown before.
    PackageBuilder project;
    // Each scene has a single link, so pressing the first marker goes from start to a, then back
    // and forth between a and b. Every one of the seven timed presses thus leads to an 8192-wide
    // picture.
    add_picture_scene(project, "start", panorama_jpeg(4096)).link("start_to_a", "start", "a");
    add_picture_scene(project, "a", jpeg).link("to_b", "a", "b");
    add_picture_scene(project, "b", jpeg).link("to_a", "b", "a");

    Player player(project);
    double longest = 0;
    const double ours = median_of(7, [&] {
        // A second of ordinary frames between links, outside the timing, lets the scene come to
        // rest.
        player.run_for(1);
        return time_of([&] {
            const double press = time_of([&] { player.press_first_marker(); });
            std::vector<double> frames = player.run_until([] { return pellora_cinema::active->media_load_complated; });
            // The press runs before the first of these frames and holds it up, so its time is
            // added there: a 5 ms press and a 12 ms frame count as 17 ms.
            frames.front() += press;
            // Kept over all seven links, while the time above is a median: one slow frame anywhere
            // is enough to miss the goal.
            longest = std::max(longest, std::ranges::max(frames));
        });
    });
    report("link to next picture (8192x4096)", milliseconds(ours) + times(ours / bare),
           "libjpeg-turbo: " + milliseconds(bare), "at most 1.5x", ours <= 1.5 * bare);
    report("longest frame meanwhile", milliseconds(longest), "", "at most 50 ms", longest <= 0.05);
}

void video(const Display&) {
    constexpr int length = 12, measured = 10, compared = 10, sampled = 2;
    const auto clip = make_clip(3840, length);
    // Dividing by the clip's length in seconds gives a cost per second of film, the same scale as
    // the player's own figure below.
    const double bare = Process({"ffmpeg", "-i", clip, "-f", "null", "-"}).wait() / length;
    PackageBuilder project;
    Player player(add_video_scene(project, "film", clip));
    player.run_for(1);

    const VideoPlayer& film = *pellora_cinema::active->active_media_player;
    // The counter runs on from the start of playback, so only the difference belongs to the
    // measured seconds.
    const int dropped_before = film.dropped_frames();
    const double before = process_cpu();
    const std::vector<double> frames = player.run_for(measured);
    const double ours = (process_cpu() - before) / measured;
    const int dropped = film.dropped_frames() - dropped_before;
    // The clip loops. Memory rises by a few pictures around each start, so peaks are compared.
    double earlier = 0, later = 0;
    // Samples are taken every 2 seconds: the five that start at 0 to 8 go to the earlier peak, the
    // five at 10 to 18 to the later one. Each half lasts 10 seconds of a 12-second clip.
    for (int second = 0; second < 2 * compared; second += sampled) {
        player.run_for(sampled);
        double& peak = second < compared ? earlier : later;
        peak = std::max(peak, resident_megabytes());
    }
    report("CPU to play 3840x1920 H.264, 30 fps", format_fixed(ours, 2) + " cores" + times(ours / bare),
           "FFmpeg: " + format_fixed(bare, 2) + " cores", "at most 2x", ours <= 2 * bare);
    // A frame that comes later than a picture lasts lets one picture go unseen.
    report("frames dropped in 10 s", concat(dropped), concat("longest frame: ", milliseconds(std::ranges::max(frames))),
           "none", dropped == 0);
    report("memory while it plays", concat("at most ", format_fixed(later, 0), " MB in the last 10 s"),
           concat("in the 10 s before: ", format_fixed(earlier, 0), " MB"), "does not grow", later <= 1.05 * earlier);
}

/// How far apart sound and picture change, in real time: each frame's share of the mix is the sound of the time since
/// the frame before, to the sample, and its picture is seen from the end of that time on.
void sync(const Display&) {
    constexpr int seconds = 61;
    constexpr float heard = 0.05f;
    // The tone's waves cross silence between its loud samples, but never for this long.
    constexpr std::ptrdiff_t quiet_samples = 2 * audio::sample_rate / 500;
    PackageBuilder project;
    Player player(add_video_scene(project, "flashing", make_flashing_clip(seconds)));
    const VideoPlayer& film = *pellora_cinema::active->active_media_player;

    // These carry over from one mix to the next, since a tone or a flash lasts longer than a
    // frame. lit is empty until the first picture, which therefore counts as no change.
    bool sounds = false;
    std::optional<bool> lit;
    std::vector<double> sound_changes, picture_changes;
    audio::set_monitor([&](std::span<const float> mix) {
        const double end = wall_clock();
        const auto time_of_sample = [&](std::ptrdiff_t i) {
            // The last value of the mix is taken to end now, and earlier ones are counted back
            // from it. Halving turns values into sample times: with 1,600 values at 48,000 Hz, the
            // first lies 800 samples, or 16.7 ms, before the end.
            return end - static_cast<double>(std::ssize(mix) - i) / 2 / audio::sample_rate;
        };
        const auto is_loud = [](float sample) { return std::abs(sample) > heard; };
        if (!sounds) {
            const auto first = std::ranges::find_if(mix, is_loud);
            // While it is silent, the first loud value marks the start of the tone. One mix yields
            // at most one change, as the other branch waits for the next call.
            if (first != mix.end()) sound_changes.push_back(time_of_sample(first - mix.begin())), sounds = true;
        } else if (const auto after_last = std::ranges::find_if(mix.rbegin(), mix.rend(), is_loud) - mix.rbegin();
                   after_last > quiet_samples) {
            sound_changes.push_back(time_of_sample(std::ssize(mix) - after_last)), sounds = false;
        }
        if (film.texture()) {
            const bool is_lit = film.texture()->read_pixels().pixel(32, 16).r > 0.5f;
            if (lit && *lit != is_lit) picture_changes.push_back(end);
            lit = is_lit;
        }
    });
    // current_time is in milliseconds, so this stops at 60,500, half a second before the clip's
    // end.
    player.run_until([&] { return film.current_time() >= (seconds - 0.5) * 1000; });
    // The monitor refers to local variables of this function, so it must be gone before they are.
    audio::set_monitor({});

    constexpr double unrelated = 0.5;
    double most_apart = 0;
    int heard_changes = 0;
    // Each change of the picture is matched with the sound change nearest in time. One with none
    // within half a second counts as seen but not heard.
    for (const double change : picture_changes) {
        const auto distance = [&](double time) { return std::abs(time - change); };
        const auto nearest = std::ranges::min_element(sound_changes, {}, distance);
        if (nearest == sound_changes.end() || distance(*nearest) > unrelated) continue;
        ++heard_changes;
        most_apart = std::max(most_apart, distance(*nearest));
    }
    // Every change seen must also be heard, and there must be at least 59 of them. Without that
    // minimum, a clip that never flashed would pass with a distance of zero.
    report("sound and picture apart over a minute", milliseconds(most_apart),
           concat(picture_changes.size(), " changes seen, ", heard_changes, " heard"), "at most 50 ms",
           heard_changes == std::ssize(picture_changes) && picture_changes.size() >= seconds - 2 && most_apart <= 0.05);
}

PackageBuilder scene_with_links() {
    PackageBuilder project;
    add_picture_scene(project, "harbour", panorama_jpeg(4096));
    // The links stand 12.5 apart, from 6 to 93.5, and all lead back to the scene they are in.
    for (int i = 0; i < 8; ++i)
        project.link(concat("link", i), "harbour", "harbour", {12.5f * static_cast<float>(i) + 6, 48});
    return project;
}

void still(const Display&) {
    constexpr double measured = 5;
    Player player(scene_with_links());
    // The work of loading and first drawing the scene falls into these two seconds and stays out
    // of the figure.
    player.run_for(2);
    const double before = process_cpu();
    player.run_for(measured);
    const double percent = (process_cpu() - before) / measured * 100;
    report("a still view", format_fixed(percent, 1) + " %", "one core", "at most 5 %", percent <= 5);
}

void stereo(const Display&) {
    PackageBuilder project = scene_with_links();
    Player player(project.setting(branding_id::enable_distortion_by_default, true), {{"motion_sensors", "mouse"}});
    // The key is never released, so the head turns through the whole measurement. The benchmark
    // has its process to itself, so nothing after it is affected.
    input::inject(input::KeyEvent{Key::Right, true});
    player.run_for(2);
    const std::int64_t before = screen::frames_drawn();
    const double cpu_before = process_cpu();
    // The time that really passed is used, as run_for may take a little longer than asked.
    const double seconds = time_of([&] { player.run_for(8); });
    const auto frames = static_cast<double>(screen::frames_drawn() - before);
    const double rate = frames / seconds;
    // What each frame costs, the software renderer's threads included, says how many cores 60 fps would take.
    const double cores = (process_cpu() - cpu_before) / frames * 60;
    report("stereo with distortion, head turning",
           format_fixed(rate, 1) + " fps, " + format_fixed(cores, 1) + " cores for 60", "60 fps", "held", rate >= 59.5);
}

/// The main thread's milliseconds of work for each frame, as the head keeps turning.
double frame_while_turning(Player& player) {
    input::inject(input::KeyEvent{Key::Right, true});
    player.run_for(1);
    const std::int64_t before = screen::frames_drawn();
    const double start = thread_cpu();
    player.run_for(5);
    const double seconds = thread_cpu() - start;
    input::inject(input::KeyEvent{Key::Right, false});
    return seconds / static_cast<double>(screen::frames_drawn() - before) * 1000;
}

void store(const Display&) {
    PackageBuilder project;
    project.scene("store", Color::red)
        .scene("hall", Color::green)
        .link("out", "store", "hall")
        .link("in", "hall", "store");
    Player player(project, {{"motion_sensors", "mouse"}});
    // This leads from the store to the hall, whose plain picture is the reference. It is measured
    // before the records are loaded.
    player.press_first_marker(), player.settle();
    const double hall = frame_while_turning(player);
    // Its records give the first scene a store of 1,870 products in place of its picture.
    DataManager::get_instance().init_placeholder_data();
    // Only entering the store again, after the records are there, brings up the products. The
    // three seconds let the layout be built before frames are measured.
    player.press_first_marker(), player.run_for(3);
    const double store = frame_while_turning(player);
    constexpr double interactive_ms = 1000.0 / 30;
    report("a frame of the store layout, head turning", format_fixed(store, 1) + " ms",
           "a picture: " + format_fixed(hall, 1) + " ms", "at most 33 ms", store <= interactive_ms);
}

// Both are processor seconds: load for reading the whole bundle once, frame for drawing one frame.
struct ProjectCosts {
    double load, frame;
};

ProjectCosts costs_of_project(int scenes) {
    constexpr int markers_per_scene = 20;
    PackageBuilder project;
    for (int i = 0; i < scenes; ++i) {
        const std::string scene = concat("scene", i);
        project.scene(scene, Color::blue);
        // The step of two makes ten passes, each adding one link and one hotspot, which gives the
        // 20 markers.
        for (int m = 0; m < markers_per_scene; m += 2) {
            const Vec2 place(5 * m, 50);
            // The targets wrap round at the last scene: of 100 scenes, number 95 with m = 10 leads
            // to 106 % 100 = 6. The offsets run from 1 to 19, so with more than 19 scenes none
            // leads to itself.
            project.link(concat(scene, "_link", m), scene, concat("scene", (i + m + 1) % scenes), place);
            project.marker("hotspots", concat(scene, "_hotspot", m), scene, place + Vec2(5, 0), {{"text", "Hello"}});
        }
    }
    Player player(project);
    player.run_for(1);
    const double before = thread_cpu();
    const auto frames = static_cast<double>(player.run_for(3).size());
    const double frame = (thread_cpu() - before) / frames;
    // A load runs on this thread alone, and its processor time does not depend on what else the machine does.
    const std::string text = project.bundle.dump();
    // The same text is loaded repeatedly into the one DataManager. This comes after the frames
    // have been measured, so the reloading can't disturb them.
    const auto load = [&] { DataManager::get_instance().init_customizes_with_bundle(text); };
    return {median_of(7, [&] { return time_of(load, thread_cpu); }), frame};
}

void bundle(const Display&) {
    const ProjectCosts small = costs_of_project(100), large = costs_of_project(1000);
    // Ten times the scenes should take about ten times as long, and 12 leaves room for chance. A
    // load that grew with the square would take about 100 times as long.
    report("loading 1,000 scenes and 20,000 markers",
           milliseconds(large.load) + " CPU" + times(large.load / small.load),
           "a tenth: " + milliseconds(small.load) + " CPU", "at most 12x", large.load <= 12 * small.load);
    // A frame should cost the same however many scenes the project has. The allowance is a
    // quarter: 2 ms in the small project permits 2.5 ms in the large one.
    constexpr double noise = 1.25;
    report("a frame in that project", milliseconds(large.frame) + " CPU",
           "a tenth: " + milliseconds(small.frame) + " CPU", "does not grow", large.frame <= noise * small.frame);
}

void memory(const Display&) {
    PackageBuilder project;
    // The two scenes link only to each other, so each press swaps a picture for a film or back,
    // and both kinds are loaded and let go in turn.
    add_picture_scene(project, "picture", panorama_jpeg(4096)).link("to_film", "picture", "film");
    add_video_scene(project, "film", make_clip(1920, 2)).link("to_picture", "film", "picture");
    Player player(project);
    const auto megabytes_after = [&](int changes) {
        for (int i = 0; i < changes; ++i) player.press_first_marker(), player.settle();
        player.run_for(1);
        return resident_megabytes();
    };
    // The first 20 changes fill whatever is kept on purpose. The next 480 bring the total to 500,
    // and from then on only memory that is not given back would show.
    const double early = megabytes_after(20), late = megabytes_after(480);
    report("memory after 500 scene changes", format_fixed(late, 0) + " MB" + times(late / early),
           "after 20: " + format_fixed(early, 0) + " MB", "within 5 %", late <= 1.05 * early);
}

// The names are what the command line accepts, and the benchmarks run in this order whatever the
// order of the arguments.
constexpr std::pair<std::string_view, void (*)(const Display&)> benchmarks[] = {
    {"start", start_up}, {"link", link},         {"video", video},       {"sync", sync},         {"still", still},
    {"stereo", stereo},  {"bundle", bundle},     {"memory", memory},     {"download", download}, {"store", store},
    {"text", text},      {"subtitle", subtitle}, {"copy", picture_copy},
};

/// In a process of its own, so that none inherits another's memory.
bool run_apart(void (*benchmark)(const Display&), const Display& display) {
    // Text still in the buffer would be copied into the child and could then be printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // Only errors are passed on, and to stderr, so that the table on stdout is not broken up
        // by log lines.
        log::redirect([](log::Level level, const std::string& line) {
            if (level == log::Level::Error) std::fprintf(stderr, "%s\n", line.c_str());
        });
        // An exception is not caught here: it ends the child with a status other than zero, and
        // the parent goes on to the next benchmark.
        benchmark(display);
        // Leaves without running destructors of static objects or exit handlers, which the child
        // has inherited from the parent.
        std::_Exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace
}  // namespace pellora::bench

int main(int argc, char** argv) {
    using namespace pellora::bench;
    const std::vector<std::string_view> chosen(argv + 1, argv + argc);
    // Made once, before any fork, so that all the benchmarks share the one display.
    const Display display;
    std::puts("| work | measured | reference | goal | reached |\n|---|---|---|---|---|");
    bool all_ran = true;
    for (const auto& [name, benchmark] : benchmarks) {
        // &= evaluates run_apart even when an earlier benchmark has failed, so one failure doesn't
        // keep the rest from running.
        if (chosen.empty() || std::ranges::find(chosen, name) != chosen.end()) all_ran &= run_apart(benchmark, display);
    }
    return all_ran ? 0 : 1;
}
