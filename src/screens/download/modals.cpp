#include "screens/download/modals.h"

#include "analytics/usage_signal.h"
#include "core/core.h"
#include "core/utils/time_utils.h"
#include "device/update_manager.h"
#include "engine/ui/controls.h"
#include "screens/events.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {
namespace {

constexpr std::int64_t megabyte = 1024 * 1024;

CacheFileManager& file_cache() {
    return *Core::get_instance().cache_file_manager;
}

}  // namespace

void modal_download_root::start() {
    total_count = file_cache().latest_downloader_queue;
    reset();
}

void modal_download_root::update() {
    if (file_cache().in_downloading()) {
        show_progress();
    } else {
        reset();
    }
    file_cache().sync_queue_item_count();
}

void modal_download_root::reset() {
    download_slider->set_value(0);
    download_text->text.clear();
    download_queue_text->text.clear();
}

void modal_download_root::show_progress() {
    const DownloadEvent& latest = file_cache().latest_download_progress;
    const std::int64_t done = latest.downloadedBytes, total = latest.totalBytes;
    download_slider->set_value(total > 0 ? static_cast<float>(done) / total : 0);
    download_text->text = concat(done / megabyte, " / ", total / megabyte, "MB");
    download_queue_text->text = total_count >= 2 ? concat(file_cache().latest_downloader_queue, "/", total_count) : "";
}

void modal_update_root::start() {
    const auto& build = UpdateManager::get_instance().latest_task;
    text_main->text = concat("最新のビューワーアプリ BUILD  ", build ? build->count : 0, " が利用可能です。\n",
                             "いますぐアプリを更新してさまざまな機能改良を利用することができます。\n",
                             " アプリの更新は1 - 3分で完了します。\n");
    on_event(*this, "on_download", [this] { start_update(); });
    on_event(*this, "on_skip", [] { PelloraSignal::get_instance().on("previewer upgrade skip"); });
    on_event(*this, "on_download_cancel",
             [] { PelloraSignal::get_instance().on("previewer upgrade download cancelled"); });
    start_time = TimeUtils::now_in_milliseconds();
}

void modal_update_root::update() {
    if (TimeUtils::elapsed_in_milliseconds(start_time) > timeout) start_update();
}

void modal_update_root::start_update() {
    if (std::exchange(is_timeout, true)) return;
    PelloraSignal::get_instance().on("previewer upgrade start");
    on_download->set_active(false);
    on_skip->set_active(false);
    UpdateManager::get_instance().start_update();
}

}  // namespace pellora
