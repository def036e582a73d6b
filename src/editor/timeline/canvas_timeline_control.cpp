/*
 * Runs the screen on which an author works on the markers of a video scene. Events come in through
 * init_events, and on_update brings the controls and the subtitle in line with the current state.
 * One list is shown at a time: the scene's markers or, while active_marker_ is set, that marker's
 * properties. Adding a marker takes state_ from Idle to Storing, for a voice by way of Recording,
 * and on_marker_stored or on_not_stored takes it back. A voice passes through a wav file, an
 * upload and the making of its hotspot, carried by a Recording that may outlive the screen.
 */
#include "editor/timeline/canvas_timeline_control.h"

#include "core/core.h"
#include "core/utils/date_utils.h"
#include "core/utils/oberlake_utils.h"
#include "core/utils/time_utils.h"
#include "editor/notice.h"
#include "editor/sheet/write_back.h"
#include "editor/timeline/audio_visualizer.h"
#include "editor/timeline/marker_rows.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/files.h"
#include "engine/base/tasks.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/video/video_player.h"
#include "model/bundle/bundle.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "player/cinema/cinema.h"
#include "player/markers/hotspot.h"
#include "player/scene/media.h"
#include "player/timed/timed_behaviours.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

/// A subtitle narrower than this share of its usual width would break into too many lines to be read.
constexpr float narrowest_share = 0.4f;

/// Where the object's point is seen in the window, in pixels.
Vec2 seen_at(const SceneObject& object, Vec2 point) {
    const Vec3 world = object.to_world({point, 0});
    const Canvas* canvas = Canvas::root_of(object);
    const bool on_screen = canvas && canvas->mode() == Canvas::Mode::Screen;
    // On a screen canvas, and where there is no main camera, the world coordinates are taken as
    // pixels as they stand.
    return on_screen || !Camera::main() ? Vec2(world) : Vec2(Camera::main()->world_to_screen(world));
}

/// The stretch, across the parent of `view` and from the window's left edge to the left edge of `rows`, with a
/// margin at both ends; none when the parent is not seen face on.
std::optional<Vec2> span_left_of(const RectTransform& view, const SceneObject& rows) {
    constexpr float margin = 16, step = 100;
    const SceneObject* parent = view.object().parent();
    if (!parent || !rows.rect()) return std::nullopt;
    const float y = view.anchor_point().y;
    // Two points 100 units apart give the scale. It must be above zero, as the result is divided
    // by it.
    const float origin = seen_at(*parent, {0, y}).x, pixels_per_unit = (seen_at(*parent, {step, y}).x - origin) / step;
    if (pixels_per_unit <= 0) return std::nullopt;
    const float rows_left = seen_at(rows, {rows.rect()->area().x, 0}).x;
    // With the origin at pixel 200, 2 pixels to a unit and the rows starting at pixel 1000, the
    // span is -92 to 392 units, which is pixel 16 to 984.
    return Vec2(margin - origin, rows_left - margin - origin) / pixels_per_unit;
}

constexpr const char* video_bar_canvas = "canvas_video_control";
constexpr int recording_name_length = 20;

// Null without a cinema or while it has no player, so callers outside the init_events handlers
// have to check.
VideoPlayer* video() {
    return pellora_cinema::active ? pellora_cinema::active->active_media_player.get() : nullptr;
}

bool is_touching() {
    // The mouse counts only while there are no touches, and two fingers at once do not count as
    // touching.
    if (!input::touches().empty()) return input::touches().size() == 1;
    return input::held(MouseButton::Left) || input::down(MouseButton::Left);
}

void set_row_count(SceneObject& content, int rows) {
    content.rect()->size_delta.y = canvas_timeline_control::row_height * static_cast<float>(rows);
}

/// The `index`th row from the top of `content`, as wide as that.
template <class Row>
Row& add_row(std::string_view name, SceneObject& content, int index) {
    SceneObject& row = *instantiate(concat("Prefabs/canvas_element/", name), &content);
    RectTransform& rect = *row.rect();
    rect.anchor_min = {0, 1};
    rect.anchor_max = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.size_delta = {0, canvas_timeline_control::row_height};
    // Rows hang from the top edge and y grows upwards: the row with index 2 stands at -72. A width
    // delta of 0 between anchors 0 and 1 makes it as wide as the content.
    rect.set_anchored_position({0, -canvas_timeline_control::row_height * static_cast<float>(index)});
    return *row.get<Row>();
}

const char* kind_label(const PelloraBase3d& marker) {
    if (marker.marker_type == "text") return "Text";
    return marker.marker_type == "audio" ? "Voice" : "Hotspot";
}

/// A new text has no place and no show window, which would leave it overhead and its row at a length of zero.
void put_in_view(PelloraHotspot& text) {
    // The window is copied before the check for a head below, so a text gets its window even when
    // no gaze is known to place it by.
    text.show_start = text.play_start;
    text.show_end = text.play_end;
    const pellora_cinema* cinema = pellora_cinema::active;
    if (!cinema || !cinema->head_object) return;
    // The gaze is turned back by the root's rotation, so that the place is relative to the scene
    // and not to the world.
    const Vec3 gaze = glm::inverse(cinema->root_object->rotation()) * cinema->head_object->forward();
    // A uv of (0.9, 0.5) ends as the offsets 15 and 50: 0.9 + 0.25 runs past a full turn and wraps
    // to 0.15.
    const Vec2 uv = OberlakeUtils::spherical_to_uv(gaze);
    // Markers count their longitude from a quarter turn earlier.
    text.offset_x_ratio = 100 * glm::fract(uv.x + 0.25f);
    text.offset_y_ratio = 100 * uv.y;
}

std::string voice_not_stored(const std::string& path) {
    return "The voice could not be stored. Its recording is kept as " + path;
}

}  // namespace

void canvas_timeline_control::on_start() {
    canvas_base::on_start();
    init_events();
    refresh_ui();
}

void canvas_timeline_control::init_events() {
    // Wraps an action so that it runs only while there is a player. on_text_add and on_audio_add
    // depend on this, as they use video() without a check of their own.
    const auto on = [this](const char* event, std::function<void(VideoPlayer&)> action) {
        on_event(*this, event, [=] {
            log::debug(event);
            if (video()) action(*video());
        });
    };
    on("on_player_control_play", &VideoPlayer::play);
    on("on_player_control_pause", &VideoPlayer::pause);
    on("on_player_control_slider_value_change", [this](VideoPlayer& player) {
        // Only a slider held by the user seeks. At 0.25 in a video of 120,000 ms it seeks to
        // 30,000.
        if (is_touching()) player.seek(player_control_slider->value() * player.duration());
    });
    on("on_timeline_text_add", [this](VideoPlayer&) { on_text_add(); });
    on("on_timeline_audio_add", [this](VideoPlayer&) { on_audio_add(); });
    // These two are registered without the check for a player, so a recording can be ended and the
    // properties closed after the video has gone.
    on_event(*this, "on_timeline_audio_complete", [this] { on_audio_complete(); });
    on_event(*this, "on_marker_property_view_close", [this] { on_property_close(); });
}

void canvas_timeline_control::on_update() {
    canvas_base::on_update();
    if (TimeUtils::elapsed_in_milliseconds(told_at_) > canvas_editor_notice::shown_milliseconds)
        uGUIExtension::show(notice, false);
    // Another scene has become active, so the open properties no longer belong to what is seen.
    // Closing them builds the marker list, which sets listed_scene_ and so ends this condition.
    if (listed_scene_ != PelloraMedia::active_media) on_property_close();
    update_creation_controls();
    make_room();

    const bool playing = video() && video()->is_playing();
    uGUIExtension::show(on_player_control_play_gameobject, video() && !playing);
    uGUIExtension::show(on_player_control_pause_gameobject, playing);
    // A picture has no position to show: its bar would stand empty.
    uGUIExtension::show(player_control_slider->object().parent(), video());
}

void canvas_timeline_control::on_late_update() {
    const VideoPlayer* player = video();
    // Besides a missing player this catches a video whose length is not known yet, by which the
    // slider's value would be divided.
    if (!player || player->duration() <= 0) return time_text->text.clear();
    const auto clock = [](float time) { return DateUtils::millisecond_to_mm_ss(static_cast<int>(time)); };
    time_text->text = concat(clock(player->current_time()), " / ", clock(player->duration()));
    // A held slider is left alone, or playback would pull it out of the user's hand. Notify::No
    // keeps this update from coming back as a request to seek.
    if (!is_touching()) player_control_slider->set_value(player->current_time() / player->duration(), Notify::No);
}

void canvas_timeline_control::on_destroy() {
    // A recording that is still running is dropped here, and the player gets its sound back.
    stop_microphone();
    if (!lifted_subtitle_) return;
    // The subtitle is not part of this screen, so it has to be put back to the place and size it
    // had before make_room moved it.
    lifted_subtitle_->set_anchored_position(subtitle_place_);
    lifted_subtitle_->set_size(subtitle_size_);
}

/// The player's own video bar gives way to the timeline's, and the subtitle is read above the timeline.
void canvas_timeline_control::make_room() {
    pellora_cinema* cinema = pellora_cinema::active;
    if (!cinema) return;
    const auto bar = cinema->canvas_instances.find(video_bar_canvas);
    // Without a video the player's own bar is switched on again.
    if (bar != cinema->canvas_instances.end() && bar->second) bar->second->set_active(!video());

    // Place and size are noted once, before the first change. Read again in a later frame, they
    // would be the lifted ones, and on_destroy could not restore the subtitle.
    if (!lifted_subtitle_) {
        const auto* subtitle = scenes::find_first<SubtitleBehaviour>();
        if (!subtitle || !subtitle->object().rect()) return;
        lifted_subtitle_ = subtitle->object().rect();
        subtitle_place_ = lifted_subtitle_->anchored_position();
        subtitle_size_ = lifted_subtitle_->size();
    }
    // With an occupied height of 180, a subtitle that usually stands at 20 rises to 180, while one
    // at 200 stays where it is.
    const float height = std::max(subtitle_place_.y, occupied_height);
    const bool beside_rows = active_marker_ && marker_property_view && marker_property_view->active_self();
    const auto span = beside_rows ? span_left_of(*lifted_subtitle_, *marker_property_view) : std::nullopt;
    // The property rows stand at the right: the cue is read within what they leave of the view, and where that is too
    // narrow for it, whole where it usually stands.
    const float width = span ? std::min(subtitle_size_.x, span->y - span->x) : 0;
    // For a usual width of 800 the limit is 320: a span of 500 narrows the subtitle to 500, and a
    // span of 300 leaves it at 800 in its usual column.
    if (!span || width < subtitle_size_.x * narrowest_share) {
        lifted_subtitle_->set_size(subtitle_size_);
        lifted_subtitle_->set_anchored_position({subtitle_place_.x, height});
        return;
    }
    const Vec2 pivot = lifted_subtitle_->pivot;
    lifted_subtitle_->set_size({width, subtitle_size_.y});
    // The subtitle is centred in the span. Its position is that of its pivot, counted from the
    // anchor: a pivot of 0.5 needs no shift, and a pivot of 0 moves it left by half the width.
    const float centre = (span->x + span->y) / 2;
    lifted_subtitle_->set_anchored_position(
        {centre - (0.5f - pivot.x) * width - lifted_subtitle_->anchor_point().x, height});
}

// What is shown follows from state_, active_marker_, marker_count_ and the player alone. on_update
// calls this too, so a change of these shows by the next frame even where no call follows it.
void canvas_timeline_control::update_creation_controls() {
    const bool idle = state_ == State::Idle, recording = state_ == State::Recording;
    // Without a video nothing can be added, so an empty list would only stand in the way.
    uGUIExtension::show(marker_scroll_view, idle && !active_marker_ && (video() || marker_count_ > 0));
    uGUIExtension::show(on_timeline_text_add_gameobject, idle && video());
    uGUIExtension::show(on_timeline_audio_add_gameobject, idle && video());
    uGUIExtension::show(on_timeline_audio_complete_gameobject, recording);
    uGUIExtension::show(on_timeline_audio_sync_gameobject, state_ == State::Storing);
    uGUIExtension::show(audio_visualizer_gameobject, recording);
}

void canvas_timeline_control::tell(const std::string& problem) {
    log::warning(problem);
    // A second problem replaces the first one's text and starts the time anew; on_update hides the
    // notice when it is over.
    told_at_ = TimeUtils::now_in_milliseconds();
    notice->set_active(true);
    uGUIExtension::set_texts(*notice, problem);
}

// The two lists

void canvas_timeline_control::on_property_edit(PelloraBase3d& marker) {
    log::debug("on_property_edit");
    active_marker_ = &marker;
    // Kept until on_property_close releases it, so a going back closes the properties first.
    back::hold(*this, [this] { on_property_close(); });
    refresh_ui();
}

void canvas_timeline_control::on_property_close() {
    log::debug("on_property_close");
    back::release(*this);
    active_marker_ = nullptr;
    refresh_ui();
}

void canvas_timeline_control::refresh_ui() {
    log::debug("on_refresh_ui");
    uGUIExtension::show(marker_property_view, active_marker_);
    update_creation_controls();
    // active_marker_ decides which list is built. The other one keeps its old rows, hidden, until
    // it is built again.
    active_marker_ ? build_property_rows() : build_marker_list();
}

void canvas_timeline_control::build_marker_list() {
    listed_scene_ = PelloraMedia::active_media;
    marker_scroll_content->destroy_children();
    int count = 0;
    for (const auto& hotspot : DataManager::get_instance().hotspots) {
        // Without an active scene no hotspot passes, and the list is empty.
        if (!listed_scene_ || hotspot->media != listed_scene_ || !hotspot->active) continue;
        auto& row = add_row<marker_control_item>("marker_control_item", *marker_scroll_content, count);
        row.marker = hotspot;
        row.timeline_control = this;
        // The count is raised after the row has been placed, so the row with index 0 is labelled
        // 1. The numbers run across the kinds: Text1, Voice2, Hotspot3.
        row.marker_text->text = concat(kind_label(*hotspot), ++count);
    }
    set_row_count(*marker_scroll_content, count);
    uGUIExtension::show(marker_list_empty, count == 0);
    marker_count_ = count;
}

void canvas_timeline_control::build_property_rows() {
    marker_property_content->destroy_children();
    int count = 0;
    for (const auto& level : DataManager::get_instance().branding_levels) {
        // A level without a category is left out explicitly, or it would match a marker whose type
        // is empty.
        if (!level->active || level->category.empty() || level->category != active_marker_->marker_type) continue;
        auto& row = add_row<marker_property_item>("marker_property_item", *marker_property_content, count++);
        row.marker = active_marker_;
        row.branding_level = level;
        row.timeline_control = this;
        row.init_ui();
    }
    // Leaves the height of one more row free below the last.
    set_row_count(*marker_property_content, count + 1);
    uGUIExtension::show(marker_property_empty, count == 0);
}

void canvas_timeline_control::store_edit(PelloraBase3d& marker) {
    marker.sync({}, [&marker] {
        write_back::redraw(marker);
        // The rows are looked up when the failure arrives, as the list may have been rebuilt since
        // the edit was sent.
        for (auto* row : scenes::find_all<marker_control_item>()) {
            if (row->marker == &marker) row->fit_to_scene();
        }
        canvas_editor_notice::tell("The change could not be stored on the console.");
    });
}

// New markers

void canvas_timeline_control::on_text_add() {
    // A scene is needed because it is dereferenced below. Storing then blocks further additions
    // until one of the two callbacks sets Idle again.
    if (state_ != State::Idle || !PelloraMedia::active_media) return;
    state_ = State::Storing;
    PelloraHotspot::add_text(*PelloraMedia::active_media, video()->current_time(), video()->duration(),
                             while_alive(this,
                                         [this](PelloraHotspot& hotspot) {
                                             // The text gets its place and window before
                                             // store_edit sends it. The answer to that is not
                                             // awaited; a failure is reported by store_edit
                                             // itself.
                                             log::debug("Add text is completed:");
                                             put_in_view(hotspot);
                                             store_edit(hotspot);
                                             on_marker_stored(hotspot);
                                         }),
                             while_alive(this, [this] { on_not_stored("The text marker could not be stored."); }));
}

void canvas_timeline_control::on_audio_add() {
    if (state_ != State::Idle) return;
    auto microphone = Microphone::open(max_recording_seconds);
    // state_ is still Idle here, so the author can try again at once.
    if (!microphone) return tell("No microphone could be opened: " + microphone.error());

    state_ = State::Recording;
    microphone_ = std::move(*microphone);
    audio_visualizer_instance->microphone = microphone_;
    // Noted at the start, because another scene may be active by the time the recording ends.
    recorded_scene_ = PelloraMedia::active_media;

    VideoPlayer* player = video();
    audio_record_started_at_ = player->current_time();
    // The old setting has to be captured before the player is muted below, or restoring would
    // leave it muted. The call is bound to the player's life, as the player may go before the
    // recording ends.
    restore_sound_ = while_alive(player, [player, was_muted = player->muted] { player->muted = was_muted; });
    player->muted = true;
    update_creation_controls();
}

void canvas_timeline_control::stop_microphone() {
    // The exchange lets the sound be restored once per recording. It also keeps restore_sound_
    // from being called while it is empty, which would throw when no recording was ever made.
    if (std::exchange(microphone_, nullptr)) restore_sound_();
}

void canvas_timeline_control::on_audio_complete() {
    if (state_ != State::Recording) return;
    log::debug("on_timeline_audio_complete");
    // The clip has to be taken first, as stop_microphone lets go of the microphone.
    const std::shared_ptr<AudioClip> clip = microphone_->clip();
    stop_microphone();
    if (clip->samples().empty()) return on_not_stored("Nothing was recorded.");

    state_ = State::Storing;
    // A random name keeps recordings apart, both on disk and as uploaded files.
    const std::string name = PelloraBase3d::create_random_string(recording_name_length) + ".wav";
    const std::string path = concat(Core::get_instance().persistent_data_path, "/", name);
    const auto& bundle = PelloraBundle::active_bundle;
    // Everything the later steps need is copied here, since scene, project and screen may change
    // before they run. The clip's length is in seconds: a start at 12,000 and a clip of 4.5 s give
    // an end at 16,500.
    const Recording recording{.screen = this,
                              .scene = recorded_scene_,
                              .project = bundle ? bundle->project : "",
                              .path = path,
                              .start = audio_record_started_at_,
                              .end = audio_record_started_at_ + clip->length() * 1000};
    // The job has its own copy of the path and a share in the clip, and does not use the screen,
    // so it can finish after the screen is gone.
    tasks::run([=] { return files::write(path, clip->encode_wav()); },
               [recording](const Result<>& written) {
                   if (written) return store_voice(recording);
                   if (recording.screen)
                       recording.screen->on_not_stored("The recording was not saved: " + written.error());
               });
}

// Static like add_voice: both work from the Recording alone, which the callbacks hold as a copy.
void canvas_timeline_control::store_voice(const Recording& recording) {
    PelloraFile::add_and_upload(files::Path(recording.path).filename(), recording.path,
                                [recording](const Result<std::shared_ptr<PelloraFile>>& file) {
                                    file ? add_voice(recording, **file) : recording.not_stored();
                                });
}

void canvas_timeline_control::add_voice(const Recording& recording, PelloraFile& file) {
    log::debug("Done Audio upload:", file._id, " ", file.contents_path);
    // The scene's record lives as long as its project's records, which opening another project replaces.
    if (!recording.scene) return recording.not_stored();
    PelloraHotspot::add_voice(
        *recording.scene, write_back::add_to_project(file), recording.start, recording.end,
        [screen = recording.screen](PelloraHotspot& hotspot) {
            log::debug("Add Voice is completed:");
            // With the screen gone there is no state to reset and no list to rebuild, but the
            // hotspot still has to be marked for creation.
            screen ? screen->on_marker_stored(hotspot) : hotspot.set_should_create();
        },
        [recording] { recording.not_stored(); }, recording.project);
}

void canvas_timeline_control::Recording::not_stored() const {
    // The screen's notice also writes to the log, so the warning below is needed only without a
    // screen.
    if (screen) return screen->on_not_stored(voice_not_stored(path));
    log::warning(voice_not_stored(path));
}

void canvas_timeline_control::on_marker_stored(PelloraHotspot& hotspot) {
    state_ = State::Idle;
    hotspot.set_should_create();
    // Only the marker list is rebuilt, so property rows opened in the meantime stay as they are.
    build_marker_list();
}

void canvas_timeline_control::on_not_stored(const std::string& problem) {
    state_ = State::Idle;
    tell(problem);
}

}  // namespace pellora
