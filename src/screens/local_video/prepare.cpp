#include "screens/local_video/prepare.h"

#include "core/core.h"
#include "core/events/router.h"
#include "core/utils/date_utils.h"
#include "core/utils/time_utils.h"
#include "device/device_manager.h"
#include "engine/assets/resources.h"
#include "engine/ui/graphic.h"
#include "player/video/video_thumbnail_raw_image.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"
#include "services/network/aws_utils.h"
#include "vr/vr_utils.h"

namespace pellora {

VideoThumbnailRawImage& create_thumbnail_loader() {
    return SceneObject::create("onPostExecute").add<VideoThumbnailRawImage>();
}

void LocalVideoScreen::show_movie() {
    const std::string& path = Core::get_instance().active_movie_path;
    if (auto* name = uGUIExtension::find<Text>("movie_file_name_text")) {
        name->text = std::filesystem::path(path).filename();
    }
    video_thumbnail_manager = &create_thumbnail_loader();
    auto* image = uGUIExtension::find<RawImage>("thumbnail_raw_image");
    if (!image) return;
    image->texture = resources::load<Texture>(video_placeholder);
    const auto arrived = [this](const std::shared_ptr<Texture>& thumbnail) { on_thumbnail(*thumbnail); };
    video_thumbnail_manager->load_thumbnail(path, image->object(), while_alive(this, arrived));
}

void pellora_prepare::on_start() {
    pellora_base::on_start();
    guess_layout(nullptr);
    on_event(*this, "on_play", [] { Router::get_instance().nagivate("pellora_options"); });
    show_movie();
}

void pellora_prepare::guess_layout(Texture* thumbnail) {
    Core& core = Core::get_instance();
    core.active_player_mode = VRUtils::classify(thumbnail, core.active_movie_path);
    core.sync_player_mode();
}

void pellora_advertisement::on_start() {
    pellora_base::on_start();
    show_movie();
    send_clicked = true;
    send_clicked_time = TimeUtils::now_in_milliseconds();
}

void pellora_advertisement::on_update() {
    pellora_base::on_update();
    if (!send_clicked || TimeUtils::elapsed_in_milliseconds(send_clicked_time) <= send_timeout) return;
    Core::get_instance().active_shared_movie = false;
    EventManager::get_instance().execute("on_cinema");
}

void pellora_advertisement::on_thumbnail(Texture&) {
    if (Settings::get_instance().storage_url.empty()) return;
    const std::filesystem::path saved = video_thumbnail_manager->save_path;
    AWSUtils::get_instance().upload(saved,
                                    concat(DateUtils::to_safe_date_string(DateUtils::utc_now()), "/",
                                           DeviceManager::get_instance().get_device_id(), "-", saved.filename()));
}

}  // namespace pellora
