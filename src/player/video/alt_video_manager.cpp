/*
 * Attaches movie players to scene objects and controls them by path. Only movies loaded with
 * `reuse` enter the table, and the calls that take a path, as well as those that act on all
 * players, see nothing else. A path that is not in the table is ignored or answered with false or
 * null. `stop` with a path also deactivates the object, and `play` activates it again.
 */
#include "player/video/alt_video_manager.h"

#include "engine/render/renderer.h"
#include "engine/ui/gui.h"
#include "player/video/video_manager.h"

namespace pellora {
namespace {

void stop_at_start(MovieTexturePlayer& player) {
    player.rewind();
    player.stop();
}

}  // namespace

std::shared_ptr<Material> AltVideoManager::load_and_play(const std::string& path, bool loop, bool autoplay,
                                                         SceneObject& target, bool white) {
    // Passes false for `reuse`, so this movie cannot be reached by its path later; the caller
    // works with the returned material instead.
    return load(path, loop, autoplay, false, target, white).get_or_add<Renderer>().shared_material();
}

SceneObject& AltVideoManager::load(const std::string& path, bool loop, bool autoplay, bool reuse, SceneObject& target,
                                   bool white) {
    // The material itself stays: a screen's holds its projection and its two-eye shader.
    Material& material = target.get_or_add<Renderer>().material();
    material.color = white ? Color::white : Color::black;
    // Replaces whatever picture the material had with a plain one in the same colour.
    material.main_texture = Texture::solid(material.color);

    // Players already on the target go first, so that the new one does not share the object with
    // an older movie.
    VideoManager::remove_players(target);
    auto& player = target.add<MovieTexturePlayer>(path, loop, autoplay);
    // Loading the same path again replaces its entry, so the path then leads to the newest player.
    if (reuse) loaded_movie_players_[path] = &player;
    return target;
}

void AltVideoManager::play(const std::string& path, bool loop, bool replay) {
    MovieTexturePlayer* player = find(path);
    if (!player) return;
    // `stop` with a path leaves the object inactive, so it has to be active again before the movie
    // plays.
    player->object().set_active(true);
    player->loop = loop;
    if (replay) player->rewind();
    player->play();
}

void AltVideoManager::stop(const std::string& path) {
    MovieTexturePlayer* player = find(path);
    if (!player) return;
    stop_at_start(*player);
    player->object().set_active(false);
}

bool AltVideoManager::is_end(const std::string& path) const {
    const MovieTexturePlayer* player = find(path);
    // False for an unknown path too, so it does not tell a movie that is still running from one
    // that was not loaded.
    return player && player->state() == MovieTexturePlayer::State::END;
}

std::shared_ptr<Material> AltVideoManager::get_material(const std::string& path) const {
    const MovieTexturePlayer* player = find(path);
    return player ? player->object().get_or_add<Renderer>().shared_material() : nullptr;
}

// Rewinds and stops the movies but leaves their objects active, whereas `standby` deactivates them
// too.
void AltVideoManager::stop() {
    for (MovieTexturePlayer* player : players()) stop_at_start(*player);
}

void AltVideoManager::standby() {
    // Looks each player up again by its file name, so that name must equal the path it was stored
    // under.
    for (const MovieTexturePlayer* player : players()) stop(player->file_name);
}

bool AltVideoManager::is_ready() const {
    // True when there are no players, as there is nothing to wait for.
    return std::ranges::all_of(players(), &MovieTexturePlayer::is_ready);
}

void AltVideoManager::on_gui() const {
    for (const MovieTexturePlayer* player : players()) {
        gui::box(gui::next_row(), concat(player->file_name, " : ", player->object().active_in_hierarchy(), " -> ",
                                         player->state_name(), " "));
    }
}

void AltVideoManager::on_destroy() {
    // Goes through a separate list of pointers, closing each player before its whole object is
    // destroyed. The table is emptied last, so later calls find no movies.
    for (MovieTexturePlayer* player : players()) {
        player->close();
        player->object().destroy();
    }
    loaded_movie_players_.clear();
}

MovieTexturePlayer* AltVideoManager::find(const std::string& path) const {
    const auto entry = loaded_movie_players_.find(path);
    // Null either because the path has no entry or because the entry's handle no longer holds a
    // player.
    return entry == loaded_movie_players_.end() ? nullptr : entry->second.get();
}

// Leaves out entries whose player is gone, so callers can use each pointer without a test.
std::vector<MovieTexturePlayer*> AltVideoManager::players() const {
    std::vector<MovieTexturePlayer*> alive;
    for (const auto& [path, player] : loaded_movie_players_) {
        if (player) alive.push_back(player);
    }
    return alive;
}

}  // namespace pellora
