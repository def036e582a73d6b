/*
 * One Mersenne Twister, seeded by the system on first use, feeds both ranges; `seed` makes what
 * follows repeatable.
 */
#include "engine/base/random.h"

#include <random>

namespace engine::random {
namespace {

std::mt19937& generator() {
    static std::mt19937 instance(std::random_device{}());
    return instance;
}

}  // namespace

void seed(std::uint32_t value) {
    generator().seed(value);
}

int range(int min, int max) {
    // The integer distribution includes both ends: range(0, 3) draws from 0..2.
    return min < max ? std::uniform_int_distribution(min, max - 1)(generator()) : min;
}

float range(float min, float max) {
    return min < max ? std::uniform_real_distribution(min, max)(generator()) : min;
}

}  // namespace engine::random
