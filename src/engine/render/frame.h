#pragma once

#include <cstdint>

#include "engine/render/commands.h"

namespace engine {

class Gpu;

/// Records what a frame draws, and has it drawn only when it differs from the frame before.
class Frame {
public:
    static Frame& get();
    Frame();
    ~Frame();

    void set_target(std::shared_ptr<Texture> texture, std::optional<Rect> viewport = std::nullopt);
    const TargetCommand& target() const { return target_; }
    void clear(std::optional<Color> color, bool depth);
    void draw(DrawCommand command);
    void set_global(const std::string& name, Uniform value);
    /// A target for the length of this frame. Frames that ask alike get the same ones.
    std::shared_ptr<Texture> borrow_target(Size size);

    /// Ends the frame. True when the screen was drawn and should be shown. With `lazily` it is drawn only if it also
    /// draws into textures; `capture` makes up for that.
    bool finish(bool lazily);
    /// Has the next frame drawn in any case.
    void invalidate() { invalid_ = true; }
    void set_samples(int samples);
    std::int64_t frames_drawn() const { return frames_drawn_; }

    /// The screen as the last finished frame left it.
    Bitmap capture();
    Bitmap read_back(Texture& texture);

private:
    void start();

    std::unique_ptr<Gpu> gpu_;
    std::vector<Command> recording_, finished_;
    TargetCommand target_;
    std::shared_ptr<const Uniforms> globals_ = std::make_shared<Uniforms>();
    std::vector<std::shared_ptr<Texture>> borrowed_;
    std::size_t borrowed_count_ = 0;
    bool invalid_ = true;
    std::int64_t frames_drawn_ = 0;
    std::optional<Bitmap> captured_;
};

}  // namespace engine
