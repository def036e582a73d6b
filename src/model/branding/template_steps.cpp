// The screens before the viewer and the editor's own: how the two lists of steps are built, and walked.

#include "core/core.h"
#include "core/events/router.h"
#include "model/branding/branding.h"
#include "model/branding/editor_data_manager.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "model/levels/template_level.h"
#include "model/records/find.h"
#include "model/records/translation.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

// The scene of each step carries this one id. `on_next_branding` compares the active scene with
// it, so that a step's own scene does not pass for a scene of the project.
constexpr std::string_view template_scene_id = "template_media";

/// Whether the step is a scene of the player rather than a screen of its own.
bool is_shown_in_3d(const PelloraTemplateLevel& level) {
    // With `skip_home_enabled` a level counts as 3D even if it has a 2D screen.
    // `add_template_branding` and `navigate` both ask here, so the list and the walk follow one
    // rule.
    return Core::get_instance().skip_home_enabled() || !level.app_2d;
}

// The setting gets no id and no parent. The default of -1 is for settings that are not steps, such
// as the default icons.
std::shared_ptr<PelloraBranding> new_setting(int branding_level_id, int template_level_id = -1) {
    auto setting = std::make_shared<PelloraBranding>();
    setting->branding_level_id = branding_level_id;
    setting->template_level_id = template_level_id;
    return setting;
}

// `owner` holds the file and the caller gets a plain pointer to it. A second call for the same
// owner replaces the file, so earlier pointers must not be kept.
PelloraFile* add_built_in_picture(PelloraBranding& owner, std::string hash) {
    owner.built_in_file = std::make_shared<PelloraFile>();
    owner.built_in_file->hash = std::move(hash);
    owner.built_in_file->element = "image";
    return owner.built_in_file.get();
}

// The step owns the scene, and the scene points back at its step and level. A picture from the
// project wins over the level's built-in background; with neither, the scene is left without a
// file.
void add_template_scene(PelloraBranding& step, PelloraTemplateLevel& level) {
    step.template_media = std::make_shared<PelloraMedia>();
    PelloraMedia& scene = *step.template_media;
    scene._id = template_scene_id;
    scene.template_level = &level;
    scene.template_branding = &step;
    if (const auto* own = level.get_branding_by_tag("template_media_360"); own && own->file) {
        scene.file = own->file;
        scene.element = own->file->element;
    } else if (!level.app_3d_background.empty()) {
        scene.file = add_built_in_picture(step, level.app_3d_background);
    }
}

// The result shares its settings with the list it was picked from. Settings with an equal `order`
// keep the sequence they had there.
Records<PelloraBranding> steps_in_order(const Records<PelloraBranding>& settings, int branding_level_id) {
    Records<PelloraBranding> steps;
    for (const auto& setting : settings) {
        if (setting->branding_level_id == branding_level_id && !setting->removed) steps.push_back(setting);
    }
    std::ranges::stable_sort(steps, {}, &PelloraBranding::order);
    return steps;
}

bool belongs_to_editor(const PelloraBranding& step) {
    const auto* level = step.template_level();
    return level && level->subcategory == PelloraTemplateLevel::SUBCATEGORY_EDITOR;
}

/// The step that lies `distance` after this one in its flow. One that is not in the list stands before the first.
PelloraBranding* neighbour(const PelloraBranding& step, int distance) {
    const auto* level = step.template_level();
    // A step whose level is in neither flow has no neighbours, and so `back` goes home from it.
    if (!level || !(level->is_subcategory_before() || belongs_to_editor(step))) return nullptr;
    const auto& flow = level->is_subcategory_before() ? DataManager::get_instance().before_template_brandings
                                                      : EditorDataManager::get_instance().editor_template_brandings;
    // Compared by address and not by id, as steps made by `new_setting` are given no id.
    const auto found = std::ranges::find(flow, &step, &std::shared_ptr<PelloraBranding>::get);
    // In a list of three, the last step gives 2 + 1 = 3, which is past the end, so there is no
    // next. An unlisted step gives -1 + 1 = 0, the first step, and -1 - 1 = -2, no previous one.
    const auto position = (found == flow.end() ? -1 : found - flow.begin()) + distance;
    return position >= 0 && position < std::ssize(flow) ? flow[position].get() : nullptr;
}

}  // namespace

void DataManager::post_initialize_brandings() {
    // Each load builds the list anew; without this the steps of the last project would stay in
    // front.
    before_template_brandings.clear();
    for (const auto& step : steps_in_order(brandings, branding_id::home_template)) {
        add_template_branding(step, before_template_brandings);
    }
    for (const auto& step : steps_in_order(brandings, branding_id::additional_template)) {
        // The steps come sorted, so the first one of another subcategory ends the flow, even if a
        // later one would fit. A step without a level does not end it: `add_template_branding`
        // logs and skips it.
        if (const auto* level = step->template_level(); level && !level->is_subcategory_before()) break;
        add_template_branding(step, before_template_brandings);
    }
    // The language screen is not a setting of the project. It goes last, and
    // `before_template_brandings` is what keeps it alive.
    if (PelloraTranslation::has_multiple_language()) {
        add_template_branding(new_setting(branding_id::additional_template, template_id::language),
                              before_template_brandings);
    }
    log::debug("before branding ", before_template_brandings.size());

    Core& core = Core::get_instance();
    core.display_circle_by_default = PelloraBranding::get_bool(branding_id::display_circle_by_default, true);
    core.display_circle_center = PelloraBranding::get_bool(branding_id::display_circle_center, false);
    core.stereo_distance = PelloraBranding::get_float(branding_id::stereo_distance, 0);

    using namespace branding_id;
    // Adds to `brandings`, which the loops above no longer need: they walked copies made by
    // `steps_in_order`.
    for (const int id : {home_icon, link_icon, hotspot_icon, action_icon}) add_default_branding_if_missing(id);
}

// Not each step gets into the list. Take a level with `app_2d` but no `app_3d`: with
// `skip_home_enabled` it is left out; otherwise it is left out as a home and kept as an additional
// step, without a `template_media`.
void DataManager::add_template_branding(const std::shared_ptr<PelloraBranding>& step, Records<PelloraBranding>& steps) {
    PelloraTemplateLevel* level = step->template_level();
    if (!level) return log::warning("template_level is null: ", step->template_level_id);
    if (is_shown_in_3d(*level)) {
        if (!level->app_3d) return;
        log::debug("add_template_branding: ", level->label);
        add_template_scene(*step, *level);
    } else if (step->branding_level_id == branding_id::home_template) {
        return;  // `Core::to_home` opens a 2D home by itself
    }

    steps.push_back(step);
    step->children.clear();
    for (const auto& setting : brandings) {
        // Without the check for an empty parent, a step that has no id would take in each setting
        // that has no parent.
        const bool is_child = !setting->parent.empty() && setting->parent == step->_id;
        if (is_child && setting->branding_level_id != branding_id::download_background)
            step->children.push_back(setting);
    }
}

// A setting that the project already has is left as it is, even if it names no picture.
void DataManager::add_default_branding_if_missing(int branding_level_id) {
    const auto* level = PelloraBrandingLevel::get(branding_level_id);
    if (!level || PelloraBranding::get(branding_level_id)) return;
    // The reference is to the setting itself and not to its place in the vector, so it stays valid
    // when `brandings` grows.
    PelloraBranding& setting = *brandings.emplace_back(new_setting(branding_level_id));
    setting.file = add_built_in_picture(setting, level->tag);
}

// The sequence in the braces is the sequence of the flow. The steps belong to
// `editor_template_brandings` alone and pass the same filter as those of a project.
void EditorDataManager::init() {
    editor_template_brandings.clear();
    for (const auto& step : {new_setting(branding_id::additional_template, template_id::editor_username),
                             new_setting(branding_id::additional_template, template_id::editor_password),
                             new_setting(branding_id::home_template, template_id::editor_home)}) {
        DataManager::get_instance().add_template_branding(step, editor_template_brandings);
    }
}

void PelloraBranding::navigate() {
    const PelloraTemplateLevel* level = template_level();
    if (!level) return;
    if (!is_shown_in_3d(*level)) return Router::get_instance().nagivate(level->scene_name);
    // A step that was listed as a 2D screen has no scene; if it counts as 3D by now, nothing
    // happens.
    if (!template_media) return;

    Core& core = Core::get_instance();
    const bool flat = template_level_id == template_id::editor_home || template_level_id == template_id::home_ring;
    // Set before the scene opens. With `skip_home_enabled` the user's view mode is left alone.
    if (flat && !core.skip_home_enabled()) core.dual_view = core.gyro = false;
    // The editor's steps outlive a reload of the level tables.
    template_media->template_level = template_level();
    template_media->navigate();
}

PelloraBranding* PelloraBranding::get_next() const {
    return neighbour(*this, 1);
}

PelloraBranding* PelloraBranding::get_previous() const {
    return neighbour(*this, -1);
}

// From the first step, or one outside its flow, this leads home. `active_branding` moves before
// the screen opens, so a later call to `on_next_branding` goes on from there.
void PelloraBranding::back() {
    PelloraBranding* previous = get_previous();
    if (!previous) return Core::get_instance().to_home(false);
    active_branding = previous;
    previous->navigate();
}

void PelloraBranding::on_next_branding() {
    // Ends at once without an active step, and otherwise when the flow has no further one.
    while (PelloraBranding* next = active_branding ? active_branding->get_next() : nullptr) {
        // Set for skipped steps too, or the loop would find the same one again. With the steps A,
        // `flat_view_only` and C in dual view, one call goes from A to C.
        active_branding = next;
        const bool skipped = next->template_level_id == template_id::flat_view_only && Core::get_instance().dual_view;
        if (!skipped) return next->navigate();
    }
    if (active_branding && belongs_to_editor(*active_branding))
        return Router::get_instance().nagivate("home_grid_editor");

    // A scene of the project that is already active is kept. A step's scene, or none, gives way to
    // the first scene of the project.
    if (!PelloraMedia::active_media || PelloraMedia::active_media->_id == template_scene_id) {
        PelloraMedia::active_media = PelloraMedia::get_first();
    }
    if (PelloraMedia::active_media) PelloraMedia::active_media->start_viewer();
}

}  // namespace pellora
