/*
 * Reads zip archives with libzip. `unpack` inflates one entry in pieces and hands each to a
 * callback that can stop it; `read` gathers all files in memory that way, and `extract` writes a
 * single one to disk. Both refuse names that could lead out of a folder. Handles are closed by
 * their owners on every return.
 */
#include "engine/assets/zip.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace engine::zip {
namespace {

// 256 KiB, which is also the longest stretch between two checks of the limit or of a cancellation.
constexpr std::size_t piece_bytes = 1 << 18;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// Takes over `source`, which may be null.
Archive open(zip_source_t* source) {
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    // libzip takes over the source only if opening succeeds; after a failure it is still ours to
    // free. Freeing null does nothing.
    if (!archive) zip_source_free(source);
    return archive;
}

/// Hands an entry to `take` piece by piece, for as long as that answers true.
Result<> unpack(zip_t& archive, zip_uint64_t index, const std::function<bool(std::string_view)>& take) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(&archive, index, 0), zip_fclose);
    if (!entry) return Error{zip_strerror(&archive)};
    std::vector<char> piece(piece_bytes);
    // 0 is the end and a negative count an error. An error can come after some pieces were handed
    // over, so callers must discard what they have.
    while (const zip_int64_t count = zip_fread(entry.get(), piece.data(), piece.size())) {
        if (count < 0) return Error{zip_file_strerror(entry.get())};
        if (!take({piece.data(), static_cast<std::size_t>(count)})) return Error{"unpacking was given up"};
    }
    return {};
}

}  // namespace

bool is_archive(std::string_view bytes) {
    // The second signature is the end record, with which an archive without entries begins.
    return bytes.starts_with("PK\3\4") || bytes.starts_with("PK\5\6");
}

bool is_safe_name(std::string_view name) {
    // Backslashes count as separators too. An empty first part means an absolute path such as
    // "/etc", and ".." is refused only as a whole part, so "a..b" passes.
    const auto parts = split(replace_all(name, "\\", "/"), "/");
    return !parts.front().empty() && std::ranges::find(parts, "..") == parts.end();
}

Result<Entries> read(std::string_view bytes, std::size_t max_bytes) {
    // The bytes are neither copied nor freed by libzip, so they must outlive `archive`.
    const Archive archive = open(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
    if (!archive) return Error{"not a zip archive"};

    Entries entries;
    std::size_t total = 0;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        // One bad name fails the whole archive, even if it belongs to a folder.
        if (!name || !is_safe_name(name)) return Error{"the archive holds an unsafe name"};
        if (std::string_view(name).ends_with('/')) continue;
        // If a name occurs twice, the later entry replaces the earlier, though both count towards
        // `total`.
        std::string& content = entries[name] = {};
        const auto unpacked = unpack(*archive, index, [&](std::string_view piece) {
            content += piece;
            // Counts what is really unpacked, not the sizes that the archive states, so the limit
            // is passed by one piece at most.
            return (total += piece.size()) <= max_bytes;
        });
        if (!unpacked) return Error{total > max_bytes ? "the archive is too large" : unpacked.error()};
    }
    return entries;
}

Result<> extract(const std::filesystem::path& path, const std::string& name, const std::filesystem::path& folder,
                 const Progress& progress) {
    if (!is_safe_name(name)) return Error{concat("unsafe name \"", name, "\"")};
    const Archive archive = open(zip_source_file_create(path.c_str(), 0, -1, nullptr));
    if (!archive) return Error{concat(path, " is not a zip archive")};
    zip_stat_t entry;
    // The exact name comes first, then the same file name in any folder: "model.bin" also finds
    // "v2/model.bin", and is still written as `folder` / "model.bin".
    if (zip_stat(archive.get(), name.c_str(), 0, &entry) < 0 &&
        zip_stat(archive.get(), name.c_str(), ZIP_FL_NODIR, &entry) < 0) {
        return Error{concat(path, " does not hold ", name)};
    }

    files::AtomicWriter file(folder / name);
    double written = 0;
    bool writable = true;
    const auto unpacked = unpack(*archive, entry.index, [&](std::string_view piece) {
        written += static_cast<double>(piece.size());
        writable = file.append(piece);
        // An empty entry has no pieces, so there is no division by a size of 0. The `min` holds
        // the fraction at 1 if more arrives than was stated.
        return writable && (!progress || progress(static_cast<float>(std::min(1.0, written / entry.size))));
    });
    // A failed write also stops `unpack`, but with its message about giving up; the result of
    // `commit` is returned in its place. After a cancellation or a damaged entry nothing is
    // committed.
    return unpacked || !writable ? file.commit() : unpacked;
}

}  // namespace engine::zip
