/*
 * Runs a headless engine frame by frame and drives it with injected input. All the input helpers
 * and waits end up in step, which lets the background tasks finish before it advances the clock by
 * one frame. The temporary folder and the log belong to the object rather than to the engine, so
 * both survive a restart. Captured pixels and the live labels give tests their view of the result,
 * and the IsNear matchers compare colours and points with a tolerance.
 */
#include "support/test_engine.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <thread>

#include "core/files/file_io_local.h"
#include "engine/base/files.h"
#include "engine/base/random.h"
#include "engine/base/tasks.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

void engine::PrintTo(const Color& color, std::ostream* out) {
    *out << Value(color).to_text();
}

namespace pellora {
namespace {

// The conversion to Vec3 drops alpha. Each of the other channels must be within the tolerance by
// itself, so a large error in one is not averaged away.
MATCHER_P2(ColorNear, expected, tolerance, "is near " + Value(expected).to_text()) {
    return glm::all(glm::lessThanEqual(glm::abs(Vec3(arg.vec4() - expected.vec4())), Vec3(tolerance)));
}

MATCHER_P2(PointNear, expected, tolerance, "is near " + Value(expected).to_text()) {
    *result_listener << "it is " << Value(arg).to_text();
    return glm::distance(arg, expected) <= tolerance;
}

/// Under AddressSanitizer, keeps every library that is loaded now until the process ends. The graphics driver is
/// unloaded with the window and leaves memory behind; the leak checker can only tell whose it was, and pass over it
/// (tests/support/leaks.supp), while the driver is still there.
void keep_libraries_loaded() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* names) {
            // The main program is listed with an empty name and needs no keeping. Returning 0
            // continues the iteration.
            if (*library->dlpi_name) static_cast<std::vector<std::string>*>(names)->push_back(library->dlpi_name);
            return 0;
        },
        &loaded);
    // RTLD_NOLOAD loads nothing new and only finds what is already there; RTLD_NODELETE then pins
    // it. The handles are dropped on purpose.
    for (const std::string& name : loaded) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "pellora-test-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so afterwards `pattern` is the path of the
    // new folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code is used because a destructor must not throw; a folder that
    // cannot be removed stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(const std::filesystem::path& name, std::string_view bytes) const {
    const auto written = files::write(path_ / name, bytes);
    EXPECT_TRUE(written) << written.error();
    return path_ / name;
}

TestEngine::TestEngine(Size size) : size_(size) {
    // Redirected before the engine starts, so that the lines of its start-up are kept too. The
    // lock lets a line arrive from another thread while a test reads the log.
    log::redirect([this](log::Level, const std::string& line) {
        const std::lock_guard lock(log_mutex_);
        log_ += line + "\n";
    });
    std::filesystem::create_directories(package_folder());
    start();
}

TestEngine::~TestEngine() {
    // The engine stops first, so that its last lines still reach `log_`. The redirection captures
    // `this` and must end before the members are destroyed.
    stop();
    log::redirect({});
    constexpr std::size_t shown_tail = 6000;
    if (testing::Test::HasFailure()) {
        // The inner minimum keeps the subtraction from going below zero: a log of 10000 characters
        // is shown from 4000 on, one of 500 from its beginning.
        std::cerr << "The log ends:\n" << log_.substr(log_.size() - std::min(log_.size(), shown_tail));
    }
}

void TestEngine::start() {
    auto started = Engine::start({.title = "test",
                                  .window_size = size_,
                                  .headless = true,
                                  .draw_on_capture = true,
                                  .package = package_folder(),
                                  .data = data_folder()});
    if (!started) throw std::runtime_error(started.error());
    engine_ = std::move(*started);
    // Seeded at each start, so a restarted engine begins with the same random sequence as the
    // first one.
    random::seed(1);
    // No test sees the cards that happen to be in this machine.
    file_io_local::get_instance().mount_folder = folder_.path() / "mounts";
}

void TestEngine::stop() {
    // This must come before the reset, which unloads the libraries it is meant to keep.
    keep_libraries_loaded();
    engine_.reset();
}

void TestEngine::restart() {
    stop();
    start();
}

void TestEngine::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        tasks::wait_until_idle();
        engine_->step(std::chrono::duration<double>(frame_time).count());
    }
}

void TestEngine::run_for(std::chrono::milliseconds duration) {
    // Rounds up to whole frames: 50 ms gives 69 / 20 = 3 frames, 40 ms gives 59 / 20 = 2, and zero
    // gives none.
    step(static_cast<int>((duration + frame_time - 1ms) / frame_time));
}

bool TestEngine::run_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    // Most conditions need only a few frames and no peer.
    constexpr int unpaced_frames = 10;
    // The condition is tested before the first step and again after the last one, so one that
    // already holds costs no frame. A limit of 100 ms allows five steps.
    for (int frame = 0; !condition(); ++frame) {
        if (frame * frame_time >= limit) return false;
        // Taken before the step, so that the time the step itself needs counts towards the 20 ms
        // and only the rest is slept.
        const auto due = std::chrono::steady_clock::now() + frame_time;
        step();
        if (frame >= unpaced_frames) std::this_thread::sleep_until(due);
    }
    return true;
}

void TestEngine::move_mouse(Vec2 pixel) {
    input::inject(input::MoveEvent{pixel});
    step();
}

void TestEngine::click(Vec2 pixel, MouseButton button) {
    move_mouse(pixel);
    // Press and release go into separate frames, so that the engine sees the button held for one.
    // With the move before and the frame after, a click takes four frames.
    for (const bool pressed : {true, false}) {
        input::inject(input::ButtonEvent{button, pressed});
        step();
    }
    step();
}

void TestEngine::click(std::string_view object_name) {
    const SceneObject* object = scenes::find(object_name);
    // A failed assertion only leaves this method; the test that called it goes on, marked as
    // failed.
    ASSERT_TRUE(object) << "nothing named \"" << object_name << "\" is shown in \"" << scenes::loaded_name() << "\"";
    click(*object);
}

void TestEngine::click(const SceneObject& object) {
    click(screen_position(object));
}

void TestEngine::drag(Vec2 from, Vec2 to, int frames, MouseButton button) {
    move_mouse(from);
    input::inject(input::ButtonEvent{button, true});
    step();
    // Counting from 1 skips the starting point, where the mouse already is, and makes the last
    // move land exactly on `to`. From x = 0 to 100 in 10 frames, it moves 10 pixels at a time.
    for (int i = 1; i <= frames; ++i)
        move_mouse(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    input::inject(input::ButtonEvent{button, false});
    step();
}

void TestEngine::press(Key key) {
    for (const bool pressed : {true, false}) {
        input::inject(input::KeyEvent{key, pressed});
        step();
    }
}

void TestEngine::type(std::string text) {
    input::inject(input::TextEvent{std::move(text)});
    step();
}

void TestEngine::click_text(std::string_view text) {
    const Text* label = label_reading(text);
    ASSERT_TRUE(label) << "nothing reads \"" << text << "\" in \"" << scenes::loaded_name() << "\"";
    click(label->object());
}

Vec2 TestEngine::centre() const {
    return Vec2(screen::size()) * 0.5f;
}

Vec2 TestEngine::screen_position(const SceneObject& object) const {
    const Vec3 point = object.to_world({object.rect() ? object.rect()->area().centre() : Vec2(), 0});
    const Canvas* canvas = Canvas::root_of(object);
    const bool on_screen = canvas && canvas->mode() == Canvas::Mode::Screen;
    // A point on a screen canvas is already in pixels. Others are projected by the main camera, or
    // returned as they are when there is none.
    return on_screen || !Camera::main() ? point : Camera::main()->world_to_screen(point);
}

Color TestEngine::pixel(Vec2 pixel) const {
    // Fractions of a pixel are cut off, and each call captures the screen again.
    return screen::capture().pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

std::vector<std::string> TestEngine::visible_texts() const {
    std::vector<std::string> texts;
    for (const Text* label : scenes::find_all<Text>()) {
        // Labels that are disabled, fully transparent or empty are left out.
        if (label->enabled() && label->color.a > 0 && !label->text.empty()) texts.push_back(label->shown_text());
    }
    return texts;
}

Text* TestEngine::label_reading(std::string_view text) {
    const auto labels = scenes::find_all<Text>();
    // Compares the stored text, markup included, whereas visible_texts returns what is shown.
    const auto found = std::ranges::find_if(labels, [&](const Text* label) { return label->text == text; });
    return found == labels.end() ? nullptr : *found;
}

void TestEngine::save_screenshot(const std::filesystem::path& png) const {
    EXPECT_TRUE(files::write(png, screen::capture().encode_png()));
}

std::string TestEngine::log() const {
    // The copy is made under the lock, so the caller may keep it while logging goes on.
    const std::lock_guard lock(log_mutex_);
    return log_;
}

testing::Matcher<Color> IsNear(Color expected, float tolerance) {
    return ColorNear(expected, tolerance);
}

testing::Matcher<Vec3> IsNear(Vec3 expected, float tolerance) {
    return PointNear(expected, tolerance);
}

}  // namespace pellora
