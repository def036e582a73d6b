#include "screens/local_video/options.h"

#include "core/core.h"
#include "core/events/router.h"
#include "engine/ui/controls.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

using Tracking = VRUtils::VRHeadTrakingMode;

constexpr std::pair<const char*, float> fov_steps[] = {
    {"on_fov_minus_10", -10}, {"on_fov_minus_1", -1}, {"on_fov_plus_1", 1}, {"on_fov_plus_10", 10}};

struct Switch {
    std::string event;
    std::string_view name;
    bool Core::*value;
};
const Switch switches[] = {
    {"on_distotion_correction", "use_distortion_correction", &Core::use_distortion_correction},
    {"on_sticky_screen", "use_sticky_screen", &Core::use_sticky_screen},
};

struct TrackingButton {
    std::string event;
    Tracking mode;

    /// The button's image marks the mode in force.
    void mark(SceneObject& button) const {
        auto* image = button.get<Button>() ? button.get<Image>() : nullptr;
        if (image) image->set_enabled(Core::get_instance().headtracking_mode == mode);
    }
};
const TrackingButton tracking_buttons[] = {
    {"on_head_track_rich", Tracking::Rich},
    {"on_head_track_rich_rollkiller", Tracking::RichRollKiller},
    {"on_head_track_simple", Tracking::Simple},
    {"on_head_track_nothing", Tracking::Nothing},
};

void choose_tracking(Tracking mode) {
    Core::get_instance().headtracking_mode = mode;
    for (const TrackingButton& choice : tracking_buttons) {
        if (SceneObject* button = scenes::find(choice.event)) choice.mark(*button);
    }
}

}  // namespace

void pellora_options::on_awake() {
    pellora_base::on_awake();
    init_events();
}

void pellora_options::on_start() {
    pellora_base::on_start();
    fov_text = uGUIExtension::find<Text>("fov_text");
    update_fov_text();
}

void pellora_options::init_events() {
    on_event(*this, "on_play", [] {
        Core::get_instance().save_storable();
        Router::get_instance().nagivate("pellora_advertisement");
    });
    for (const auto& step : fov_steps) {
        on_event(*this, step.first, [this, &step] {
            Core::get_instance().update_fov(step.second);
            update_fov_text();
        });
    }
    for (const Switch& option : switches) {
        on_event(*this, option.event, [&option](SceneObject& control) {
            bool& value = Core::get_instance().*option.value;
            if (const auto* toggle = control.get<Toggle>()) value = toggle->is_on();
            log::debug(option.name, ":", value);
        });
        on_event(*this, option.event + "_start", [&option](SceneObject& control) {
            if (auto* toggle = control.get<Toggle>()) toggle->set_on(Core::get_instance().*option.value, Notify::No);
        });
    }
    for (const TrackingButton& choice : tracking_buttons) {
        on_event(*this, choice.event, [&choice] { choose_tracking(choice.mode); });
        on_event(*this, choice.event + "_start", [&choice](SceneObject& button) { choice.mark(button); });
    }
}

void pellora_options::update_fov_text() {
    if (fov_text) fov_text->text = format_number(180 - Core::get_instance().fov);
}

}  // namespace pellora
