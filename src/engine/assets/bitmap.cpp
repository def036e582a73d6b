/*
 * Keeps an image as rows of four bytes per pixel, one each for red, green, blue and alpha, and
 * copies, reads, writes and shrinks it. The constructor that takes just a size leaves the pixels
 * unset, so whoever uses it has to fill them all.
 */
#include "engine/assets/bitmap.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::array<std::uint8_t, 4> to_bytes(Color color) {
    // Rounds to the nearest step: 0.5 becomes 128. Values outside 0 to 1 are clamped first, as
    // they would not fit a byte.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace

Bitmap::Bitmap(Size size)
    : size_(glm::max(size, Size())), bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(row_bytes() * size_.y)) {}

Bitmap::Bitmap(Size size, Color fill) : Bitmap(size) {
    const auto bytes = to_bytes(fill);
    for (std::size_t at = 0; at < row_bytes() * size_.y; at += 4) std::memcpy(&bytes_[at], bytes.data(), 4);
}

Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.size_) {
    if (!empty()) std::memcpy(row(0), other.row(0), row_bytes() * size_.y);
}

// The source is left with a size of zero, matching the bytes it no longer has.
Bitmap::Bitmap(Bitmap&& other) noexcept : size_(std::exchange(other.size_, {})), bytes_(std::move(other.bytes_)) {}

// The parameter is already a copy or a moved bitmap, so swapping is enough, and assigning a bitmap
// to itself does no harm.
Bitmap& Bitmap::operator=(Bitmap other) noexcept {
    std::swap(size_, other.size_);
    std::swap(bytes_, other.bytes_);
    return *this;
}

Color Bitmap::pixel(int x, int y) const {
    if (empty()) return Color::clear;
    // Coordinates outside read the nearest edge pixel, whereas set_pixel ignores them.
    const std::uint8_t* p = row(std::clamp(y, 0, size_.y - 1)) + 4 * std::clamp(x, 0, size_.x - 1);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Bitmap::set_pixel(int x, int y, Color color) {
    if (x >= 0 && y >= 0 && x < size_.x && y < size_.y) std::memcpy(row(y) + 4 * x, to_bytes(color).data(), 4);
}

Bitmap Bitmap::halved() const {
    // An odd side drops its last line: 5 columns become 2, made from columns 0 to 3.
    Bitmap result(glm::max(size_ / 2, 1));
    // Along a side of one pixel, the pixel stands for both of the pair.
    const int next_column = size_.x > 1 ? 4 : 0;
    for (int y = 0; y < result.height(); ++y) {
        const std::uint8_t* lower = row(2 * y);
        const std::uint8_t* upper = row(std::min(2 * y + 1, size_.y - 1));
        std::uint8_t* out = result.row(y);
        for (int x = 0; x < result.width(); ++x, lower += 2 * next_column, upper += 2 * next_column) {
            // Adding 2 before dividing by 4 rounds to the nearest: a sum of 7 gives 2.
            for (int c = 0; c < 4; ++c) {
                *out++ = static_cast<std::uint8_t>(
                    (lower[c] + lower[c + next_column] + upper[c] + upper[c + next_column] + 2) / 4);
            }
        }
    }
    return result;
}

Bitmap Bitmap::resized(Size size) const {
    if (empty()) return {size, Color::clear};
    const auto span = [](int index, int from, int to) {
        // Shrinking 5 pixels to 2 gives the ranges 0 to 2 and 2 to 5, ends excluded. When
        // enlarging, a range could be empty, so it is given at least one pixel, which also keeps
        // count above zero. The product is taken in 64 bits so that large sides do not overflow.
        const auto first = static_cast<int>(std::int64_t{index} * from / to);
        return std::pair(first, std::max(first + 1, static_cast<int>(std::int64_t{index + 1} * from / to)));
    };
    Bitmap result(size);
    for (int y = 0; y < size.y; ++y) {
        const auto [y0, y1] = span(y, size_.y, size.y);
        for (int x = 0; x < size.x; ++x) {
            const auto [x0, x1] = span(x, size_.x, size.x);
            std::uint64_t sums[4] = {};
            for (int source_y = y0; source_y < y1; ++source_y) {
                for (int at = 4 * x0; at < 4 * x1; ++at) sums[at % 4] += row(source_y)[at];
            }
            const auto count = static_cast<std::uint64_t>(x1 - x0) * (y1 - y0);
            // Adding half the count rounds the mean: a sum of 7 over 2 pixels gives 4.
            for (int c = 0; c < 4; ++c)
                result.row(y)[4 * x + c] = static_cast<std::uint8_t>((sums[c] + count / 2) / count);
        }
    }
    return result;
}

}  // namespace engine
