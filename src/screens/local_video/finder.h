#pragma once

#include "core/screen/pellora_base.h"

namespace pellora {

class VideoThumbnailRawImage;

/// Lists a folder of the device: its videos, then its folders. Choosing a video leads to `pellora_prepare`.
class pellora_finder final : public pellora_base {
public:
    /// The entries go below it, from its top left corner down.
    Handle<SceneObject> contents_parent;
    std::shared_ptr<Template> on_file_object_original;
    Handle<Text> current_path_text;
    Handle<VideoThumbnailRawImage> video_thumbnail_manager;
    /// The height of the entries so far, and of one.
    float height = 0, offset = 80;

    void on_awake() override;
    void on_start() override;

private:
    void update_list();
    /// Returns the entry's picture.
    RawImage& add_entry(const std::string& label, std::string_view icon);
    void on_file_object(SceneObject& entry);
};

/// Only opens the device's gallery.
class pellora_picture final : public pellora_base {
public:
    void on_start() override;
};

}  // namespace pellora
