#pragma once

#include "core/prelude.h"

namespace pellora {

/// The preferences and credentials that survive a restart, in one encrypted file that only its owner can read.
class CoreStorable : public Object {
public:
    static constexpr const char* storable_path = "pellora-storable.txt";
    static constexpr int default_headtracking_mode = 0;

    /// A missing or damaged file gives the defaults, and is replaced at once.
    static std::shared_ptr<CoreStorable> load();
    /// Copies the preferences into `Core`: a field of view out of its range as the nearest in it, and a head-tracking
    /// mode that is none of them as the default.
    void populate() const;
    /// Takes the preferences from `Core` and writes the file, unless they are what it holds already: a synced write
    /// can hold up a frame for long on a busy disk.
    void save();

    std::string current_finder_path;
    int headtracking_mode = default_headtracking_mode;
    float fov = 90;
    bool use_distortion_correction = false, use_sticky_screen = false;
    bool show_list_on_finished = false, hide_buttons = false;
    std::string username, apikey, qr_code_project_id;

private:
    /// What the file holds, as JSON; empty when that is not known.
    std::string stored_;
};

}  // namespace pellora
