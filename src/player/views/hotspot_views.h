#pragma once

#include "core/prelude.h"

// The views inside a hotspot panel. Each does nothing until it is handed a hotspot, and lets go of one that is not
// stick once `Core::hotspot_visiblity` has drained.
namespace pellora {

class PelloraHotspot;

/// A ring that shows how much of a picture or video has arrived.
class HotspotLoadingBehaviour final : public Component {
public:
    void loading_started();
    void loading_end();
    void loading_progress(float fraction);

protected:
    void awake() override;
    void update() override;

private:
    Handle<Image> image_;
};

/// A view whose content takes a while to arrive.
class HotspotDeferredBehaviour : public Component {
public:
    /// It shows only hotspots of this layout.
    std::string layout = "default";
    Handle<HotspotLoadingBehaviour> loading;
    Handle<PelloraHotspot> hotspot;

    void loading_started();
    void loading_end();
    void loading_progress(float fraction);
    /// Whether its hotspot's picture or video cannot be loaded, so that nothing waits for it any longer.
    bool gave_up() const { return hotspot && gave_up_; }

protected:
    /// Ends the loading ring for content that will not arrive.
    void give_up();

    /// The hotspot whose content was last asked for.
    Handle<PelloraHotspot> last_hotspot_;
    bool gave_up_ = false;
};

class HotspotRawimageBehaviour final : public HotspotDeferredBehaviour {
public:
    /// Tints a stick hotspot's picture with the HUD's dim colour.
    bool dim = false;

protected:
    void start() override;
    void update() override;

private:
    void drop_picture();
    void request_picture();
    void show_picture();
    Color tint() const;

    Handle<RawImage> raw_image_;
};

class HotspotVideoBehaviour final : public HotspotDeferredBehaviour {
public:
    /// Lets go of the hotspot and removes the video player.
    void clear();

protected:
    void start() override;
    void update() override;

private:
    void request_video();
    void watch_player();
    void show_video(float aspect);
};

class HotspotTextBehaviour final : public Component {
public:
    Handle<PelloraHotspot> hotspot;

protected:
    void update() override;

private:
    /// Of the font that the text has.
    std::optional<int> font_id_;
};

class HotspotAudioBehaviour final : public Component {
public:
    Handle<PelloraHotspot> hotspot;

    void clear();
    /// Plays the hotspot's sound, once for each new hotspot.
    void play_audio();

protected:
    void awake() override;
    void update() override;

private:
    Handle<AudioSource> audio_source_;
    Handle<PelloraHotspot> last_hotspot_;
};

/// Shows `Core`'s hotspot text, picture and sound on whatever its object has for them.
class HotspotBehaviour final : public Component {
public:
    static inline std::vector<std::string> played_audios;
    static void clear_played_audios() { played_audios.clear(); }

    std::string image_path, audio_path;

    void play_audio();

protected:
    void update() override;

private:
    void update_picture(RawImage& picture);
};

}  // namespace pellora
