// The named events that `Core` answers.

#include "analytics/head_tracking_log.h"
#include "core/binding/instance_holder.h"
#include "core/binding/reflection_utils.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/events/router.h"
#include "core/screen/pellora_base.h"
#include "core/utils/date_utils.h"
#include "device/intent.h"
#include "device/intent_plugin.h"
#include "device/streamer_manager.h"
#include "engine/host/host.h"
#include "engine/reflect/type.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "player/cinema/cinema.h"
#include "player/hud/hud_manager.h"
#include "player/scene/media.h"
#include "player/scene/movie.h"
#include "player/scene/scene_level.h"
#include "player/video/alt_video_manager.h"
#include "player/video/video_thumbnail_raw_image.h"
#include "screens/widgets/fonts.h"
#include "services/network/aws_utils.h"
#include "vr/vr_utils.h"

namespace pellora {
namespace {

using VRType = VRUtils::VRType;
using Tracking = VRUtils::VRHeadTrakingMode;

Core& core() {
    return Core::get_instance();
}

// Each name holds one callback, so registering a name a second time replaces the first handler
// without notice. Names must therefore stay distinct across the tables and groups below.
void on(const std::string& event, EventManager::Callback handler) {
    EventManager::get_instance().add_callback(event, std::move(handler));
}

void navigate(const std::string& scene) {
    Router::get_instance().nagivate(scene);
}

/// Of the scene object that raised an event; null for any other data.
template <class T>
T* component_of(const Value& data) {
    // A null result covers both data of another type and an object that lacks the component, so
    // callers need just one check.
    const auto* object = data.as<SceneObject>();
    return object ? object->get<T>() : nullptr;
}

// Finds the record bound to the control that raised the event and calls the method on it by name,
// passing the same data on. The name is a plain string, so renaming such a method means changing
// it here as well. Data with no bound record is ignored.
void call_bound_record(const Value& data, std::string_view method, bool logged = false) {
    auto* record = InstanceHolderExtension::GetInstance<Object>(data);
    if (!record) return;
    if (logged) log::debug("on_focus_button_pressed: ", record->type().name());
    reflection_utils::call(*record, method, data);
}

// Screens and local movies

void on_main(const Value&) {
    const PelloraSceneLevel* level = PelloraSceneLevel::get_active();
    // Any type other than "image" opens the movie scene; without an active level the event does
    // nothing.
    if (level) navigate(level->type == "image" ? "pellora_main_static" : "pellora_main_movie");
}

void on_path_changed(const Value& data) {
    const auto* path = data.as<std::string>();
    if (!path) return;
    core().active_movie_path = *path;
    core().update_finder();
    navigate("pellora_prepare");
}

void on_movie_button(const Value& data) {
    const auto* movie = InstanceHolderExtension::GetInstance<PelloraMovie>(data);
    if (!movie) return;
    auto* plane = component_of<Renderer>(data.as<SceneObject>()->find_descendant("Plane"));
    core().active_movie_path = movie->path;
    // The player mode comes from the thumbnail shown on the button together with the path. When
    // there is no "Plane" with a renderer, `classify` gets a null texture and the path.
    core().active_player_mode = VRUtils::classify(plane ? plane->material().main_texture.get() : nullptr, movie->path);
    core().finder_mode = core().active_shared_movie = false;

    // The thumbnail is uploaded only when a storage URL is configured. Its key starts with the UTC
    // day as a folder: device "d1" and thumbnail "a.png" give the day, then "/d1-a.png".
    if (!Settings::get_instance().storage_url.empty()) {
        const std::filesystem::path thumbnail = VideoThumbnailRawImage::get_save_path(movie->path);
        const std::string day = DateUtils::to_safe_date_string(DateUtils::utc_now());
        AWSUtils::get_instance().upload(thumbnail, concat(day, "/", core().device_id, "-", thumbnail.filename()));
    }
    // The path and the mode must be stored by now, since `on_cinema` picks the scene level from
    // the mode. Going through the event manager also reports the page view.
    EventManager::get_instance().execute("on_cinema");
}

// Only the shape matters here, not the eyes: `TopBottom180` gives 3, `SphericalFacebookDual` gives
// 2, and `LeftRight` falls to the default, 1. A new spherical or 180 degree mode must be listed,
// or it plays on the flat level.
int scene_level_for(VRType mode) {
    constexpr int flat_level = 1, sphere_level = 2, hemisphere_level = 3;
    switch (mode) {
        case VRType::Spherical:
        case VRType::TopBottomSpherial:
        case VRType::SphericalFacebook:
        case VRType::SphericalFacebookDual: return sphere_level;
        case VRType::Single180:
        case VRType::LeftRight180:
        case VRType::TopBottom180: return hemisphere_level;
        default: return flat_level;
    }
}

void on_cinema(const Value&) {
    AltVideoManager::get_instance().on_destroy();
    core().active_pellora_scene_level_id = scene_level_for(core().active_player_mode);
    navigate(pellora_cinema::scene_name);
}

void add_screen_events() {
    for (const std::string screen : {"prepare", "options", "finder", "picture", "feedback", "info", "shared"}) {
        // Captures by value because `screen` lives for one pass of the loop, while the handler is
        // kept. "finder", for example, makes "on_finder" load "pellora_finder".
        on("on_" + screen, [=](const Value&) { navigate("pellora_" + screen); });
    }
    // "on_picture" still navigates to this name, but the router then opens the gallery instead of
    // loading a scene. The name enters the history all the same, and `Router::back` drops it when
    // it lies just before the current entry.
    Router::get_instance().set_special_route("pellora_picture", [] { IntentPlugin::get_instance().open_gallery(); });
    on("on_begin", [](const Value&) {
        AltVideoManager::get_instance().on_destroy();
        navigate("pellora_begin");
    });
    on("on_main", on_main);
    on("on_path_changed", on_path_changed);
    on("on_movie_button", on_movie_button);
    on("on_cinema", on_cinema);
}

// Home and back

void on_home(const Value&) {
    Log::logging_complete();
    pellora_base::stop_music();
    core().to_home(core().enable_editor_mode);
}

void back_from_player() {
    const bool at_first_scene = PelloraMedia::is_first_scene_shown();
    if (core().enable_editor_mode) {
        // A project with a grid template has the grid as its home; any other project has its first
        // scene. Being there, or in the editor's own home, makes the argument to `to_home` true.
        const bool at_project_home = core().has_grid_template() ? core().is_in_grid_home() : at_first_scene;
        return core().to_home(at_project_home || core().is_in_editor_home());
    }
    // Going home would start the first scene again under the question, and a viewer who stays would find the scene,
    // its panels and its game's counts reset.
    if (core().is_gearvr() && at_first_scene && core().to_oculus_home()) return;
    EventManager::get_instance().execute("on_home");
}

// Decides by the name of the loaded scene, and the order of the tests matters. A name such as
// "editor_home" would match both the home test and the "editor_" prefix, and is handled as a home.
void on_back(const Value&) {
    const std::string scene = scenes::loaded_name();
    if (scene == pellora_cinema::scene_name) {
        back_from_player();
    } else if (contains(scene, "home")) {
        // In editor mode, back from another home scene leads to `to_home`, and only
        // "home_grid_editor" quits. Outside editor mode every home scene quits.
        if (core().enable_editor_mode && scene != "home_grid_editor") return core().to_home(true);
        host::quit();
    } else if (scene.starts_with("pellora_next_") || scene.starts_with("editor_")) {
        // These scenes leave the step back to the active branding; with none active, the press has
        // no effect.
        if (PelloraBranding::active_branding) PelloraBranding::active_branding->back();
    } else {
        Router::get_instance().back();
    }
}

void add_home_events() {
    on("on_home", on_home);
    on("on_back", on_back);
    on("on_back_with_clear_credential", [](const Value& data) {
        // Clears the name before the step back, so that whatever `on_back` opens no longer finds
        // it.
        core().username.clear();
        EventManager::get_instance().execute("on_back", data);
    });
    on("on_back_to_begin", [](const Value&) {
        core().username.clear();
        DataManager::get_instance();
        navigate("pellora_begin");
    });
    on("on_hud_info", [](const Value&) {
        if (HudManager::get_instance().completed) core().to_home(true);
    });
}

// View options

struct OptionToggle {
    // One row yields two events: the name itself, raised with the toggle to apply its state, and
    // the name with "_start", which prepares the control. For "on_gyro" these are "on_gyro" and
    // "on_gyro_start".
    const char* event;
    /// Whether the project offers it; null for one that needs neither that nor a gyroscope.
    bool Core::*offered;
    // Plain function pointers, so the lambdas in the table may capture nothing; they reach the
    // state through `core()` on each call.
    bool (*get)();
    void (*set)(bool on);
};
const OptionToggle option_toggles[] = {
    {"on_gyro", &Core::enable_on_gyro, [] { return core().headtracking_mode == Tracking::Rich; },
     [](bool on) { core().headtracking_mode = on ? Tracking::Rich : Tracking::Nothing; }},
    {"on_dualview", &Core::enable_on_dualview, [] { return core().dual_view; }, [](bool on) { core().dual_view = on; }},
    {"on_distortion", &Core::enable_on_distortion, [] { return core().use_distortion_correction; },
     [](bool on) { core().use_distortion_correction = on; }},
    {"on_authoring_mode", nullptr, [] { return core().authoring_mode; },
     [](bool on) {
         core().authoring_mode = on;
         log::debug("on_authoring_mode: ", on);
     }},
};

void prepare_toggle(const OptionToggle& option, SceneObject& object) {
    if (option.offered) {
        // An option that a project can offer is hidden when the project does not offer it or the
        // device has no gyroscope. That applies to the split view and distortion as well as to the
        // gyro.
        if (!(core().*option.offered) || !core().gyro_supported()) return object.set_active(false);
        FontExtension::apply_default_font(object);
    }
    // Shows the current value without notifying, as this only brings the control in line with a
    // setting that already holds.
    if (auto* toggle = object.get<Toggle>()) toggle->set_on(option.get(), Notify::No);
}

void add_option_events() {
    for (const OptionToggle& option : option_toggles) {
        // The handler keeps a reference to the row, which is sound because the table has static
        // storage and outlives this function.
        on(option.event, [&option](const Value& data) {
            if (const auto* toggle = component_of<Toggle>(data)) option.set(toggle->is_on());
        });
        on(concat(option.event, "_start"), [&option](const Value& data) {
            if (auto* object = data.as<SceneObject>()) prepare_toggle(option, *object);
        });
    }
}

// Sharing and web pages

void add_link_events() {
    const std::pair<const char*, std::string Settings::*> pages[] = {
        {"on_like", &Settings::like_url},
        {"on_twitter", &Settings::twitter_url},
        {"on_web", &Settings::web_url},
        {"on_pellora", &Settings::product_url},
    };
    for (const auto& page : pages) {
        // Copies the member pointer, since `pages` is gone once this function returns. The URL
        // itself is read at the press, so a later change to the settings counts.
        on(page.first, [url = page.second](const Value&) { Intent::SendImplicitUrl(Settings::get_instance().*url); });
    }
    on("on_share", [](const Value&) {
        // Trimming removes the space after the sentence when `share_url` is empty.
        Intent::ShareText(
            trim("Step inside your pictures and videos with Pellora. " + Settings::get_instance().share_url));
    });
    on("on_pellora_start", [](const Value&) {});
    on("on_rate", [](const Value&) { Intent::OpenRate("com.oberlake.pellora"); });
    on("on_about", [](const Value&) { Intent::SendImplicitUrl(core().on_about_url); });
    on("on_about_start", [](const Value& data) {
        if (auto* object = data.as<SceneObject>(); object && !core().enable_on_about) object->set_active(false);
    });
}

// The layout of a local video

struct LayoutButton {
    // The event name is also the name of the button's scene object: `sync_player_mode` looks the
    // buttons up by it. Renaming one without the other breaks the highlight.
    const char* event;
    VRType mode;
    bool dual_view = true;
};
// Each row switches the split view on, except the plain Facebook sphere, which switches it off.
constexpr LayoutButton layout_buttons[] = {
    {"on_video_single", VRType::Single},
    {"on_video_single_180", VRType::Single180},
    {"on_video_left_right", VRType::LeftRight},
    {"on_video_top_bottom", VRType::TopBottom},
    {"on_video_spherical", VRType::Spherical},
    {"on_video_left_right_180", VRType::LeftRight180},
    {"on_video_top_bottom_180", VRType::TopBottom180},
    {"on_video_top_bottom_spherical", VRType::TopBottomSpherial},
    {"on_video_spherical_facebook", VRType::SphericalFacebook, false},
    {"on_video_spherical_facebook_dual", VRType::SphericalFacebookDual},
};

// The image serves as the mark of the chosen layout, and it is touched only on an object that also
// has a `Button`.
void highlight_if_chosen(const LayoutButton& layout, const Value& button) {
    auto* image = component_of<Image>(button);
    if (image && component_of<Button>(button)) image->set_enabled(core().active_player_mode == layout.mode);
}

void add_layout_events() {
    for (const LayoutButton& layout : layout_buttons) {
        on(layout.event, [&layout](const Value& data) {
            // The mode is set before any highlight is drawn, because the highlight compares
            // against it. Data without a button leaves the mode alone but still sets `dual_view`.
            if (component_of<Button>(data)) core().active_player_mode = layout.mode;
            highlight_if_chosen(layout, data);
            core().dual_view = layout.dual_view;
            // Goes over all the layout buttons, so the one chosen before loses its mark.
            core().sync_player_mode();
        });
        on(concat(layout.event, "_start"), [&layout](const Value& data) { highlight_if_chosen(layout, data); });
    }
}

// Presses and mirroring

void add_player_events() {
    on("on_focus_button_pressed", [](const Value& data) { core().on_focus_button_pressed(data); });
    on("on_hotspot_front_close", [](const Value& data) { call_bound_record(data, "on_hotspot_front_close"); });
    on("on_click_none", [](const Value& data) { core().on_click_none(data); });
    // The name contains "_start", so the event manager reports no page view for it, though it does
    // for "on_mirroring_stop".
    on("on_mirroring_start", [](const Value&) {
        log::debug("on_mirroring_start");
        ZividiDivoStreamerManager::get_instance().start();
    });
    on("on_mirroring_stop", [](const Value&) {
        log::debug("on_mirroring_stop");
        ZividiDivoStreamerManager::get_instance().stop();
    });
}

}  // namespace

// The groups share no event name, so their order does not matter.
void Core::init_events() {
    add_screen_events();
    add_home_events();
    add_option_events();
    add_link_events();
    add_layout_events();
    add_player_events();
}

void Core::sync_player_mode() {
    for (const LayoutButton& layout : layout_buttons) highlight_if_chosen(layout, scenes::find(layout.event));
}

void Core::on_click_none(const Value&) {
    // A copy, since the callback may replace itself.
    if (const auto callback = on_click_none_callback) callback();
}

void Core::on_focus_button_pressed(const Value& data) {
    log::debug("on_focus_button_pressed");
    call_bound_record(data, "on_focus_button_pressed", true);
}

}  // namespace pellora
