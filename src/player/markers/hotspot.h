#pragma once

#include "model/records/base_3d.h"
#include "model/records/base_reader.h"

namespace pellora {

class HotspotRawimageBehaviour;
class HotspotVideoBehaviour;

/// The marker that shows a text, a picture or video, and a sound. A `stick` hotspot has a panel of its own, which
/// stays until it is closed; any other uses the player's shared panel, which goes when the viewer looks away.
class PelloraHotspot final : public PelloraBase3d {
public:
    using Callback = std::function<void(PelloraHotspot&)>;

    PelloraHotspot() { icon_default_branding_level_id = branding_id::hotspot_icon; }

    std::string type = "hotspot";
    bool use_label = false, use_text = false;
    std::string text;
    int text_font = 0, text_size = 12;
    bool text_wrap = true;
    /// 0 to 2, from the left and from the top.
    int text_align_horizontal = 0, text_align_vertical = 0;
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    std::string icon_thumbnail_path, icon_contents_path, image_thumbnail_path, image_contents_path;
    std::string audio_thumbnail_path, audio_contents_path;
    /// Only views of the same layout show it: "default" or "fullscreen".
    std::string layout = "default";
    bool stick = false;
    /// In percent.
    float image_size = 100;
    bool hide_close_button = false;
    bool keep_open_when_another_hotspot_opened = false;
    Vec3 position, position_opened;
    /// A stick hotspot's panel; inactive while it is closed.
    Handle<SceneObject> opened;
    /// From a press until it closes.
    bool is_opening = false;

    /// A hotspot without a button that opens by itself while the scene clock is in its play window.
    static std::shared_ptr<PelloraHotspot> create_autoplay_hotspot();
    /// Each sends a new autoplay hotspot to the console and, once it is stored, adds it to the project; else
    /// `on_failure` runs. Times are milliseconds. A voice goes to the console's `project`, by default the open one.
    static void add_text(PelloraMedia& scene, float start, float end, Callback after_callback,
                         std::function<void()> on_failure = {});
    static void add_voice(PelloraMedia& scene, PelloraFile& voice, float start, float end, Callback after_callback,
                          std::function<void()> on_failure = {}, const std::optional<std::string>& project = {});

    std::string get_class_name() const override { return "hotspot"; }
    std::shared_ptr<PelloraBaseReader> create_reader() const override;
    void create(SceneObject* parent) override;
    SceneObject* create_link(Vec3 place, SceneObject* parent) override;
    void destroy() override;
    void update(int current_time) override;
    void on_show_start() override;
    void on_download() override;

    void on_focus_button_pressed(SceneObject* go) override;
    void on_press() override;
    void on_next() override;
    void on_press_close() override;
    void on_hotspot_front_close(SceneObject* go) { on_press_close(); }
    void on_video_loop();
    bool is_stick_opened() const;

    bool shows_picture() const;
    bool shows_video() const;

private:
    void create_opened(Vec3 place, SceneObject* parent);
    void keep_matching_close_controls();
    void open_shared();
    void activate_opened();
    void disable_opened();
    void close_other_hotspots();

    std::vector<Handle<HotspotRawimageBehaviour>> opened_rawimages_;
    std::vector<Handle<HotspotVideoBehaviour>> opened_videos_;
    /// Where the viewer looked when the shared panel opened.
    Vec3 opened_direction_{1};
};

class PelloraHotspotReader final : public PelloraBase3dReader {
public:
    std::string type = "hotspot";
    bool use_label = false, use_text = false;
    std::string text;
    int text_font = 0, text_size = 12;
    bool text_wrap = true;
    int text_align_horizontal = 0, text_align_vertical = 0;
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    std::string icon_thumbnail_path, icon_contents_path, image_thumbnail_path, image_contents_path;
    std::string audio_thumbnail_path, audio_contents_path;
    std::string layout = "default";
    bool stick = false;
    float image_size = 100, icon_size = 100;
    bool hide_close_button = false;
    bool keep_open_when_another_hotspot_opened = false;
};

}  // namespace pellora
