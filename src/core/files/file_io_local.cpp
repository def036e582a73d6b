#include "core/files/file_io_local.h"

#include <regex>

#include "core/core.h"
#include "core/files/file_finder.h"
#include "engine/host/host.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

std::string from_utf16(std::string_view bytes, bool big_endian) {
    std::u32string text;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = std::uint8_t(bytes[at + !big_endian]) << 8 | std::uint8_t(bytes[at + big_endian]);
        const bool completes_pair = (unit & 0xfc00) == 0xdc00 && !text.empty() && (text.back() & ~0x3ffu) == 0xd800;
        if (completes_pair) {
            text.back() = 0x10000 + ((text.back() & 0x3ff) << 10) + (unit & 0x3ff);
        } else {
            text += unit;
        }
    }
    return to_utf8(text);
}

std::string decode(std::string bytes) {
    if (bytes.starts_with("\xef\xbb\xbf")) return bytes.substr(3);
    if (bytes.starts_with("\xff\xfe")) return from_utf16(std::string_view(bytes).substr(2), false);
    if (bytes.starts_with("\xfe\xff")) return from_utf16(std::string_view(bytes).substr(2), true);
    return bytes;
}

}  // namespace

std::string file_io_local::get_local_path(const std::string& path) const {
    if (!Core::get_instance().enable_kiosk) return file_finder::Combine(get_data_path(), path);
    ensure_sdcard_files_path();
    return file_finder::Combine(get_sdcard_files_path(), path);
}

Result<std::string> file_io_local::ReadText(const std::string& path) const {
    auto bytes = files::read(get_local_path(path));
    if (!bytes) return bytes;
    return decode(std::move(*bytes));
}

Result<> file_io_local::WriteText(const std::string& path, std::string_view text, files::Access access) const {
    return files::write(get_local_path(path), text, access);
}

Result<> file_io_local::AppendText(const std::string& path, std::string_view text) const {
    return files::append(get_local_path(path), text);
}

bool file_io_local::Exists(const std::string& path) const {
    return files::is_file(get_local_path(path));
}

std::string file_io_local::get_data_path() const {
    return Core::get_instance().persistent_data_path;
}

std::string file_io_local::get_sdcard_root_path() const {
    const std::string card = get_additional_sdcard_path();
    return file_finder::Combine(card.empty() ? get_external_storage_path() : card, "pellora");
}

std::string file_io_local::get_sdcard_files_path() const {
    return get_sdcard_root_path() + "/files";
}

std::string file_io_local::get_sdcard_logs_path() const {
    return get_sdcard_root_path() + "/logs";
}

void file_io_local::ensure_sdcard_files_path() const {
    std::error_code ignored;
    fs::create_directories(get_sdcard_files_path(), ignored);
}

std::string file_io_local::get_additional_sdcard_path() const {
    if (!files::is_folder(mount_folder)) return {};
    static const std::regex card_name("^[0-9a-zA-Z]+-[0-9a-zA-Z]+");
    std::string card;
    std::error_code error;
    for (fs::directory_iterator entry(mount_folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        if (files::is_folder(path) && std::regex_search(path.filename().string(), card_name)) card = path;
    }
    if (error) log::warning("get_additional_sdcard_path failed. ", mount_folder);
    return card;
}

std::string file_io_local::get_external_storage_path() const {
    const std::string& chosen = Settings::get_instance().external_storage;
    std::error_code error;
    const fs::path path = fs::absolute(chosen.empty() ? host::paths().data / "sdcard" : fs::path(chosen), error);
    // A device's storage is always there, so the finder has somewhere to fall back to.
    if (!error && chosen.empty()) fs::create_directories(path, error);
    if (error) log::warning("get_external_storage_path failed");
    return path;
}

}  // namespace pellora
