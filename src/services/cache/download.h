#pragma once

#include "core/prelude.h"

namespace pellora {

struct FileDownloadOrder {
    std::string url, dest_path;
};

enum class FileDownloadStatus { COMPLETED, CANCELLED, FAILED, PROGRESS };

/// "COMPLETED", "CANCELLED", ...
std::string to_string(FileDownloadStatus status);

/// What the downloader reports of one order.
struct DownloadEvent {
    FileDownloadStatus status = FileDownloadStatus::PROGRESS;
    /// Both as they were ordered.
    std::string file_url, save_path;
    std::int64_t downloadedBytes = 0, totalBytes = 0;
    /// In whole percent.
    int progress = 0;
    std::string error;
};

/// How far a batch of downloads has come.
struct DownloadProgress {
    /// Of the file under way, as it was ordered.
    std::string url;
    /// 0..1, of that file and of the batch.
    float local_progress = 0, total_progress = 0;
    /// Of that file.
    std::int64_t downloaded_byte = 0, total_byte = 0;
    /// The files that have arrived, and those of the batch.
    int proceeded_count = 0, total_count = 0;
    std::string project_id;
};

}  // namespace pellora
