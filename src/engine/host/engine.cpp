/*
 * Starts the engine, paces its frames and fixes the order of work within each. start opens the
 * window and fills HostState, run repeats step at the target rate, and step takes one frame from
 * events through components to the picture. Subsystems are reached through singletons and free
 * functions, so the order of the calls in step is what ties them together.
 */
#include "engine/host/engine.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/base/tasks.h"
#include "engine/base/time.h"
#include "engine/host/host_state.h"
#include "engine/host/window.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/light.h"
#include "engine/render/storage.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_batch.h"

namespace engine {

Result<std::unique_ptr<Engine>> Engine::start(const EngineOptions& options) {
    // A peer that hangs up is an error of that write, not the end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The window comes first, so a failure returns before the shared HostState is touched.
    auto window = Window::open(options);
    if (!window) return Error{window.error()};

    HostState& host = HostState::get();
    host.options = options;
    host.paths.package = options.package;
    host.paths.data = options.data;
    host.paths.cache = options.data / "cache";
    std::error_code ignored;  // whoever writes there reports it
    std::filesystem::create_directories(host.paths.cache, ignored);
    Frame::get();
    return std::unique_ptr<Engine>(new Engine(std::move(*window)));
}

Engine::Engine(std::unique_ptr<Window> window) : window_(std::move(window)) {}

Engine::~Engine() {
    // This body runs before window_ is destroyed, so the OpenGL context still exists while the
    // shutdown actions run.
    World::get().quit();
    tasks::stop();
    run_shutdown_actions();
    tasks::stop();  // for what was posted while the singletons ended their threads
}

void Engine::run(const std::function<bool()>& is_done) {
    time::follow(time::system_utc_milliseconds);
    using Clock = std::chrono::steady_clock;
    Clock::time_point previous = Clock::now(), due = previous;
    while (!host::is_quitting() && !(is_done && is_done())) {
        const Clock::time_point now = Clock::now();
        // Measures from the start of one frame to the start of the next, sleep included.
        step(std::chrono::duration<double>(now - std::exchange(previous, now)).count());

        const auto period = Clock::duration(std::chrono::seconds(1)) / screen::target_frame_rate();
        // Adding to the previous due time keeps the rate from drifting. The max drops missed
        // frames: with a period of 17 ms and due at 100, a frame that starts at 150 sets due to
        // 150, not 117, so no burst follows.
        due = is_loading_ ? Clock::now() : std::max(due + period, now);
        std::this_thread::sleep_until(due);
    }
}

void Engine::step(double seconds) {
    World& world = World::get();

    // What has happened since the last frame.
    time::advance(seconds);
    window_->poll_events();
    input::begin_frame();
    tasks::run_posted();
    const bool is_uploading = upload_decoded_textures();
    world.load_requested_scene();

    // The components' work.
    fit_screen_canvases();
    // Runs again after the simulation and after late_update, so that components created in the
    // meantime are started before the next stage.
    world.start_new_components();
    pointer::process();
    world.update();
    physics::simulate(time::delta());
    world.start_new_components();
    world.late_update();
    audio::update();
    world.start_new_components();

    // The picture.
    fit_screen_canvases();
    apply_layouts();
    lighting::publish();
    Camera::render_all();
    draw_screen_canvases();
    world.draw_gui();
    world.end_frame();
    // The buffers are swapped only when finish reports true.
    if (Frame::get().finish(HostState::get().options.draw_on_capture)) window_->present();

    // Comes after drawing, so nothing is freed while the passes above may still use it.
    world.destroy_doomed();
    is_loading_ = is_uploading || world.has_requested_scene();
}

}  // namespace engine
