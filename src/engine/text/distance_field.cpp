/*
 * Measures every pixel's distance to the shape and to its surroundings, as two separable passes of
 * a one-dimensional squared distance transform, columns first and then rows. The difference of the
 * two roots, averaged over blocks of pixels, becomes one signed distance per coarse pixel, stored
 * as a byte.
 */
#include "engine/text/distance_field.h"

#include <cmath>

namespace engine {
namespace {

// Finite, so that two such heights subtract to 0 and not to NaN.
constexpr float far = 1e10f;

/// Replaces each of `count` squared distances, `stride` apart, by the least that any of them offers it: the lower
/// envelope of the parabolas that stand on them.
void spread_along(float* values, int count, int stride) {
    thread_local std::vector<float> heights, starts;
    thread_local std::vector<int> apexes;
    heights.resize(count), starts.resize(count + 1), apexes.resize(count);
    for (int i = 0; i < count; ++i) heights[i] = values[i * stride];

    int last = 0;
    apexes[0] = 0, starts[0] = -far;
    for (int i = 1; i < count; ++i) {
        float start;
        // Drops parabolas that the new one undercuts before they begin. The first start, -far, is
        // out of reach, as heights differ by about `far` at most and are halved, so `last` stays
        // at 0 or above.
        do {
            const int apex = apexes[last];
            start = (heights[i] - heights[apex] + static_cast<float>(i * i - apex * apex)) / (2.0f * (i - apex));
        } while (start <= starts[last] && --last >= 0);
        apexes[++last] = i;
        starts[last] = start;
    }
    for (int i = 0, k = 0; i < count; ++i) {
        while (k < last && starts[k + 1] < i) ++k;
        values[i * stride] = heights[apexes[k]] + static_cast<float>((i - apexes[k]) * (i - apexes[k]));
    }
}

/// The squared distance from each pixel to the shape, or to what is not the shape.
std::vector<float> squared_distances(const std::vector<std::uint8_t>& coverage, Size size, bool to_outside) {
    std::vector<float> distances(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const int covered = to_outside ? 255 - coverage[i] : coverage[i];
        // Half coverage or more counts as distance 0; a quarter gives a gap of about 0.25 pixels.
        const float gap = std::max(0.0f, 0.5f - covered / 255.0f);
        distances[i] = covered == 0 ? far : gap * gap;
    }
    for (int x = 0; x < size.x; ++x) spread_along(&distances[x], size.y, size.x);
    for (int y = 0; y < size.y; ++y) spread_along(&distances[y * size.x], size.x, 1);
    return distances;
}

}  // namespace

std::vector<std::uint8_t> distance_field(const std::vector<std::uint8_t>& coverage, Size size, int reduction,
                                         int spread) {
    const auto outside = squared_distances(coverage, size, false), inside = squared_distances(coverage, size, true);
    const Size coarse = size / reduction;
    std::vector<float> sums(coarse.x * coarse.y);
    for (int y = 0, i = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x, ++i) {
            // Positive inside the shape, negative outside.
            sums[y / reduction * coarse.x + x / reduction] += std::sqrt(inside[i]) - std::sqrt(outside[i]);
        }
    }
    // Averages reduction² pixels, then converts to coarse pixels and to spreads: with reduction 2
    // and spread 4, four distances of 8 sum to 32, and 32 / 64 + 0.5 gives 255.
    const float scale = 0.5f / static_cast<float>(reduction * reduction * reduction * spread);
    std::vector<std::uint8_t> field;
    for (const float sum : sums) field.push_back(static_cast<std::uint8_t>(clamp01(0.5f + sum * scale) * 255 + 0.5f));
    return field;
}

}  // namespace engine
