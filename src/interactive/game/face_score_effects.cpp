// What a product shows around itself: effects, the hint panel and the debug balloon.

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "interactive/game/face_score.h"
#include "interactive/game/face_scoring_manager.h"
#include "interactive/game/roles.h"
#include "vr/headset/grabbable.h"

namespace pellora {
namespace {

/// Null when the template is missing or has no particles.
ParticleSystem* start_effect(std::string_view path, SceneObject* parent, std::string_view sound) {
    // Played before the template is tried, so the sound does not depend on the effect being there.
    audio::play_at_point(resources::load<AudioClip>(sound), {});
    SceneObject* effect = instantiate(path, parent);
    if (!effect) return nullptr;
    effect->add<EffectDestroyAfterDuration>();
    return effect->get<ParticleSystem>();
}

}  // namespace

void FaceScore::apply_scoreup(int count) {
    apply_scoreup_effect(count);
    ++face_scoring_manager->counts["scoreup"];
}

void FaceScore::apply_scoreup_effect(int max_particles) {
    ParticleSystem* particles = start_effect("Prefabs/EffectScoreup", &object(), "Audio/Coin Picked");
    if (!particles) return;
    // The product may not have been judged yet, so its bounds are taken afresh. A size of 0.1 by
    // 0.2 by 0.08 shifts the effect by -0.0005, -0.001 and -0.0004.
    measure();
    particles->object().set_local_position(boundingbox.size() / 2.0f * -0.01f);
    particles->max_particles = max_particles;
    particles->play();
}

void FaceScore::apply_failed() {
    end_with_effect("Prefabs/EffectFailed", "Audio/stupid1", "failed");
}

void FaceScore::apply_success() {
    end_with_effect("Prefabs/EffectSuccess", "Audio/037601712-money-shower-raining-coins-gol", "success");
}

void FaceScore::end_with_effect(std::string_view effect, std::string_view sound, const std::string& counter) {
    // The effect hangs under the manager, because the product is destroyed in this same call and
    // would take its children along. Its position therefore has to be copied while the product is
    // still there.
    if (ParticleSystem* particles = start_effect(effect, &face_scoring_manager->object(), sound)) {
        particles->object().set_position(object().position());
        particles->play();
    }
    destroy_gameobject();
    // Reads the component after destroy(), as update() does with is_destroyed(), so it relies on
    // destroy() not freeing it at once.
    ++face_scoring_manager->counts[counter];
}

void FaceScore::destroy_gameobject() {
    for (auto* grabbable : object().get_all<Grabbable>()) grabbable->grab_points.clear();
    object().destroy();
}

Routine FaceScore::Haptics(float duration, float frequency, float amplitude) {
    HeadsetRuntime::get_instance().set_vibration(frequency, amplitude);
    co_await wait_seconds(duration);
    // Ends the vibration, which a routine dropped during the wait would leave running. Of two that
    // overlap, the first to end silences both.
    HeadsetRuntime::get_instance().set_vibration(0, 0);
}

void FaceScore::add_dynamic_status() {
    dynamic_status = instantiate("Prefabs/dynamic_status", &object());
    if (!dynamic_status) return;
    image_progress = dynamic_status->get_in_children<Image>();
    image_hint = dynamic_status->get_in_children<RawImage>();
    if (image_progress) image_progress->set_enabled(false);
    if (image_hint) image_hint->set_enabled(false);
}

void FaceScore::update_dynamic_status() {
    if (!dynamic_status || !image_hint || !image_progress) return;
    // With no step left the panel goes for good, as only start() adds one. Where nothing has
    // called update_condition() by the first update, it goes then.
    if (!latest_condition) return std::exchange(dynamic_status, nullptr)->destroy();

    const std::string& hint = latest_condition->hint_image_path;
    // Loads when the hint changes, not in each frame. An empty hint hides the image but leaves
    // shown_hint_ alone, so the same hint can return without another load.
    if (!hint.empty() && hint != shown_hint_) image_hint->texture = resources::load<Texture>(shown_hint_ = hint);
    image_hint->set_enabled(!hint.empty());
    image_progress->set_enabled(latest_condition->status_indicator == "circle");
    image_progress->fill_amount = latest_condition->weight;
    // The panel hangs under the product and turns with it, which has to be undone in each frame to
    // keep it upright.
    dynamic_status->set_rotation({});
}

void FaceScore::add_debug() {
    balloon = instantiate("Prefabs/balloon", &object());
    if (!balloon) return;
    balloon->set_local_position({0, 0, -0.01f});
    debug_text = balloon->get_in_children<Text>();
}

void FaceScore::update_debug() {
    // debug_text is found through balloon, so this check covers both.
    if (!debug_text) return;
    debug_text->text = concat(format_fixed(tilt(), 1), '\n', get_state_variant(), '\n');
    if (latest_condition) {
        const Vec3 angles = euler_angles(latest_condition->last_rotation);
        debug_text->text += concat('(', format_fixed(angles.x, 1), ", ", format_fixed(angles.y, 1), ", ",
                                   format_fixed(angles.z, 1), ")\n");
    }
    balloon->set_rotation({});
}

}  // namespace pellora
