#pragma once

#include <sys/types.h>

#include <filesystem>

#include "engine/host/command_line.h"
#include "engine/host/engine.h"
#include "samples/package_builder.h"

namespace pellora::bench {

inline const Size window_size{1280, 720};

/// Seconds since some fixed moment.
double wall_clock();
/// Seconds of processor time that this process, or only the calling thread, has used.
double process_cpu();
double thread_cpu();
double resident_megabytes();
/// The most that was resident since the last reset.
double peak_resident_megabytes();
void reset_peak_resident();
double median(std::vector<double> values);
std::string milliseconds(double seconds);

/// One line of the table.
void report(std::string_view work, const std::string& figure, const std::string& reference, std::string_view goal,
            bool reached);

/// Another program, ended with this object.
class Process {
public:
    explicit Process(const std::vector<std::string>& command);
    Process(const Process&) = delete;
    ~Process();

    /// Waits for it to end by itself, and returns the processor time that it used.
    double wait();

private:
    pid_t id_ = 0;
};

/// An X server whose picture can be read. Programs started from now on open their windows on it.
class Display {
public:
    Display();
    bool shows_the_harbour() const;

private:
    std::optional<Process> server_;
};

/// A folder for this run's files.
const std::filesystem::path& scratch();
/// The sample tour's harbour as a JPEG of that width.
std::string panorama_jpeg(int width);
/// An H.264 clip at 30 frames a second in which the harbour turns.
std::filesystem::path make_clip(int width, int seconds);
/// A small clip that turns white and sounds a tone in every other second.
std::filesystem::path make_flashing_clip(int seconds);
PackageBuilder& add_picture_scene(PackageBuilder& project, const std::string& id, const std::string& jpeg);
/// `fields` adds to or replaces the keys of the scene's record.
PackageBuilder& add_video_scene(PackageBuilder& project, const std::string& id, const std::filesystem::path& clip,
                                Json fields = Json::object());

/// The player within this process, in real time and in a window, showing its first scene.
class Player {
public:
    explicit Player(const PackageBuilder& project, const SettingList& settings = {});

    /// Returns how long each frame took to come.
    std::vector<double> run_until(const std::function<bool()>& is_done);
    std::vector<double> run_for(double seconds);
    /// Until the scene's picture and markers are there.
    std::vector<double> settle();
    void press_first_marker();

private:
    std::unique_ptr<Engine> engine_;
};

/// The benchmarks that have files of their own.
void download(const Display& display);
void text(const Display& display);
void subtitle(const Display& display);
void picture_copy(const Display& display);

}  // namespace pellora::bench
