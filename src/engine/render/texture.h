#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/bitmap.h"

namespace engine {

/// One picture of a video: 8-bit Y, U and V planes, rows from the top down, the last two at half size.
struct VideoFrame {
    Size size;
    std::array<const std::uint8_t*, 3> planes{};
    std::array<int, 3> strides{};
    bool full_range = false;
    bool bt709 = true;  ///< else BT.601
    /// Keeps the planes alive until they have been uploaded.
    std::shared_ptr<const void> owner;
};

/// A picture for drawing; (0, 0) is its bottom left. Its memory goes with its last owner. Main thread only.
class Texture {
public:
    static std::shared_ptr<Texture> create(Bitmap bitmap);
    static std::shared_ptr<Texture> solid(Color color);
    /// Something a camera or `graphics::set_target` can draw into; it has a depth buffer.
    static std::shared_ptr<Texture> render_target(Size size);
    /// Decodes at once, so it suits small pictures. Null when the file is none.
    static std::shared_ptr<Texture> from_file(const std::filesystem::path& file);

    using Loaded = std::function<void(Result<std::shared_ptr<Texture>>)>;
    /// Decodes on a worker and uploads over several frames, so that none is held up; then calls `done`. A picture
    /// beyond the GPU's limit is scaled down.
    static void decode_async(std::string bytes, Loaded done);
    static void load_async(std::filesystem::path file, Loaded done);

    Texture();
    ~Texture();

    Size size() const { return size_; }
    int width() const { return size_.x; }
    int height() const { return size_.y; }

    void set_bitmap(Bitmap bitmap);
    /// Materials and raw images sample the planes directly.
    void set_video_frame(VideoFrame frame);
    /// What it shows now, as RGBA. Slow.
    Bitmap read_pixels();

    /// What a model calls it; else empty.
    std::string name;
    /// Whether coordinates outside 0..1 wrap around, per axis; else the edge goes on.
    glm::bvec2 repeat{false, false};

    /// How many exist, for finding leaks.
    static int count();

    /// The renderer's side.
    struct Storage;
    Storage& storage() const { return *storage_; }

private:
    Size size_;
    std::unique_ptr<Storage> storage_;
};

}  // namespace engine
