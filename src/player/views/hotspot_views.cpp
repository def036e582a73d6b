/*
 * Shows a hotspot's picture, video, text and sound, each through a component that looks at its
 * hotspot handle every frame. The picture, video and sound views compare it with the last one they
 * served and request content only when it has changed. Pictures and videos arrive later through
 * callbacks, which set the size and end the loading ring, while a failed load ends the ring
 * through `give_up`. The fade is shared through `Core`, and at zero opacity these three views drop
 * a hotspot that is not stick. `HotspotBehaviour` stands apart and takes its content from `Core`
 * directly.
 */
#include "player/views/hotspot_views.h"

#include <algorithm>

#include "core/core.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "model/files/file.h"
#include "player/hud/hud_manager.h"
#include "player/markers/hotspot.h"
#include "player/video/main_video_manager.h"
#include "player/video/movie_texture_player.h"
#include "screens/widgets/fonts.h"
#include "screens/widgets/ugui_extension.h"
#include "services/loaders/url_loaders.h"
#include "services/network/http_task.h"

namespace pellora {
namespace {

/// At an `image_size` of 100.
constexpr float picture_height = 200, large_picture_height = 320;
/// Where the text stands when there is a picture or video.
constexpr float caption_y = -141;

// The raw value can fall below zero, which `HotspotBehaviour::update` uses to stop its sound.
// Clamping makes it a valid opacity and lets `is_released` compare with exactly 0.
float shared_opacity() {
    return clamp01(Core::get_instance().hotspot_visiblity);
}

bool is_released(const PelloraHotspot* hotspot) {
    return !hotspot || (!hotspot->stick && shared_opacity() == 0);
}

/// A video's plane is ten units high for each unit of this.
float video_scale(const PelloraHotspot& hotspot) {
    const bool large = hotspot.layout == "fullscreen";
    const float full_size = hotspot.placement == "3d" ? (large ? 0.15f : 0.1f) : (large ? 32 : 20);
    // With an `image_size` of 200, a "fullscreen" hotspot placed in "3d" gets 2 * 0.15 = 0.3, a
    // plane three units high.
    return hotspot.image_size / 100 * full_size;
}

/// Of the object, if it has a rectangle, and of those of its children.
void set_sizes(SceneObject& view, Vec2 size) {
    if (view.rect()) view.rect()->set_size(size);
    for (SceneObject* child : view.children()) {
        if (child->rect()) child->rect()->set_size(size);
    }
}

bool has_failed_loader(const SceneObject& view) {
    const auto loaders = view.get_all<PictureLoader>();
    // A loader that has been removed can still be in the list. Its failure belongs to an earlier
    // picture and must not end the wait for the current one.
    return std::ranges::any_of(loaders, [](const auto* loader) { return loader->failed() && !loader->is_removed(); });
}

}  // namespace

void HotspotLoadingBehaviour::awake() {
    image_ = &object().get_or_add<Image>();
    loading_end();
}

void HotspotLoadingBehaviour::update() {
    // The figure is a static one, so it is not tied to the view that owns this ring.
    loading_progress(HttpTask::active_pogress);
}

void HotspotLoadingBehaviour::loading_started() {
    image_->set_enabled(true);
    image_->fill_amount = 0;
}

void HotspotLoadingBehaviour::loading_end() {
    image_->fill_amount = 1;
    image_->set_enabled(false);
}

void HotspotLoadingBehaviour::loading_progress(float fraction) {
    image_->fill_amount = std::min(fraction, 1.0f);
}

void HotspotDeferredBehaviour::loading_started() {
    if (loading) loading->loading_started();
}

void HotspotDeferredBehaviour::loading_end() {
    if (loading) loading->loading_end();
}

// The flag stays set until the view drops its picture or requests its next video, which keeps the
// failure from being handled again each frame.
void HotspotDeferredBehaviour::give_up() {
    gave_up_ = true;
    loading_end();
}

void HotspotDeferredBehaviour::loading_progress(float fraction) {
    log::debug("loading_progress: ", fraction);
    if (loading) loading->loading_progress(fraction);
}

void HotspotRawimageBehaviour::start() {
    raw_image_ = &object().get_or_add<RawImage>();
    drop_picture();
}

void HotspotRawimageBehaviour::update() {
    // Releasing comes before the comparison, so a hotspot that has just faded out counts as a
    // change and its picture is dropped in the same frame.
    if (is_released(hotspot)) hotspot = nullptr;
    if (hotspot != last_hotspot_) {
        last_hotspot_ = hotspot;
        drop_picture();
        if (hotspot && hotspot->shows_picture()) request_picture();
    }
    // The layout governs only visibility; the picture is requested whatever the layout is.
    if (hotspot) raw_image_->set_enabled(hotspot->layout == layout);
    // Failure is found by polling the loaders, as `show_picture` handles only a texture that has
    // arrived.
    if (!gave_up_ && hotspot && !raw_image_->texture && has_failed_loader(object())) give_up();
    raw_image_->color = tint();
}

void HotspotRawimageBehaviour::drop_picture() {
    // A picture that is still on its way would take the place of the next one.
    for (auto* loader : object().get_all<RawImageLoadFromUrl>()) loader->remove();
    raw_image_->texture = nullptr;
    set_sizes(object(), {});
    gave_up_ = false;
    loading_end();
}

void HotspotRawimageBehaviour::request_picture() {
    loading_started();
    hotspot->image->assign_image(*raw_image_, [this](RawImage&) { show_picture(); });
}

void HotspotRawimageBehaviour::show_picture() {
    // The hotspot may have been let go while its picture was loading.
    if (!hotspot || !raw_image_->texture) return;
    // The tint decides the opacity.
    if (auto* fader = object().get<FaderSimple>()) fader->remove();
    const float height = hotspot->image_size / 100 * (layout == "default" ? picture_height : large_picture_height);
    const Vec2 pixels = raw_image_->texture->size();
    // The height is fixed and the width follows the picture. At an `image_size` of 100 in the
    // default layout, 800x400 pixels become 400 by 200.
    set_sizes(object(), {height * pixels.x / pixels.y, height});
    loading_end();
}

Color HotspotRawimageBehaviour::tint() const {
    // A raw image without a texture would be drawn as a plain coloured rectangle, so it is made
    // transparent until the picture is there.
    if (!hotspot || !raw_image_->texture) return Color::clear;
    if (!hotspot->stick) return Color::white.with_alpha(shared_opacity());
    return dim ? HudManager::get_instance().dim_color : Color::white;
}

void HotspotVideoBehaviour::start() {
    object().set_local_scale(0);
}

void HotspotVideoBehaviour::update() {
    // Runs on every frame without a video to show, so `clear` has to be cheap when repeated.
    if (is_released(hotspot) || !hotspot->shows_video()) return clear();
    object().get_or_add<Renderer>().set_enabled(hotspot->layout == layout);
    if (hotspot == last_hotspot_) return;
    last_hotspot_ = hotspot;
    request_video();
}

void HotspotVideoBehaviour::clear() {
    hotspot = nullptr;
    auto& renderer = object().get_or_add<Renderer>();
    // The renderer's enabled flag tells whether there is anything to take down; when it is off,
    // the steps below are skipped.
    if (!renderer.enabled()) return;
    last_hotspot_ = nullptr;
    renderer.set_enabled(false);
    renderer.material().main_texture = nullptr;
    VideoManager::remove_players(object());
    object().set_local_scale(0);
    loading_end();
}

void HotspotVideoBehaviour::request_video() {
    // A scale of zero hides the plane until `show_video` knows the proportions.
    object().set_local_scale(0);
    gave_up_ = false;
    loading_started();
    log::debug("hotspot.image.assign_video");
    hotspot->image->assign_video(object(), [this](SceneObject&) { watch_player(); }, "safe", {});
}

// Runs once the player has been put on the object. `on_loop` belongs to the two concrete classes
// and not to their base, so it is set on whichever is present, while events are heard through the
// base.
void HotspotVideoBehaviour::watch_player() {
    auto* player = object().get<VideoPlayer>();
    if (!player) return;
    const auto on_loop = [this](VideoPlayer& ended) {
        log::debug("on_loop");
        // The main back-end leaves the restart to this callback, but the alternative one has
        // already called `play` by now. The test keeps a running clip from being rewound.
        if (ended.is_finished()) {
            ended.rewind();
            ended.play();
        }
        if (hotspot) hotspot->on_video_loop();
    };
    if (auto* main = object().get<MainVideoPlayer>()) main->on_loop = on_loop;
    if (auto* alternative = object().get<MovieTexturePlayer>()) alternative->on_loop = on_loop;
    player->listen([this, player](VideoEvent event) {
        // The size is asked for at the first picture; if it is still unknown, the plane gets the
        // 1.5 fallback.
        if (event == VideoEvent::FirstFrameReady) show_video(MainVideoExtension::aspect_ratio(*player));
        if (event == VideoEvent::Error) give_up();
    });
}

void HotspotVideoBehaviour::show_video(float aspect) {
    if (!hotspot) return;
    const float scale = video_scale(*hotspot);
    // With a scale of 20, a 1600x800 video gets a plane scaled 40 by 20. The depth takes the same
    // scale as the height.
    object().set_local_scale({aspect * scale, scale, scale});
    object().get<Renderer>()->material().color = Color::white;
    loading_end();
}

void HotspotTextBehaviour::update() {
    Text& label = object().get_or_add<Text>();
    label.text = hotspot ? hotspot->text : "";
    if (!hotspot) return;
    // The font is loaded only when the id changes. `font_id_` starts empty, so the first id counts
    // as a change even when it is 0.
    if (font_id_ != hotspot->text_font) {
        font_id_ = hotspot->text_font;
        label.font = FontManager::load(*font_id_);
    }
    label.color = hotspot->stick ? hotspot->text_color : hotspot->text_color.with_alpha(shared_opacity());
    label.font_size = static_cast<float>(hotspot->text_size);
    label.wrap = hotspot->text_wrap;
    // Relies on `TextAnchor` listing its nine values row by row, three to a row. Horizontal 1 and
    // vertical 2 give 1 + 3 * 2 = 7, and the clamps keep the result within 0..8.
    label.alignment = static_cast<TextAnchor>(std::clamp(hotspot->text_align_horizontal, 0, 2) +
                                              3 * std::clamp(hotspot->text_align_vertical, 0, 2));
    object().set_local_position({0, hotspot->image ? caption_y : 0, 0});
}

void HotspotAudioBehaviour::awake() {
    audio_source_ = &object().get_or_add<AudioSource>();
}

void HotspotAudioBehaviour::update() {
    if (is_released(hotspot)) clear();
    // After `clear` both handles are null and therefore equal, so this returns at once.
    play_audio();
}

void HotspotAudioBehaviour::clear() {
    hotspot = last_hotspot_ = nullptr;
    // A sound that is still on its way would start after the panel has closed.
    for (auto* loader : object().get_all<AudioClipLoadFromUrl>()) loader->remove();
    audio_source_->set_clip(nullptr);
    audio_source_->stop();
}

void HotspotAudioBehaviour::play_audio() {
    if (hotspot == last_hotspot_) return;
    // The hotspot is marked as served before the commentary setting is checked, so switching
    // commentary on later does not start the sound of one already open.
    last_hotspot_ = hotspot;
    if (!hotspot || !hotspot->audio || !Core::get_instance().audio_commentary) return;
    audio_source_->loop = false;
    if (!audio_source_->clip()) hotspot->audio->assign_audio(*audio_source_);
}

void HotspotBehaviour::update() {
    const Core& core = Core::get_instance();
    for (Graphic* graphic : object().get_all<Graphic>()) graphic->color.a = shared_opacity();
    if (auto* renderer = object().get<Renderer>()) renderer->material().color.a = shared_opacity();
    if (auto* label = object().get<Text>()) {
        label->text = core.hotspot_text;
        label->alignment = core.english ? TextAnchor::UpperLeft : TextAnchor::UpperRight;
        label->wrap = core.english;
        label->font =
            resources::load<Font>(core.english ? "Fonts/Arial Narrow Bold" : "Fonts/Arial Unicode Dynamic Bold");
        label->font_size = core.english ? 12 : 10;
    }
    if (auto* image = object().get<Image>()) image->rect().set_size({});
    if (auto* picture = object().get<RawImage>()) update_picture(*picture);
    // Only a value below zero stops the sound; at exactly zero the graphics are invisible but it
    // plays on.
    if (auto* source = object().get<AudioSource>(); source && core.hotspot_visiblity < 0) {
        audio_path.clear();
        source->stop();
    }
}

void HotspotBehaviour::update_picture(RawImage& picture) {
    if (image_path == Core::get_instance().hotspot_image) return;
    // Noted before loading, so a picture that cannot be found is not looked up again on each
    // frame.
    image_path = Core::get_instance().hotspot_image;
    picture.texture = resources::load<Texture>("files/nofilter/" + image_path);
    if (!picture.texture) return;
    const Vec2 pixels = picture.texture->size();
    // The height is always 200 and the width follows: 400x100 pixels become 800 by 200.
    picture.rect().set_size(pixels * picture_height / pixels.y);
}

// `update` does not call this, so the caller decides when `Core`'s current sound starts. It needs
// an `AudioSource` on the object and commentary switched on.
void HotspotBehaviour::play_audio() {
    const Core& core = Core::get_instance();
    auto* source = object().get<AudioSource>();
    if (!source || !core.audio_commentary) return;
    source->set_clip(resources::load<AudioClip>("files/nofilter/" + core.hotspot_audio));
    source->loop = false;
    if (!source->is_playing()) source->play();
}

}  // namespace pellora
