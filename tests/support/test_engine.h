#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>

#include "core/prelude.h"
#include "engine/assets/bitmap.h"
#include "engine/host/engine.h"
#include "engine/input/input.h"

namespace engine {
void PrintTo(const Color& color, std::ostream* out);
}

namespace pellora {

using namespace std::chrono_literals;

/// A folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }
    /// Writes a file below it and returns the full path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

/// The real engine, offscreen, with a stepped clock, injected input and a temporary package and data folder. Each
/// frame first waits for the worker pool, so decoding never races a test. The log is shown when the test fails.
class TestEngine {
public:
    explicit TestEngine(Size size = {640, 360});
    virtual ~TestEngine();

    std::filesystem::path package_folder() const { return folder_.path() / "package"; }
    std::filesystem::path data_folder() const { return folder_.path() / "data"; }
    /// Shuts the engine down and starts another on the same folders.
    virtual void restart();

    // Time. A frame is 20 ms.
    static constexpr std::chrono::milliseconds frame_time{20};
    void step(int frames = 1);
    void run_for(std::chrono::milliseconds duration);
    /// Only a hang reaches it: a peer or a decoder answers well within it on a busy machine, also under a sanitizer.
    static constexpr std::chrono::seconds hang_limit{120};
    /// Steps until `condition` holds, at no more than real speed, for what waits on a peer or a decoder. False when
    /// it did not within `limit` of the stepped clock. A shorter limit than `hang_limit` is only for what that clock
    /// itself decides, such as a countdown.
    [[nodiscard]] bool run_until(const std::function<bool()>& condition, std::chrono::milliseconds limit = hang_limit);

    // Input. Each runs the frames in which it takes effect.
    void move_mouse(Vec2 pixel);
    void click(Vec2 pixel, MouseButton button = MouseButton::Left);
    /// Clicks where the object appears; fails the test when there is no active one of that name.
    void click(std::string_view object_name);
    void click(const SceneObject& object);
    /// Clicks the label that reads so; fails the test when there is none.
    void click_text(std::string_view text);
    void drag(Vec2 from, Vec2 to, int frames = 10, MouseButton button = MouseButton::Left);
    void press(Key key);
    void type(std::string text);

    // What the viewer sees.
    Vec2 centre() const;
    /// Of the middle of its rectangle, or else of its origin, on a screen canvas or through the main camera.
    Vec2 screen_position(const SceneObject& object) const;
    Color pixel(Vec2 pixel) const;
    Color centre_pixel() const { return pixel(centre()); }
    /// The texts on all live labels, as they read without their markup.
    std::vector<std::string> visible_texts() const;
    /// The first label that reads so; null when there is none.
    static Text* label_reading(std::string_view text);
    void save_screenshot(const std::filesystem::path& png) const;

    /// Every line logged so far.
    std::string log() const;

private:
    void start();
    void stop();

    TempFolder folder_;
    Size size_;
    mutable std::mutex log_mutex_;
    std::string log_;
    std::unique_ptr<Engine> engine_;
};

/// Alpha is not compared.
testing::Matcher<Color> IsNear(Color expected, float tolerance = 0.06f);
testing::Matcher<Vec3> IsNear(Vec3 expected, float tolerance = 1e-3f);

}  // namespace pellora
