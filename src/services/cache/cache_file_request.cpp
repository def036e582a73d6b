#include "services/cache/cache_file_request.h"

#include <algorithm>

#include "engine/base/files.h"
#include "model/files/file.h"

namespace pellora {

void CacheFileRequest::set_url(PelloraFile& file, std::string url) {
    const auto known = std::ranges::find_if(url_maps, [&](const Entry& entry) { return entry.file == &file; });
    (known != url_maps.end() ? *known : url_maps.emplace_back()) = {&file, std::move(url)};
}

void CacheFileRequest::merge(const CacheFileRequest& other) {
    total += other.total;
    required |= other.required;
    for (const Entry& entry : other.url_maps) {
        if (entry.file) set_url(*entry.file, entry.url);
    }
}

void CacheFileRequest::on_next() const {
    if (next_callback) next_callback();
}

void CacheFileRequest::on_cancel() const {
    if (cancel_callback) cancel_callback();
}

std::string CacheFileRequest::debug_print() const {
    return concat(required, ' ', total, ' ', url_maps.size());
}

bool CacheFile::is_exist() const {
    return files::is_file(temp_local_path);
}

}  // namespace pellora
