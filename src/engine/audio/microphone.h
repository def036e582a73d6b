#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/result.h"

namespace engine {

class AudioClip;

/// A mono recording from the system's default input, running for as long as this exists. Main thread only.
class Microphone {
public:
    static constexpr int sample_rate = 44100;

    /// What is said after `max_seconds` is not kept. Fails when there is no input device.
    static Result<std::unique_ptr<Microphone>> open(int max_seconds);
    Microphone(const Microphone&) = delete;
    ~Microphone();

    /// All that has been heard so far; valid until the next call.
    std::span<const std::int16_t> samples();
    std::shared_ptr<AudioClip> clip();

private:
    Microphone(std::uint32_t device, std::size_t max_samples) : device_(device), max_samples_(max_samples) {}

    std::uint32_t device_;
    std::size_t max_samples_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
