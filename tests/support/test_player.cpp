/*
 * Starts the whole player on a test engine and steers it as a viewer would. The constructor writes
 * the package and then launches, which configures the settings and steps until the start-up
 * screens have passed; a restart launches again on the same package. Tests then call settle to
 * wait for a scene's content, and look_at or click_marker to reach its markers. These work on the
 * globally active cinema and media, which change with the scene.
 */
#include "support/test_player.h"

#include "core/core.h"
#include "core/startup/launch.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "model/levels/template_level.h"
#include "model/records/base_3d.h"
#include "player/cinema/cinema.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

bool is_starting_up() {
    const std::string& scene = scenes::loaded_name();
    // An empty name means that no scene has been loaded yet, which counts as starting up.
    if (scene.empty() || scene == "pellora_awake" || scene.starts_with("pellora_begin")) return true;
    // The screens that only pass through leave files to later ones.
    const auto* screen = scenes::find_first<pellora_base>();
    return screen && !screen->takes_files;
}

bool is_scene_complete() {
    const pellora_cinema* cinema = pellora_cinema::active;
    const PelloraMedia* scene = PelloraMedia::active_media;
    // Without a cinema or a media record there is no content to wait for, so settle does not hang
    // on a plain screen.
    if (!cinema || !scene) return true;
    return cinema->is_media_load_complated() && !scene->in_marker_creation && !scene->in_preloading;
}

/// On a headset, of the left half of the window.
Vec2 middle_of_view() {
    return Camera::main()->pixel_rect().centre();
}

}  // namespace

TestPlayer::TestPlayer(const TestProject& project, PlayerOptions options)
    : TestEngine(options.size), options_(std::move(options)) {
    project.write_package(package_folder());
    launch();
}

void TestPlayer::restart() {
    // The engine is replaced first, since the new one knows nothing of the settings that launch
    // applies.
    TestEngine::restart();
    launch();
}

void TestPlayer::launch() {
    SettingList settings{{"platform", options_.platform}, {"motion_sensors", options_.motion_sensors}};
    settings.insert(settings.end(), options_.settings.begin(), options_.settings.end());
    const auto configured = launch::configure(package_folder(), settings);
    ASSERT_TRUE(configured) << configured.error();
    if (!options_.launch) return;

    launch::begin();
    // A step that is skipped has its scene for one frame, so the first screen is one that stays.
    constexpr int steady_frames = 3;
    int steady = 0;
    std::string scene;
    ASSERT_TRUE(run_until([&] {
        // The exchange stores the current name and returns that of the previous check, so a change
        // of scene gives false. A new scene gives 0 at its first check and then 1, 2, 3, which
        // ends the wait at the fourth.
        const bool stayed = std::exchange(scene, scenes::loaded_name()) == scenes::loaded_name();
        const PelloraMedia* media = PelloraMedia::active_media;
        // Such a screen moves on without a login, so it must not be taken for the first one that
        // stays.
        const bool passes_login = media && media->template_level && !Core::get_instance().is_editor_mode() &&
                                  !Core::get_instance().enable_user_authentication &&
                                  !media->template_level->is_subcategory_before();
        steady = stayed && !is_starting_up() && !passes_login ? steady + 1 : 0;
        return steady >= steady_frames;
    })) << "start-up stopped at "
        << scene;
}

void TestPlayer::settle() {
    // is_scene_complete also holds before a load has begun, so these frames give one that was just
    // asked for the chance to begin.
    step(2);
    ASSERT_TRUE(run_until(is_scene_complete)) << "the scene did not finish loading";
    step(2);
}

std::string TestPlayer::scene_label() const {
    return PelloraMedia::active_media ? PelloraMedia::active_media->label : "";
}

SceneObject* TestPlayer::marker(std::string_view id) const {
    if (!PelloraMedia::active_media) return nullptr;
    for (const PelloraBase3d* candidate : PelloraMedia::active_media->markers()) {
        if (candidate->_id == id) return candidate->get_object();
    }
    return nullptr;
}

void TestPlayer::look_at(std::string_view marker_id) {
    const SceneObject* target = marker(marker_id);
    ASSERT_TRUE(target) << "no marker " << marker_id;
    look_at(*target);
}

void TestPlayer::look_at(const SceneObject& target) {
    ASSERT_TRUE(pellora_cinema::active);
    // The scene is turned rather than the head, which its tracker would turn back.
    const SceneObject& head = *pellora_cinema::active->head_object;
    SceneObject& scene_root = *pellora_cinema::active->root_touch_object;
    const Quat towards_marker = look_rotation(target.position() - head.position(), scene_root.up());
    // Undoes the direction to the marker, then applies that of the head. With the head facing
    // straight ahead and the marker 30 degrees to the right, the scene turns 30 degrees to the
    // left. It turns about its own origin, which centres the marker when the head is there.
    scene_root.set_rotation(head.rotation() * glm::inverse(towards_marker) * scene_root.rotation());
    // Puts the pointer on the marker too, and runs the frame in which the turn takes effect.
    move_mouse(middle_of_view());
}

void TestPlayer::click_marker(std::string_view marker_id) {
    look_at(marker_id);
    step();
    click(middle_of_view());
}

}  // namespace pellora
