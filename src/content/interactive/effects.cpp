// The particles and sounds of the shelf game.

#include "content/kit/theme.h"
#include "engine/audio/synth.h"
#include "engine/render/particle_system.h"
#include "engine/scene/template.h"
#include "interactive/game/roles.h"

namespace pellora {
namespace {

// Defines particle effects and short synthesized sounds under the names they are loaded by. Four
// of the effects start from `fountain`, which turns the root upwards and sets shape, colours and
// times; each template then sets its own values over these, so `fountain` has to come first. The
// drip and the confetti start playing as soon as they are built and carry a component for their
// removal. The other three are left for their user to play.
constexpr Color gold = Color::hex(0xffc629), pale_gold = Color::hex(0xfff0a0);

/// Throws its particles upwards when it is played.
ParticleSystem& fountain(SceneObject& root, ParticleSystem::Shape shape, std::vector<Color> colors, float seconds) {
    // A turn of -90 degrees about x brings the object's +z axis to point straight up.
    root.set_local_rotation(euler(-90, 0, 0));
    auto& particles = root.add<ParticleSystem>();
    particles.shape = shape;
    particles.colors = std::move(colors);
    // Particles live as long as the effect lasts, unless the template shortens `lifetime`
    // afterwards.
    particles.duration = particles.lifetime = seconds;
    return particles;
}

DEFINE_TEMPLATE("Prefabs/EffectScoreup", [](SceneObject& root) {
    auto& stars = fountain(root, ParticleSystem::Shape::Star, {gold, pale_gold, Color::white}, 1);
    stars.size = 0.035f, stars.speed = 0.5f, stars.spread = 80, stars.gravity = 0.4f;
});

DEFINE_TEMPLATE("Prefabs/EffectSuccess", [](SceneObject& root) {
    auto& coins = fountain(root, ParticleSystem::Shape::Drop, {gold, pale_gold, theme::warning}, 2);
    // New coins appear for 2 seconds, but each lives only 1.2.
    coins.max_particles = 90, coins.lifetime = 1.2f;
    coins.size = 0.025f, coins.speed = 1.5f, coins.spread = 25, coins.gravity = 2.4f;
});

DEFINE_TEMPLATE("Prefabs/EffectFailed", [](SceneObject& root) {
    auto& smoke =
        fountain(root, ParticleSystem::Shape::Drop, {Color::hex(0x222222, 0.6f), Color::hex(0x666666, 0.5f)}, 2);
    smoke.max_particles = 40, smoke.lifetime = 1.4f;
    // Negative gravity pulls upwards, so the slow smoke keeps rising.
    smoke.size = 0.06f, smoke.speed = 0.2f, smoke.spread = 60, smoke.gravity = -0.25f;
});

DEFINE_TEMPLATE("Prefabs/TareDrip", [](SceneObject& root) {
    auto& drops = fountain(root, ParticleSystem::Shape::Drop, {Color::hex(0x4a1f08), Color::hex(0x7a3a10)}, 4);
    drops.max_particles = 45, drops.lifetime = 0.45f;
    // Drops start anywhere along a strip 0.12 wide instead of at one point. They have hardly any
    // speed of their own, so gravity does nearly all the work.
    drops.start_area = {0.12f, 0.02f, 0};
    drops.size = 0.009f, drops.speed = 0.02f, drops.gravity = 2.5f;
    // Played only after all fields are set, so the first drops already have the right values.
    drops.play();
    root.add<EffectDestroyAfterDuration>();
});

DEFINE_TEMPLATE("Prefabs/Ambient_Confetti_Brisquel", [](SceneObject& root) {
    // Does not go through `fountain`, so the root keeps its rotation. The particles start in a
    // volume of 6 by 6 by 3 instead of at a point.
    auto& confetti = root.add<ParticleSystem>();
    confetti.shape = ParticleSystem::Shape::Paper;
    confetti.colors = {gold, theme::accent_bright, theme::success, theme::danger, Color::white};
    confetti.max_particles = 3000, confetti.duration = 11, confetti.lifetime = 4;
    confetti.start_area = {6, 6, 3};
    confetti.size = 0.045f, confetti.speed = 2, confetti.spread = 20;
    confetti.play();
    root.add<EffectDestroyAfterDuration>();
});

// The names of these clips are keys, so they must stay exactly as they are, however odd.
DEFINE_RESOURCE(AudioClip, "Audio/Coin Picked", [] { return Synth().melody({83, 88}, 0.07f).clip(); });
// Two falling tones: the first is over at 0.22 seconds, and the second, lower one starts at 0.26,
// after a short silence.
DEFINE_RESOURCE(AudioClip, "Audio/stupid1",
                [] { return Synth().glide(0, 0.22f, 311, 277).glide(0.26f, 0.6f, 262, 165).clip(); });
DEFINE_RESOURCE(AudioClip, "Audio/037601712-money-shower-raining-coins-gol", [] {
    return Synth()
        .melody({72, 76, 79, 84}, 0.09f)
        .melody({96, 91, 100, 93, 98, 88, 96, 103, 91, 100}, 0.06f, 0.3f, 0.15f)
        .clip();
});
DEFINE_RESOURCE(AudioClip, "Audio/105796137-shop-barcode-scanner-short",
                [] { return Synth().tone(0, 0.12f, 2400).clip(); });

}  // namespace
}  // namespace pellora
