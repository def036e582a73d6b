#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/result.h"

/// Whole files. Any thread; nothing here throws.
namespace engine::files {

using Path = std::filesystem::path;

enum class Access { Everyone, OwnerOnly };

Result<std::string> read(const Path& path);
/// Makes the folder, writes to a temporary name, syncs and renames: the file is either the old or the new one.
Result<> write(const Path& path, std::string_view bytes, Access access = Access::Everyone);
/// Makes the folder and adds `bytes` at the end of the file: after a failure, such as a full disk, none of them.
/// Callers that share a file take turns.
Result<> append(const Path& path, std::string_view bytes);

/// Writes a large file piece by piece with the guarantee of `write`. Dropped before `commit`, it leaves nothing.
class AtomicWriter {
public:
    explicit AtomicWriter(Path path, Access access = Access::Everyone);
    AtomicWriter(const AtomicWriter&) = delete;
    ~AtomicWriter();

    /// False once anything has failed; `commit` then says why.
    bool append(std::string_view bytes);
    Result<> commit();

private:
    bool fail();

    Path path_, temporary_;
    int descriptor_ = -1;
    std::string error_;
};

/// Deletes, in `folder` and below, what writers left under temporary names when their process was killed. Those of a
/// process that still runs stay.
void remove_leftovers(const Path& folder);

bool is_file(const Path& path);
bool is_folder(const Path& path);
/// Whether `path` lies below `folder` once dots and links are resolved.
bool is_inside(const Path& path, const Path& folder);
/// Whether `name` can only name an entry of the folder it is joined to: no separators, not empty, "." or "..".
bool is_plain_name(std::string_view name);

}  // namespace engine::files
