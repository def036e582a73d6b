// A scene as a record: its fields, layout and place among the project's scenes.

#include "player/scene/media.h"

#include <algorithm>

#include "core/core.h"
#include "engine/assets/resources.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/records/folder.h"
#include "screens/grid/grid_cell.h"

namespace pellora {

// clang-format off
REFLECT(PelloraMedia, PelloraBase,
        FIELD(order), FIELD(user), FIELD(project), FIELD(element), FIELD(thumbnail_path), FIELD(contents_path),
        FIELD(streaming), FIELD(use_label), FIELD(label), FIELD(vrtype), FIELD(panoramic), FIELD(geometry),
        FIELD(audio_thumbnail_path), FIELD(audio_contents_path), FIELD(audio_streaming), FIELD(audio_spatial),
        FIELD(music_thumbnail_path), FIELD(music_contents_path), FIELD(music_streaming), FIELD(music_loop),
        FIELD(music_volume), FIELD(music_spatial), FIELD(offset_y), FIELD(enable_next), FIELD(visibile_in_home),
        FIELD(folder), FIELD(transition), FIELD(timeout), FIELD(timeout_duration), FIELD(roll), FIELD(pitch),
        FIELD(yaw), FIELD(right_roll), FIELD(right_pitch), FIELD(right_yaw), FIELD(left_v_offset),
        FIELD(right_v_offset), FIELD(behaviour_on_playing_hotspot), FIELD(resolution_video), FIELD(external_path),
        FIELD(muted), FIELD(volume), FIELD(sick_relief), FIELD(teleport_restriction), FIELD(question_order),
        FIELD(question_certified_score), FIELD(question_completed_transition), FIELD(special_mode),
        FIELD(fill_back_enabled), FIELD(fill_back_length), FIELD(fill_back_color), FIELD(active_media));

// `fill_back_color` is text here and a `Color` in the record, and `timeout_duration` is an int
// here and a float there. The two `fill` methods below convert that pair by hand, so a change of
// type on either side has to be matched in both.
REFLECT(PelloraMediaReader, PelloraBaseReader,
        FIELD(order), FIELD(user), FIELD(project), FIELD(element), FIELD(thumbnail_path), FIELD(contents_path),
        FIELD(use_label), FIELD(label), FIELD(vrtype), FIELD(streaming), FIELD(geometry), FIELD(panoramic),
        FIELD(audio_thumbnail_path), FIELD(audio_contents_path), FIELD(audio_streaming), FIELD(music_thumbnail_path),
        FIELD(music_contents_path), FIELD(music_streaming), FIELD(music_loop), FIELD(music_volume), FIELD(offset_y),
        FIELD(enable_next), FIELD(visibile_in_home), FIELD(folder), FIELD(transition), FIELD(timeout),
        FIELD(fill_back_color), FIELD(timeout_duration));
// clang-format on

namespace {

using enum VRUtils::VRType;

// One row of the table that `get_vr_type` searches from top to bottom.
struct SceneLayout {
    // Compared for equality, so "360" does not also catch "360_3d".
    std::string_view panoramic;
    /// Empty for any.
    std::string_view geometry;
    VRUtils::VRType type;
};

/// Whatever is not listed is spherical.
constexpr SceneLayout layouts[] = {
    {"360", "cube", SphericalCube},     {"360", "pyramid", SphericalPyramid},
    {"360_3d", {}, TopBottomSpherial},  {"180", {}, Single180},
    {"180_sbs", {}, LeftRight180},      {"180_stack", {}, TopBottom180},
    {"cubic_3d_sbs", {}, cubic_3d_sbs}, {"cubic_3d_stack", {}, cubic_3d_stack},
    {"fisheye_dual", {}, fisheye_dual}, {"fisheye_dual_180", {}, fisheye_dual_180},
};

/// The earlier one on a tie.
PelloraMedia* lowest_in_order(const std::vector<PelloraMedia*>& scenes) {
    // `min_element` gives the end iterator for an empty list, and that must not be dereferenced,
    // hence the null. With orders 3, 1, 1 the second scene is returned.
    return scenes.empty() ? nullptr : *std::ranges::min_element(scenes, {}, &PelloraMedia::order);
}

}  // namespace

// From the reader to the record. The signature takes any record, so the cast decides whether there
// are scene fields to convert.
void PelloraMediaReader::fill(PelloraBase& record) const {
    if (auto* scene = dynamic_cast<PelloraMedia*>(&record)) {
        scene->fill_back_color = text_to_color(fill_back_color);
        // Whole milliseconds stay exact in a float up to 16,777,216, a little over four and a half
        // hours.
        scene->timeout_duration = static_cast<float>(timeout_duration);
    }
    // Outside the cast, so a record of another class still gets the base part.
    PelloraBaseReader::fill(record);
}

// The reverse of the reader's `fill`: the record's own types go back to text and int.
void PelloraMedia::fill(PelloraBaseReader& reader) const {
    if (auto* own = dynamic_cast<PelloraMediaReader*>(&reader)) {
        own->fill_back_color = color_to_text(fill_back_color);
        // The cast drops the fraction: 1500.9 becomes 1500.
        own->timeout_duration = static_cast<int>(timeout_duration);
    }
    PelloraBase::fill(reader);
}

// The concrete type matters: `fill` above converts the two special fields only if its cast to this
// class succeeds.
std::shared_ptr<PelloraBaseReader> PelloraMedia::create_reader() const {
    return std::make_shared<PelloraMediaReader>();
}

// The first matching row wins. "360" with "cube" gives `SphericalCube`; "360" with "default" fails
// both "360" rows and falls through to `Spherical`; "180" gives `Single180` whatever the geometry,
// since that row leaves it open.
VRUtils::VRType PelloraMedia::get_vr_type() {
    // The default is written back into the field, which is why this method and those built on it
    // are not const.
    if (panoramic.empty()) panoramic = "360";
    for (const SceneLayout& layout : layouts) {
        if (layout.panoramic == panoramic && (layout.geometry.empty() || layout.geometry == geometry)) {
            return layout.type;
        }
    }
    return Spherical;
}

// Cubic scenes take their pictures from `renditions` instead of `file`; `assign_thumbnail` and
// `do_preload` branch on this.
bool PelloraMedia::is_cubic() {
    const auto layout = get_vr_type();
    return layout == cubic_3d_sbs || layout == cubic_3d_stack;
}

// True for layouts stored as a side-by-side or stacked pair. The plain spherical, single 180 and
// fisheye ones give false, so a new paired layout must be added here as well as to the table.
bool PelloraMedia::is_stereoscopic() {
    const auto layout = get_vr_type();
    return is_cubic() || layout == TopBottomSpherial || layout == LeftRight180 || layout == TopBottom180;
}

std::string PelloraMedia::get_contents_path() const {
    // Comes before the checks on `element`, so a streamed picture also gives its raw path and
    // `file` is not looked at.
    if (streaming) return contents_path;
    // Videos and 3D content go by the file's safe name, or an empty string without a file.
    if (!is_image()) return file ? file->get_safe_name() : "";
    // A picture without a usable file still gets a path, that of the black texture.
    if (!file || file->safe_name.empty()) return "Textures/black";
    // The extension is taken out of the name: "room.jpg" with the extension ".jpg" gives
    // "files/nofilter/room". An empty extension skips the replacement, as there is nothing to
    // search for.
    return "files/nofilter/" +
           (file->extension.empty() ? file->safe_name : replace_all(file->safe_name, file->extension, ""));
}

// The sources are tried in order of preference: icon, first cube face, video symbol, the file
// itself. If the chosen branch has nothing to offer, `target` keeps what it had.
void PelloraMedia::assign_thumbnail(RawImage& target) {
    if (icon) {
        icon->assign_image(target);
    } else if (is_cubic()) {
        if (!renditions.empty() && renditions.front()) renditions.front()->assign_image(target);
    } else if (is_video()) {
        target.texture = resources::load<Texture>("Textures/nofilter/icons/icon_video");
    } else if (file) {
        file->assign_image(target);
    }
}

void PelloraMedia::init_cell(int index, SceneObject* grid_parent) {
    // Does nothing once a cell exists, so the index of the first successful call stays.
    if (!grid_cell && grid_parent) grid_cell = std::make_shared<PelloraMediaCell>(index, *this, *grid_parent);
}

// Builds a new list on each call, so callers may alter it. The pointers do not own the scenes and
// must not be kept across a load of the project.
std::vector<PelloraMedia*> PelloraMedia::medias() {
    const auto& data = DataManager::get_instance();
    const PelloraFolder* chosen = PelloraFolder::active_folder;
    std::vector<PelloraMedia*> scenes;
    for (const auto& scene : data.medias) {
        if (!chosen || scene->folder == chosen->_id) scenes.push_back(scene.get());
    }
    // The scenes without a folder belong to the first one.
    if (chosen && !chosen->_id.empty() && !data.folders.empty() && data.folders.front().get() == chosen) {
        // These come after the folder's own scenes, so position in the result is no guide to
        // sequence; compare `order` instead. The check for an empty id above prevents duplicates,
        // since such a folder has already matched these scenes in the first loop.
        for (const auto& scene : data.medias) {
            if (scene->folder.empty()) scenes.push_back(scene.get());
        }
    }
    return scenes;
}

// Goes by the lowest `order`, not by position, and gives null when no scene is in play.
PelloraMedia* PelloraMedia::get_first() {
    return lowest_in_order(medias());
}

// With orders 1, 2 and 5, the scene at 2 leads to 5, and the one at 5 finds nothing later and
// wraps round to 1. A lone scene therefore gets itself.
PelloraMedia* PelloraMedia::get_next() const {
    log::debug("get_next()");
    auto later = medias();
    std::erase_if(later, [this](const PelloraMedia* scene) { return scene->order <= order; });
    return later.empty() ? get_first() : lowest_in_order(later);
}

bool PelloraMedia::is_first_scene_shown() {
    // Without an active scene there is nothing to compare, so the editor mode decides. Returning
    // here also keeps two nulls from counting as equal below.
    if (!active_media) return Core::get_instance().enable_editor_mode;
    const auto& steps = DataManager::get_instance().before_template_brandings;
    // When screens come before the viewer, the first scene seen is the backdrop of the first of
    // them, not the project's first scene.
    return active_media == (steps.empty() ? get_first() : steps.front()->template_media.get());
}

}  // namespace pellora
