/*
 * Gives the benchmarks their clocks and memory readings, their test media, an X server to draw on
 * and a player to time. The media come from ffmpeg, run through Process, and stay in the scratch
 * folder, where later calls find them again. A Display sets DISPLAY for this process, so it has to
 * be made before the Player whose window it should hold. A Player writes its package, starts the
 * engine and waits for the first scene; its run methods then turn the moments of the frames into
 * gaps.
 */
#include "bench/tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "core/startup/launch.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "model/records/base_3d.h"
#include "player/cinema/cinema.h"
#include "player/scene/media.h"

namespace pellora::bench {
namespace {

double read_clock(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// Turns a failed Result into an exception, so that a call can stand inside an expression. The
// value is moved out of the parameter, and for a Result<void> there is nothing to return.
template <class T>
T required(Result<T> result) {
    if (!result) throw std::runtime_error(result.error());
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

std::filesystem::path harbour() {
    return host::program_folder() / "samples/tour/files/nofilter/harbour_panorama.jpg";
}

}  // namespace

double wall_clock() {
    return read_clock(CLOCK_MONOTONIC);
}

double process_cpu() {
    return read_clock(CLOCK_PROCESS_CPUTIME_ID);
}

// Each thread has its own clock, so both readings of a difference must be taken on the same
// thread.
double thread_cpu() {
    return read_clock(CLOCK_THREAD_CPUTIME_ID);
}

double resident_megabytes() {
    double pages = 0;
    // The second number is the resident size in pages. The first is read into the same variable
    // and overwritten.
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * getpagesize() / 1e6;
}

double peak_resident_megabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The line counts units of 1024 bytes, and stod skips the blanks before the number: 50000
        // gives 51.2 megabytes.
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(std::string_view("VmHWM:").size())) * 1024 / 1e6;
    }
    return 0;
}

void reset_peak_resident() {
    // Sets the peak to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    // For an even count this is the upper of the middle two: 4, 1, 3, 2 gives 3. An empty list
    // makes at() throw.
    return values.at(values.size() / 2);
}

std::string milliseconds(double seconds) {
    return format_fixed(seconds * 1000, seconds < 0.01 ? 2 : 0) + " ms";
}

void report(std::string_view work, const std::string& figure, const std::string& reference, std::string_view goal,
            bool reached) {
    std::puts(concat("| ", work, " | ", figure, " | ", reference, " | ", goal, " | ", reached ? "yes" : "**no**", " |")
                  .c_str());
    // Shows the row at once, even when the output goes to a pipe or a later benchmark ends the
    // program.
    std::fflush(stdout);
}

// `command` needs at least the program's name, which is looked up in PATH. The child gets this
// process's environment and the descriptors that are not close-on-exec, which is how Display hands
// over its pipe.
Process::Process(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t silence;
    posix_spawn_file_actions_init(&silence);
    for (const int stream : {0, 1, 2}) posix_spawn_file_actions_addopen(&silence, stream, "/dev/null", O_RDWR, 0);
    const int error = posix_spawnp(&id_, arguments[0], &silence, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&silence);
    if (error) throw std::runtime_error("cannot start " + command[0]);
}

Process::~Process() {
    // wait() leaves 0 in id_, so a program that was already waited for gets no signal. Otherwise
    // waitpid collects the ended child, so that no zombie stays.
    if (id_ && kill(id_, SIGTERM) == 0) waitpid(id_, nullptr, 0);
}

double Process::wait() {
    rusage usage{};
    int status = 0;
    // The id is cleared before the status is checked, so that the destructor has nothing left to
    // do even if the next line throws.
    wait4(std::exchange(id_, 0), &status, 0, &usage);
    if (status != 0) throw std::runtime_error("a program that the benchmark runs has failed");
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

Display::Display() {
    // The server picks a free number and writes it into the pipe once it is ready.
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", concat(ends[1]), "-noreset", "-nocursor", "-fbdir",
                                             scratch(), "-screen", "0",
                                             concat(window_size.x, "x", window_size.y, "x24")});
    // Only the server may hold the write end from here on. With this copy open, the read below
    // would never see the end of the pipe if the server quit without writing.
    close(ends[1]);
    std::string number;
    for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) number += digit;
    close(ends[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
}

bool Display::shows_the_harbour() const {
    // The file ends with the pixels, four bytes each. This is the harbour's sky, which no start-up screen is as blue
    // as.
    constexpr int least_blue = 180;
    std::ifstream screen(scratch() / "Xvfb_screen0", std::ios::binary);
    // Seeks back from the end to the middle of row 60: 1280 * 660 - 640 = 844160 pixels, or
    // 3376640 bytes.
    screen.seekg(-4 * (window_size.x * (window_size.y - 60) - window_size.x / 2), std::ios::end);
    // The first byte of the pixel is its blue. If the file cannot be read, get() returns -1 and
    // the answer is false.
    return screen.get() > least_blue;
}

const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = host::program_folder() / "bench-files";
    std::filesystem::create_directories(folder);
    return folder;
}

std::string panorama_jpeg(int width) {
    const auto file = scratch() / concat("panorama-", width, ".jpg");
    if (!files::is_file(file)) {
        Process({"ffmpeg", "-i", harbour(), "-vf", concat("scale=", width, ":-1,noise=alls=6"), "-q:v", "2", file})
            .wait();
    }
    return required(files::read(file));
}

// The one picture is looped endlessly and cut by -t, and each frame scrolls it by 0.0007 of its
// width, about 1.4 pixels at 2048. An existing file of the same width and length is reused, so a
// changed command takes effect only once that file is deleted.
std::filesystem::path make_clip(int width, int seconds) {
    const auto file = scratch() / concat("clip-", width, "-", seconds, ".mp4");
    if (!files::is_file(file)) {
        // About 5 megabits a second for each megapixel, as cameras record it.
        Process({"ffmpeg",
                 "-r",
                 "30",
                 "-i",
                 harbour(),
                 "-f",
                 "lavfi",
                 "-i",
                 "sine=440",
                 "-t",
                 concat(seconds),
                 "-vf",
                 concat("scale=", width, ":-1,format=yuv420p,loop=-1:1,scroll=h=0.0007,noise=alls=8:allf=t"),
                 "-c:v",
                 "libx264",
                 "-preset",
                 "veryfast",
                 "-b:v",
                 concat(width * width / 2 * 5),
                 "-c:a",
                 "aac",
                 file})
            .wait();
    }
    return file;
}

// Picture and sound test the same floor(t) mod 2, so they switch together: second 0 is black and
// silent, second 1 white with the tone.
std::filesystem::path make_flashing_clip(int seconds) {
    const auto file = scratch() / concat("flashing-", seconds, ".mp4");
    if (!files::is_file(file)) {
        Process({"ffmpeg", "-f", "lavfi", "-i",
                 concat("color=black:s=64x32:r=30:d=", seconds, ",geq=lum='if(mod(floor(T),2),235,16)':cb=128:cr=128"),
                 "-f", "lavfi", "-i",
                 concat("aevalsrc='if(mod(floor(t),2),0.4*sin(2*PI*440*t),0)':s=48000:d=", seconds), "-c:v", "libx264",
                 "-pix_fmt", "yuv420p", "-c:a", "aac", file})
            .wait();
    }
    return file;
}

PackageBuilder& add_picture_scene(PackageBuilder& project, const std::string& id, const std::string& jpeg) {
    return project.file(id + "_file", "image", ".jpg", jpeg)
        .add("medias", {{"_id", id}, {"label", id}, {"file", id + "_file"}});
}

PackageBuilder& add_video_scene(PackageBuilder& project, const std::string& id, const std::filesystem::path& clip,
                                Json fields) {
    Json scene{{"_id", id}, {"label", id}, {"element", "video"}, {"file", id + "_file"}};
    // Comes after the defaults, so that a key in `fields` wins over them.
    scene.update(fields);
    return project.file(id + "_file", "video", ".mp4", required(files::read(clip))).add("medias", std::move(scene));
}

Player::Player(const PackageBuilder& project, const SettingList& settings) {
    const auto package = scratch() / "package", data = scratch() / "data";
    // Starts from empty folders, so that nothing an earlier player saved can change this run.
    for (const auto& folder : {package, data}) std::filesystem::remove_all(folder);
    project.write_package(package);
    required(launch::configure(package, settings));
    engine_ =
        required(Engine::start({.title = "Benchmark", .window_size = window_size, .package = package, .data = data}));
    launch::begin();
    // The gaps are dropped here, which keeps start-up out of what the caller measures.
    settle();
}

std::vector<double> Player::run_until(const std::function<bool()>& is_done) {
    constexpr double patience = 120;
    std::vector<double> times;
    engine_->run([&] {
        times.push_back(wall_clock());
        // Checked before is_done, so a run_for of more than 120 seconds ends here with an
        // exception.
        if (times.back() - times.front() > patience) throw std::runtime_error("the player is stuck");
        // At least two frames are needed for one gap, so the first never ends the run. Frames at
        // 0, 16 and 33 ms give gaps of 16 and 17.
        return times.size() > 1 && is_done();
    });
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

std::vector<double> Player::run_for(double seconds) {
    return run_until([end = wall_clock() + seconds] { return wall_clock() >= end; });
}

std::vector<double> Player::settle() {
    return run_until([] {
        // Both pointers are read anew at each frame, as they may still be null while the player
        // starts.
        const pellora_cinema* cinema = pellora_cinema::active;
        const PelloraMedia* scene = PelloraMedia::active_media;
        return cinema && scene && cinema->media_load_complated && !scene->in_marker_creation;
    });
}

void Player::press_first_marker() {
    // Needs an active scene, which settle() waits for; at() throws if the scene has no markers.
    PelloraMedia::active_media->markers().at(0)->on_press();
}

}  // namespace pellora::bench
