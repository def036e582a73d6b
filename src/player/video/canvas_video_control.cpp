/*
 * Links the video bar's widgets to whichever player the active cinema holds. Control goes one way
 * through named events, whose callbacks look the player up when they fire and so hold neither a
 * bar nor a player. State comes back the other way, as each frame copies the player's playing flag
 * and position to the buttons and the slider. The seek buttons find their callbacks by name alone,
 * so both sides build it with the same helper.
 */
#include "player/video/canvas_video_control.h"

#include "core/events/event_manager.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "engine/video/video_player.h"
#include "player/cinema/cinema.h"

namespace pellora {
namespace {

VideoPlayer* scene_player() {
    return pellora_cinema::active ? pellora_cinema::active->active_media_player.get() : nullptr;
}

std::string seek_event(int percent) {
    return concat("on_video_seek_", percent);
}

}  // namespace

void canvas_video_control::seek(float ratio) {
    VideoPlayer* player = scene_player();
    // Without a positive duration there is nothing to take a fraction of, so the call does
    // nothing. A ratio of 0.2 on a duration of 300 seeks to 60.
    if (player && player->duration() > 0) player->seek_fast(player->duration() * ratio);
}

void canvas_video_control::on_start() {
    canvas_base::on_start();
    init_events();
    init_ui();
}

void canvas_video_control::on_update() {
    canvas_base::on_update();
    update_ui();
}

void canvas_video_control::init_events() {
    EventManager& events = EventManager::get_instance();
    events.add_callback("on_video_pause", [](const Value&) {
        if (VideoPlayer* player = scene_player()) player->pause();
    });
    events.add_callback("on_video_play", [](const Value&) {
        if (VideoPlayer* player = scene_player()) player->play();
    });
    // Every whole percent from 0 to 99 gets an event, so the names given out by `init_seeks` are
    // covered for any `seek_count` up to 100.
    for (int percent = 0; percent < 100; ++percent) {
        events.add_callback(seek_event(percent), [percent](const Value&) { seek(static_cast<float>(percent) / 100); });
    }
}

void canvas_video_control::init_ui() {
    using canvas_base_enstension::find_from_children;
    on_video_pause_object_ = find_from_children(object(), "on_video_pause");
    on_video_play_object_ = find_from_children(object(), "on_video_play");
    on_video_play_object_->set_active(false);
    video_slider_ = find_from_children<Slider>(object(), "video_slider");
    video_slider_->set_value(0, Notify::No);
    init_seeks();
}

void canvas_video_control::init_seeks() {
    for (int i = 0; i < seek_count; ++i) {
        SceneObject& button = *instantiate("Prefabs/canvas_element/on_video_seek", &object());
        button.set_local_position(button.local_position() + axis::right * (seek_spacing * static_cast<float>(i)));
        // The integer division rounds down: with 15 buttons, the second one gets 6 and the last
        // one 93.
        button.name = seek_event(i * 100 / seek_count);
    }
}

void canvas_video_control::update_ui() {
    const VideoPlayer* player = scene_player();
    // While a player is still opening, the widgets keep what they last showed. With no player at
    // all, both buttons are hidden.
    if (player && !player->is_ready()) return;
    on_video_pause_object_->set_active(player && player->is_playing());
    on_video_play_object_->set_active(player && !player->is_playing());
    if (player && player->duration() > 0)
        video_slider_->set_value(player->current_time() / player->duration(), Notify::No);
}

}  // namespace pellora
