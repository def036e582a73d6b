#include "developer/video_samples.h"

#include "core/utils/time_utils.h"
#include "developer/panel.h"
#include "developer/service_samples.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "player/video/alt_video_manager.h"

namespace pellora {
namespace {

SceneObject& create_shape(std::string name, std::shared_ptr<Mesh> mesh) {
    SceneObject& shape = SceneObject::create(std::move(name));
    shape.add<Renderer>(std::move(mesh));
    return shape;
}

/// Lies flat at the origin, 16 by 9.
SceneObject& create_plane() {
    MeshData flat;
    flat.append(Mesh::quad()->data(), trs({}, euler(90, 0, 0), Vec3(10)));
    SceneObject& plane = create_shape("Plane", Mesh::create(std::move(flat)));
    plane.set_local_scale({1.6f, 0, 0.9f});
    return plane;
}

MovieTexturePlayer* play_looping(const std::string& path, SceneObject& target) {
    AltVideoManager::get_instance().load_and_play(path, true, true, target, true);
    return target.get<MovieTexturePlayer>();
}

}  // namespace

void MainVideoTest::start() {
    if (SceneObject* sphere = scenes::find("sphere")) play_looping(path, *sphere);
}

void AltVideoControl::start() {
    player_ = play_looping(path, create_plane());
}

void AltVideoControl::draw_gui() {
    if (!player_) return;
    const float position = player_->current_time(), duration = player_->duration();
    const auto row = [](int index) { return from_top_left(0, index * 30, 400, 30); };
    gui::label(row(0), path);
    gui::label(row(1), concat(int(position), " / ", int(duration), " ms"));

    const Rect slider = row(2);
    if (gui::button(slider, ""))
        player_->seek(duration * clamp01((input::cursor_position().x - slider.x) / slider.width));
    gui::box({slider.x, slider.y, duration > 0 ? slider.width * position / duration : 0, slider.height}, "");

    if (gui::button(row(3), "Foward")) player_->seek(std::min(position + duration / 10, duration));
    if (gui::button(row(4), "Rewind")) player_->seek(std::max(position - duration / 10, 0.0f));
    if (gui::button(row(5), "Pause/Play")) player_->is_playing() ? player_->pause() : player_->play();
}

void AltVideoFinder::draw_gui() {
    if (!finder) return;
    if (gui::button(from_top_left(0, 0, 200, 50), "finish")) return finder.reset();
    if (gui::button(from_top_left(200, 0, 200, 50), "..")) return finder->up();
    if (const auto file = draw_finder(*finder, 50)) play_looping("file://" + *file, create_plane());
}

void AltVideoLoad::start() {
    for (const std::string& path : paths) {
        SceneObject& plane = create_plane();
        scenes::keep_across_loads(plane);
        AltVideoManager::get_instance().load(path, true, true, true, plane);
    }
}

void AltVideoLoad::update() {
    if (!AltVideoManager::get_instance().is_ready()) return;
    AltVideoManager::get_instance().standby();
    scenes::load(next_level);
    set_enabled(false);
}

void AltVideoLoad::draw_gui() {
    AltVideoManager::get_instance().on_gui();
}

void AltVideoPlay::start() {
    play_looping(path, create_shape("Sphere", Mesh::sphere()));
}

void AltVideoPlay::update() {
    if (frames_++ == max) scenes::load(next_level);
}

void AltVideoPlayAndRemove::start() {
    started_at_ = TimeUtils::now_in_milliseconds();
    if (correct_ratio) object().set_local_scale({float(screen::size().x) / screen::size().y, 1, 1});
    object().set_local_rotation({});
    play_looping(path, object());
}

void AltVideoPlayAndRemove::update() {
    if (timeout > 0 && TimeUtils::elapsed_in_milliseconds(started_at_) >= timeout) object().destroy();
}

}  // namespace pellora
