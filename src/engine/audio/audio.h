#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/base/math.h"

namespace engine {
class AudioClip;
}

/// The mix. The sound card is opened by the first sound; without one, sounds run their course unheard. Main thread
/// only.
namespace engine::audio {

/// Of the mix and of streams.
inline constexpr int sample_rate = 48000;

/// Scales everything; 0..1.
float master_gain();
void set_master_gain(float gain);

/// Plays a clip once from a point in the world, whatever becomes of the scene. Null plays nothing.
void play_at_point(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1);

/// Hands over each frame's share of the mix, left and right in turn, while no sound card takes it.
void set_monitor(std::function<void(std::span<const float>)> monitor);

/// For the frame loop, after `late_update`: moves the sounds and the listener to their objects.
void update();

}  // namespace engine::audio
