/*
 * Reads, replaces and extends files with POSIX calls, and returns failures as text that names the
 * path. To replace a file, AtomicWriter opens a temporary one beside it, append() fills that, and
 * commit() syncs and renames it. A failure stays in error_ and makes the later steps do nothing,
 * so write() need only look at the result of commit(). Temporary names carry the process id, by
 * which remove_leftovers() finds those whose writer has ended.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/base/strings.h"

namespace engine::files {
namespace {

// Reads errno, so call it before anything that may change it, such as close().
std::string last_error(const Path& path) {
    return concat(path, ": ", std::generic_category().message(errno));
}

constexpr std::string_view temporary_ending = ".partial";

/// Hidden, and unlike the final name, so that nothing that lists the folder takes it for the real file.
Path temporary_beside(const Path& path) {
    // Shared by all threads, so that two writers of one process never get the same name. The
    // second name of process 4321 is ".4321-2.partial".
    static std::atomic<int> counter;
    return path.parent_path() / concat(".", getpid(), "-", ++counter, temporary_ending);
}

/// Whether `name` is one of `temporary_beside` whose process has ended.
bool is_left_over(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(temporary_ending)) return false;
    // In ".4321-2.partial" the dash is at 5, so the 4 characters from 1 on are the id.
    const auto writer = parse_int(name.substr(1, name.find('-') - 1));
    // Signal 0 only asks whether the process exists. ESRCH means that it does not, while a lack of
    // permission means that it does. Ids of 0 and below would address process groups.
    return writer && *writer > 0 && *writer != getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH;
}

}  // namespace

Result<std::string> read(const Path& path) {
    // O_NONBLOCK keeps the opening of a pipe without a writer from hanging; the check below then
    // turns it down.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return Error{last_error(path)};

    struct stat status {};
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    std::string bytes(regular ? status.st_size : 0, '\0');
    std::size_t filled = 0;
    ssize_t count = 0;
    while (filled < bytes.size() && (count = ::read(descriptor, &bytes[filled], bytes.size() - filled)) > 0) {
        filled += count;
    }
    const std::string error = !regular ? concat(path, ": not a file") : count < 0 ? last_error(path) : "";
    ::close(descriptor);
    if (!error.empty()) return Error{error};
    // The file may have shrunk since it was measured, so only what was read is kept.
    bytes.resize(filled);
    return bytes;
}

Result<> write(const Path& path, std::string_view bytes, Access access) {
    AtomicWriter writer(path, access);
    writer.append(bytes);
    return writer.commit();
}

Result<> append(const Path& path, std::string_view bytes) {
    std::error_code ignored;  // opening fails too, with the better message
    std::filesystem::create_directories(path.parent_path(), ignored);
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (descriptor < 0) return Error{last_error(path)};

    struct stat status {};
    const bool measured = ::fstat(descriptor, &status) == 0;
    // Without the old size a part written could not be taken back, so then nothing is written.
    std::string error = measured ? "" : last_error(path);
    while (error.empty() && !bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) error = last_error(path);
        // A short write goes on with the rest, and an interrupted one counts as 0 bytes and is
        // tried again.
        bytes.remove_prefix(std::max<ssize_t>(count, 0));
    }
    // A torn record would spoil the next one too, so a part written is taken back.
    if (!error.empty() && measured) (void)::ftruncate(descriptor, status.st_size);
    ::close(descriptor);
    if (!error.empty()) return Error{error};
    return {};
}

AtomicWriter::AtomicWriter(Path path, Access access) : path_(std::move(path)), temporary_(temporary_beside(path_)) {
    std::error_code ignored;  // opening fails too, with the better message
    std::filesystem::create_directories(path_.parent_path(), ignored);
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    ::unlink(temporary_.c_str());
    // O_EXCL ensures that the file is new; the mode would be ignored for one that exists.
    descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor_ < 0) fail();
}

AtomicWriter::~AtomicWriter() {
    // The descriptor is negative after a commit or a failed opening, when there is nothing to
    // delete. After other failures it is still open, and the temporary file goes here.
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    ::unlink(temporary_.c_str());
}

bool AtomicWriter::append(std::string_view bytes) {
    while (error_.empty() && !bytes.empty()) {
        const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) return fail();
        bytes.remove_prefix(std::max<ssize_t>(count, 0));
    }
    return error_.empty();
}

Result<> AtomicWriter::commit() {
    // Synced before the rename, or a power cut could leave the final name on a file whose data
    // never reached the disk.
    if (error_.empty() && (::fsync(descriptor_) != 0 || ::rename(temporary_.c_str(), path_.c_str()) != 0)) fail();
    if (!error_.empty()) return Error{error_};
    ::close(std::exchange(descriptor_, -1));
    return {};
}

bool AtomicWriter::fail() {
    error_ = last_error(path_);
    return false;
}

void remove_leftovers(const Path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // An error of the walk itself ends it, so a missing folder is simply skipped. Errors of single
    // entries go to a separate code and do not.
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code ignored;  // a folder that cannot be written keeps them
        if (entry->is_regular_file(ignored) && is_left_over(entry->path().filename().native())) {
            fs::remove(entry->path(), ignored);
        }
    }
}

bool is_file(const Path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool is_folder(const Path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool is_inside(const Path& path, const Path& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    const Path relative = std::filesystem::relative(path, folder, error);
    // Seen from /a, /a/b/c is "b/c" and inside, /a itself is ".", and /x is "../x". Comparing the
    // whole first part lets a name such as "..b" count as inside.
    return !error && !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool is_plain_name(std::string_view name) {
    // The length is given because the text would otherwise end at its null character, which would
    // then not be searched for.
    constexpr std::string_view separators("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(separators) == std::string_view::npos;
}

}  // namespace engine::files
