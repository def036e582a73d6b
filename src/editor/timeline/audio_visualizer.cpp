/*
 * Makes two half-transparent bars per sample once, then sets their heights in every update from
 * the newest samples. Both steps rely on the order of bars_: bars 2n and 2n + 1 belong to sample
 * n.
 */
#include "editor/timeline/audio_visualizer.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"

namespace pellora {
namespace {

constexpr std::size_t sample_count = 128;
const Vec2 bar_size{3, 20};
constexpr float gain = 100.0f / 32768;

}  // namespace

void audio_visualizer::start() {
    for (std::size_t index = 0; index < sample_count; ++index) {
        for (const float side : {1.0f, -1.0f}) {
            SceneObject& bar = object().add_child("bar");
            auto& image = bar.add<Image>();
            image.color = Color::white.with_alpha(0.5f);
            image.rect().size_delta = bar_size;
            bar.set_local_position({side * bar_size.x * static_cast<float>(index), 0, 0});
            bar.set_local_scale({0, 0.1f, 0});
            bars_.emplace_back(&bar);
        }
    }
}

void audio_visualizer::update() {
    const auto source = microphone.lock();
    const auto heard = source ? source->samples() : std::span<const std::int16_t>();
    // With 128 samples or fewer the bars stay as they are, because last() below needs 129.
    if (heard.size() <= sample_count) return;
    const auto latest = heard.last(sample_count + 1);
    for (std::size_t bar = 0; bar < bars_.size(); ++bar) {
        // A sample of -16384 gives a height scale of 50.
        bars_[bar]->set_local_scale({1, gain * static_cast<float>(std::abs(latest[bar / 2])), 1});
    }
}

}  // namespace pellora
