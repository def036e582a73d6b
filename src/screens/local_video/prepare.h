#pragma once

#include "core/screen/pellora_base.h"

namespace pellora {

class VideoThumbnailRawImage;

/// A screen that shows the name and the thumbnail of the chosen local video.
class LocalVideoScreen : public pellora_base {
public:
    Handle<VideoThumbnailRawImage> video_thumbnail_manager;

protected:
    /// Fills "movie_file_name_text" and "thumbnail_raw_image".
    void show_movie();
    /// Not called for a video that cannot be read.
    virtual void on_thumbnail(Texture& thumbnail) = 0;
};

/// Guesses the video's layout, and lets the viewer correct the guess.
class pellora_prepare final : public LocalVideoScreen {
public:
    void on_start() override;

private:
    void on_thumbnail(Texture& thumbnail) override { guess_layout(&thumbnail); }
    void guess_layout(Texture* thumbnail);
};

/// The last step before a local video plays; it moves on by itself.
class pellora_advertisement final : public LocalVideoScreen {
public:
    bool send_clicked = false;
    /// In milliseconds.
    int send_clicked_time = 0, send_timeout = 1500;

    void on_start() override;
    void on_update() override;

private:
    void on_thumbnail(Texture& thumbnail) override;
};

/// A new "onPostExecute" object, with the loader of thumbnails on it.
VideoThumbnailRawImage& create_thumbnail_loader();

/// What stands for a video until its thumbnail is there.
inline constexpr std::string_view video_placeholder = "Textures/filtered/android_icons/ic_action_play_over_video";

}  // namespace pellora
