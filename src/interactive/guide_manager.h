#pragma once

#include <deque>

#include "core/prelude.h"

namespace pellora {

/// Takes voice guides one after another, each for the length of its clip. It times them; it does not play them.
class GuideManager {
public:
    struct PelloraGuide {
        /// The resource path of a sound.
        std::string audio_path;
    };

    static GuideManager& get_instance() { return singleton<GuideManager>(); }

    void add_audio(const std::string& path);
    void add(PelloraGuide guide) { guides.push_back(std::move(guide)); }
    /// Once a frame.
    void update();

    bool guiding = false;
    std::deque<PelloraGuide> guides;
    /// Of the running guide, in milliseconds.
    int start_time = 0, duration = 0;

private:
    void process();
    void process_check();
};

}  // namespace pellora
