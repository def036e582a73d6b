#pragma once

#include "core/prelude.h"

namespace pellora {

/// How a video is to be played.
struct VideoOptions {
    bool loop = true;
    bool autoplay = true;
    /// Whether the alternative back-end shows white, not black, until the first picture.
    bool white = false;
    bool use_spatial = false;
    bool muted = false;
    bool use_hardware_decoding = true;
    bool prefer_software_decoder = false;
    float volume = 1;
};

/// Plays videos through the back-end that the project has chosen, and unpacks large ones from the package.
class VideoManager : public Object {
public:
    static VideoManager& get_instance() { return singleton<VideoManager>(); }

    /// What the engine's player opens for a URL, an absolute path with or without "file://", or a name in the package.
    static std::string locate(const std::string& path);

    /// Puts a `MainVideoPlayer` or a `MovieTexturePlayer` on `target`, whose renderer then shows the video. Whatever
    /// `options` say, it starts at once, and its `on_loop` decides what happens at the end.
    void load_and_play(const std::string& path, SceneObject& target, VideoOptions options = {});
    /// Closes and removes the player of either back-end.
    static void remove_players(SceneObject& target);

    /// Unpacks one file from a zip archive or a package folder. `extract_zip_update` runs `callback` when that has
    /// ended, also in failure. A second extraction takes the place of the first.
    void extract_zip(const std::string& zip_file_path, const std::string& file_name,
                     const std::string& output_folder_path, std::function<void()> callback);
    void extract_zip_update();

    bool extract_zip_started = false;
    /// 0..100.
    int extract_zip_progress = 0;
    /// Stays set until the next extraction starts.
    bool extract_zip_completed = false;

private:
    std::function<void()> extract_zip_callback_;
};

}  // namespace pellora
