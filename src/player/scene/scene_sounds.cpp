/*
 * Starts the sounds of a scene and blends its corner sounds by the viewer's direction. Music lives
 * on an object found by the name "music", so it can be picked up again by the next scene, while
 * background audio and corner sounds hang under a new "scene_sounds" object for each scene.
 * `start_for` comes first and creates the corner sources; `update_spatial_audio_old` then sets
 * their volumes each frame, and does nothing for a scene that lacks them.
 */
#include "player/scene/scene_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "model/files/file.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

SceneMusic& place_music_in_scene(SceneObject& root) {
    // `SceneMusic::find` goes by name alone, so the earlier speaker has to go before another one
    // takes that name.
    if (SceneObject* earlier = scenes::find("music")) earlier->destroy();
    SceneObject& speaker = root.add_child("music");
    speaker.set_position({-1, 0, 0});
    auto& music = speaker.add<SceneMusic>();
    music.source().positional = true;
    return music;
}

void init_music(const PelloraMedia& scene, SceneObject& root) {
    if (!scene.music) {
        // A video brings its own sound; other scenes keep the music of the last one.
        if (SceneMusic* playing = SceneMusic::find(); playing && scene.is_video()) playing->source().stop();
        return;
    }
    // Spatial music gets a fresh component with no track and no clip, so it is loaded anew. The
    // shared one can carry on with a track that is already there.
    SceneMusic& music = scene.music_spatial ? place_music_in_scene(root) : SceneMusic::shared();
    music.play(scene.music->get_short_name(), scene.music_loop, scene.music_volume,
               [&](AudioSource& source) { scene.music->assign_audio(source); });
}

}  // namespace

SceneMusic* SceneMusic::find() {
    SceneObject* speaker = scenes::find("music");
    return speaker ? &speaker->get_or_add<SceneMusic>() : nullptr;
}

SceneMusic& SceneMusic::shared() {
    SceneMusic* existing = find();
    SceneMusic& music = existing ? *existing : SceneObject::create("music").add<SceneMusic>();
    // Applied to a found object as well as a new one, since the one found may have been placed in
    // a scene. The same goes for the positional flag, which spatial music sets to true.
    scenes::keep_across_loads(music.object());
    music.source().positional = false;
    return music;
}

AudioSource& SceneMusic::source() const {
    return object().get_or_add<AudioSource>();
}

void SceneMusic::play(const std::string& track, bool loop, float volume,
                      const std::function<void(AudioSource&)>& load) {
    AudioSource& player = source();
    player.loop = loop;
    player.volume = volume;
    // A matching name is not enough: if the source has no clip, the track is loaded again. Loop
    // and volume are updated in either case.
    if (track != track_ || !player.clip()) {
        track_ = track;
        // Without this, the previous clip would still be on the source when `load` does not set
        // one at once, and the check below could start it under the new track's name.
        player.set_clip(nullptr);
        load(player);
    }
    // A track that is already playing goes on without a restart, and one that was stopped starts
    // again.
    if (player.clip() && !player.is_playing()) player.play();
}

SceneSounds& SceneSounds::start_for(const PelloraMedia& scene, SceneObject& root) {
    auto& sounds = SceneObject::create("scene_sounds").add<SceneSounds>();
    if (scene.audio) scene.audio->assign_audio(sounds.object().add_child("audio").add<AudioSource>());
    init_music(scene, root);
    sounds.init_spatial_audio_old(scene);
    return sounds;
}

void SceneSounds::init_spatial_audio_old(const PelloraMedia& scene) {
    const std::pair<const char*, const PelloraFile*> corners[] = {{"spatial_fl_object", scene.spatial_fl},
                                                                  {"spatial_fr_object", scene.spatial_fr},
                                                                  {"spatial_br_object", scene.spatial_br},
                                                                  {"spatial_bl_object", scene.spatial_bl}};
    // The corners work only as a set: one missing file means that none of the four is created.
    if (std::ranges::any_of(corners, [](const auto& corner) { return !corner.second; })) return;
    for (const auto& [name, file] : corners) {
        auto& source = object().add_child(name).add<AudioSource>();
        source.loop = scene.is_loopable();
        // Silent until the first update works out the blend.
        source.volume = 0;
        file->assign_audio(source);
        corners_.push_back(&source);
    }
}

void SceneSounds::update_spatial_audio_old(const SceneObject& root, const SceneObject& head) {
    if (corners_.empty()) return;
    if (!spatial_played_old_ && std::ranges::all_of(corners_, [](AudioSource* source) { return !!source->clip(); })) {
        // Each began when it had loaded; now they start again in step.
        spatial_played_old_ = true;
        for (AudioSource* source : corners_) source->play();
    }
    // The first corner's angle is the scene's yaw less the front yaw and the head's yaw. Each
    // further corner adds 90, so the order of `corners_` matters. Starting from -45, front left
    // and front right both get cos 45, about 0.71; starting from 0, front left gets 1 and front
    // right 0.
    float degrees = euler_angles(root.rotation()).y - PelloraMedia::front_yaw - euler_angles(head.rotation()).y;
    for (AudioSource* source : corners_) {
        source->volume = std::cos(glm::radians(degrees));
        degrees += 90;
    }
}

}  // namespace pellora
