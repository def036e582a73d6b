/*
 * Registers the three start-up scenes, each with its screen on an object "main", a main camera and
 * a canvas whose spinner appears only after a wait.
 */
#include "content/startup/startup_scenes.h"

#include "content/kit/kit.h"
#include "core/startup/startup_screens.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "services/network/http_server.h"

namespace pellora {
namespace {

constexpr float patience_seconds = 0.7f;

class LateSpinner final : public Component {
protected:
    void start() override { start_routine(appear()); }

private:
    // A scene that is left before the 0.7 seconds are over never shows the spinner.
    Routine appear() {
        co_await wait_seconds(patience_seconds);
        kit::spinner(object(), "spinner", kit::at({0, 0}, {56, 56}));
    }
};

template <class Screen>
void startup_scene() {
    // The screen component is added before the camera and the canvas exist.
    stage_startup(SceneObject::create("main").add<Screen>());
}

}  // namespace

void stage_startup(pellora_base& screen) {
    screen.takes_files = false;
    SceneObject::create("Camera").add<Camera>().is_main = true;
    kit::canvas(SceneObject::create("Canvas")).object().add<LateSpinner>();
}

DEFINE_SCENE("pellora_awake", [] {
    startup_scene<pellora_awake>();
    PelloraHttpServer::place();
});
DEFINE_SCENE("pellora_begin", startup_scene<pellora_begin>);
DEFINE_SCENE("pellora_begin_editor", startup_scene<pellora_begin_editor>);

}  // namespace pellora
