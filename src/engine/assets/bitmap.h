#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/base/result.h"

namespace engine {

/// A picture in memory: 8-bit RGBA, rows from the bottom up. Any thread.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(Size size, Color fill);
    /// With undefined pixels, for a caller that writes them all.
    explicit Bitmap(Size size);
    Bitmap(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap other) noexcept;

    /// JPEG, PNG, GIF or BMP. A picture with a side beyond `max_side` is scaled down to fit. For a JPEG or a PNG,
    /// `on_size` learns the size that it will have before its pixels are decoded.
    static Result<Bitmap> decode(std::string_view bytes, int max_side = 16384,
                                 const std::function<void(Size)>& on_size = {});
    std::string encode_png() const;
    std::string encode_jpeg(int quality = 90) const;

    Size size() const { return size_; }
    int width() const { return size_.x; }
    int height() const { return size_.y; }
    bool empty() const { return size_.x == 0 || size_.y == 0; }

    /// Coordinates outside are clamped to the edge.
    Color pixel(int x, int y) const;
    /// Coordinates outside are ignored.
    void set_pixel(int x, int y, Color color);
    std::uint8_t* row(int y) { return bytes_.get() + row_bytes() * y; }
    const std::uint8_t* row(int y) const { return bytes_.get() + row_bytes() * y; }
    std::size_t row_bytes() const { return std::size_t{4} * size_.x; }

    /// Each new pixel is the mean of those it covers.
    Bitmap resized(Size size) const;
    /// The next smaller mipmap level, half as wide and high and at least one pixel: each pixel the mean of the two by
    /// two it covers. An odd last row or column is left out. Much quicker than `resized`.
    Bitmap halved() const;

private:
    Size size_;
    std::unique_ptr<std::uint8_t[]> bytes_;
};

}  // namespace engine
