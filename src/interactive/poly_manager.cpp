/*
 * Appends a file and its callback together, keeping both queues index-aligned.
 */
#include "interactive/poly_manager.h"

#include "model/files/file.h"

namespace pellora {

void PolyManager::add(PelloraFile& file, Callback callback) {
    file_queue.emplace_back(&file);
    callback_queue.push_back(std::move(callback));
}

}  // namespace pellora
