#pragma once

#include "core/files/file_finder.h"

// Components for trying the alternative video back-end by hand. Paths are as for `VideoManager::load_and_play`.
namespace pellora {

class MovieTexturePlayer;

/// Plays on the scene's object "sphere".
class MainVideoTest final : public Component {
public:
    std::string path;

protected:
    void start() override;
};

/// Plays on a plane, with a panel that seeks and pauses.
class AltVideoControl final : public Component {
public:
    std::string path;

protected:
    void start() override;
    void draw_gui() override;

private:
    Handle<MovieTexturePlayer> player_;
};

/// Browses the folders, and plays the chosen file on a plane.
class AltVideoFinder final : public Component {
public:
    /// Empty once "finish" has been pressed.
    std::optional<file_finder> finder;

protected:
    void start() override { finder.emplace(); }
    void draw_gui() override;
};

/// Loads three clips, puts them on standby when all are ready, and goes on to the scene `next_level`.
class AltVideoLoad final : public Component {
public:
    std::array<std::string, 3> paths;
    std::string next_level;

protected:
    void start() override;
    void update() override;
    void draw_gui() override;
};

/// Plays on a sphere, and goes on to the scene `next_level` after `max` frames.
class AltVideoPlay final : public Component {
public:
    std::string path, next_level;
    int max = 200;

protected:
    void start() override;
    void update() override;

private:
    int frames_ = 0;
};

/// Plays on its own object, and destroys that after a while.
class AltVideoPlayAndRemove final : public Component {
public:
    std::string path;
    /// Gives the object the screen's proportions.
    bool correct_ratio = true;
    /// In milliseconds; zero or less for never.
    int timeout = 6000;

protected:
    void start() override;
    void update() override;

private:
    int started_at_ = 0;
};

class AltVideoPlayFullScreen final : public Component {};

}  // namespace pellora
