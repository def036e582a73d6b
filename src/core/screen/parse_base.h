#pragma once

#include "core/prelude.h"

namespace pellora {

/// Whether the start-up screens have run. A screen that starts before they have leads to the first of them.
struct ParseUtils {
    static ParseUtils& get_instance() { return singleton<ParseUtils>(); }

    bool is_initailzed() const { return initalized; }
    void set_initialized(bool initialized = true) { initalized = initialized; }

    bool initalized = false;
};

/// Base of every screen. A screen overrides the `on_` hooks, not the component's callbacks.
class parse_base : public Component {
public:
    enum class ParseStatus { Doing, Success, Failure, Finished };

    static inline std::string parse_init_level_name = "pellora_awake";

    // The screen's work: Success and Failure lead to their scenes, where those are named.
    ParseStatus status = ParseStatus::Doing;
    std::string on_success_level, on_failure_level;
    float progress = 0, progress_increment_ratio = 0.0005f;
    std::string progress_message;
    Handle<Text> progress_text;

    // The project-change check. Once armed it runs on every screen.
    static inline bool enable_dirty_check = false;
    static inline int dirty_start = -1;
    static inline std::int64_t dirty_timeout = 3600000;
    bool is_dirty = false;

    virtual void on_awake() {}
    virtual void on_start();
    /// Every frame, once the status is Finished.
    virtual void on_finish() {}
    virtual void on_gui() {}
    virtual void on_application_quit() {}
    virtual void on_destroy() {}
    virtual void on_target_frame_rate();
    virtual void on_target_quality();
    virtual void on_update();
    virtual void on_late_update() {}
    virtual void on_application_pause(bool pause) {}
    virtual void on_application_focus(bool focus) {}

    void parse_init();
    void progress_text_init();
    void progress_text_update();
    void progress_increment() { progress += progress_increment_ratio; }
    /// Adds the overlay panel, the loading image and the progress bar below the screen's object.
    void add_loading();

    /// From now on, asks the console at this interval, but not more often than once a second, whether the project
    /// changed, and goes home when it has.
    static void on_dirty_start(int minutes);
    void on_dirty_update();
    void on_dirty_test();

protected:
    void awake() final { on_awake(); }
    void start() final { on_start(); }
    void update() final;
    void late_update() final { on_late_update(); }
    void draw_gui() final { on_gui(); }
    void application_quitting() final { on_application_quit(); }
    void application_paused(bool paused) final { on_application_pause(paused); }
    void application_focused(bool focused) final { on_application_focus(focused); }
    void dispose() final { on_destroy(); }

private:
    void step_status();
};

}  // namespace pellora
