/*
 * Reads QR codes from the camera while the component is live. Each update takes a picture, shows
 * it on the plane and, if no decoding is under way, gives a copy to a task; a code that differs
 * from the last one goes to the active player screen.
 */
#include "device/qr_scanner.h"

#include "device/device_services.h"
#include "engine/assets/qr_code.h"
#include "engine/base/tasks.h"
#include "engine/render/texture.h"
#include "player/cinema/cinema.h"
#include "player/video/video_thumbnail_raw_image.h"

namespace pellora {

void WebCamDecorderController::live_changed(bool live) {
    const Size wanted_size{1920, 1080};
    camera_ = live ? DeviceServices::get_instance().open_camera(wanted_size) : nullptr;
    if (live && !camera_) log::warning("There is no camera to scan QR codes with");
}

void WebCamDecorderController::update() {
    auto picture = camera_ ? camera_->take_picture() : std::nullopt;
    if (!picture) return;
    // One picture is decoded at a time; those that arrive meanwhile are only shown.
    if (!std::exchange(decoding_, true)) {
        tasks::run([copy = *picture] { return read_qr_code(copy); },
                   while_alive(this, [this](const std::optional<std::string>& text) {
                       decoding_ = false;
                       // The component may have stopped being live while the task ran, and a late
                       // code is then ignored.
                       if (text && is_live()) deliver(*text);
                   }));
    }
    show(std::move(*picture));
}

void WebCamDecorderController::show(Bitmap picture) {
    // The texture is created and applied once; later pictures only replace its content.
    if (camera_texture_) return camera_texture_->set_bitmap(std::move(picture));
    camera_texture_ = Texture::create(std::move(picture));
    if (plane) VideoThumbnailRawImage::apply(*plane, camera_texture_);
}

void WebCamDecorderController::deliver(const std::string& text) {
    // The sequence A, A, B, A is delivered as A, B, A.
    if (std::exchange(latest_result, text) == text) return;
    if (pellora_cinema::active) pellora_cinema::active->on_qrcode_changed(text);
}

}  // namespace pellora
