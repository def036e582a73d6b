#include "services/cache/download.h"

namespace pellora {

std::string to_string(FileDownloadStatus status) {
    constexpr const char* names[] = {"COMPLETED", "CANCELLED", "FAILED", "PROGRESS"};
    return names[static_cast<int>(status)];
}

}  // namespace pellora
