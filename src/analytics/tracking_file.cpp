#include "analytics/tracking_file.h"

#include <algorithm>
#include <mutex>

#include "core/core.h"
#include "core/files/file_io_local.h"
#include "engine/base/tasks.h"

namespace pellora::tracking_file {
namespace {

struct Line {
    files::Path path;
    std::string text;
};

// The main thread takes only the first lock, so it never waits for the disk.
std::mutex pending_mutex, file_mutex;
std::vector<Line> pending;

files::Path current_path() {
    std::string name = concat("log_", Core::get_instance().latest_project_hash(), ".txt");
    std::ranges::replace_if(
        name, [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
    return files::Path(file_io_local::get_instance().get_sdcard_logs_path()) / name;
}

std::vector<Line> take_pending() {
    const std::lock_guard lock(pending_mutex);
    return std::exchange(pending, {});
}

void write_pending() {
    const std::lock_guard lock(file_mutex);
    static bool failing = false;  // said once, not for each record
    for (const Line& line : take_pending()) {
        const Result<> written = files::append(line.path, line.text + '\n');
        if (!written && !failing) log::warning("The end-user log is not kept: ", written.error());
        failing = !written;
    }
}

}  // namespace

void append(std::string record) {
    Line line{current_path(), std::move(record)};
    {
        const std::lock_guard lock(pending_mutex);
        pending.push_back(std::move(line));
    }
    tasks::run(write_pending);
}

}  // namespace pellora::tracking_file
