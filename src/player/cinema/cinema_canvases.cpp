// The canvases that the player screen opens over a scene.

#include "core/core.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "model/branding/branding.h"
#include "model/levels/template_level.h"
#include "player/cinema/cinema.h"
#include "player/quiz/question.h"
#include "player/quiz/question_answer_manager.h"
#include "player/scene/media.h"
#include "player/video/video_manager.h"
#include "vr/stereo_manager.h"

namespace pellora {
namespace {

constexpr const char* video_control_canvas = "canvas_video_control";
constexpr const char* progress_canvas = "canvas_progress";
constexpr const char* question_canvas = "canvas_question";
constexpr const char* logo_canvas = "canvas_logo";

/// How far below eye level a canvas in the world stands, in degrees.
constexpr float canvas_dip = 5;

bool brings_logo(const std::string& canvas_name) {
    return contains(canvas_name, "editor") && Core::get_instance().enable_editor_mode;
}

float world_canvas_scale() {
    constexpr float usual = 0.5f;
    const PelloraMedia* media = PelloraMedia::active_media;
    if (!media || !media->template_level) return usual;
    const PelloraBranding* factor = media->template_level->get_branding_by_tag("template_local_scale");
    return usual * (factor ? parse_float(factor->text).value_or(1) : 1);
}

}  // namespace

SceneObject* pellora_cinema::add_canvas(const std::string& canvas_name, bool worldspace, float depth, float x_offset,
                                        float y_offset, SceneObject* grand_parent, SceneObject* brother_window) {
    remove_canvas(canvas_name);
    SceneObject* canvas = instantiate("Prefabs/canvas/" + canvas_name);
    if (!canvas) return nullptr;

    SceneObject* placed = canvas;
    if (worldspace) {
        placed = &SceneObject::create(canvas_name + "_parent");
        placed->set_parent(grand_parent, Keep::Local);
        if (auto* surface = canvas->get<Canvas>()) surface->set_mode(Canvas::Mode::World);
        canvas->set_parent(placed, Keep::Local);
        canvas->set_local_position({x_offset, y_offset, depth});
        canvas->set_local_scale(world_canvas_scale());

        // A flat canvas fights with the depth of a stereo picture.
        if (is_geometric_stereo()) StereoManager::get_instance().set_stereo(false);
        separate_eyes(false);

        if (!grand_parent) {
            placed->set_rotation(get_y_quaternion() * euler(canvas_dip, 0, 0));
        } else if (brother_window) {
            placed->set_local_position(brother_window->local_position());
            placed->set_local_rotation(brother_window->local_rotation());
            canvas->set_local_rotation(euler(0, -180, 0));
        } else {
            canvas->set_local_rotation(euler(0, 0, -90));
        }
    }
    canvas_instances[canvas_name] = placed;
    if (brings_logo(canvas_name)) add_canvas(logo_canvas, worldspace, depth);
    return canvas;
}

void pellora_cinema::remove_canvas(const std::string& canvas_name) {
    separate_eyes(true);
    apply_stereo_shader();
    const bool with_logo = brings_logo(canvas_name);
    if (const auto open = canvas_instances.extract(canvas_name); open && open.mapped()) open.mapped()->destroy();
    if (with_logo) remove_canvas(logo_canvas);
}

void pellora_cinema::clear_canvas() {
    for (const auto& [name, placed] : std::exchange(canvas_instances, {})) {
        if (placed) placed->destroy();
    }
}

void pellora_cinema::toggle_canvas_video_control() {
    if (canvas_instances.contains(video_control_canvas)) {
        remove_canvas(video_control_canvas);
    } else {
        add_canvas(video_control_canvas, true);
    }
}

void pellora_cinema::init_canvas(const PelloraMedia& media) {
    Core& core = Core::get_instance();
    core.on_click_none_callback = nullptr;
    if (media.is_video()) offer_video_control();
    if (VideoManager::get_instance().extract_zip_started) add_canvas(progress_canvas, core.is_vr());
    if (const PelloraTemplateLevel* step = media.template_level) {
        log::debug(step->canvas_name);
        add_canvas(step->canvas_name, true, step->app_3d_depth);
    }
}

void pellora_cinema::offer_video_control() {
    if (!PelloraBranding::get_bool(branding_id::enable_video_control, false)) return;
    Core& core = Core::get_instance();
    if (core.is_vr()) {
        core.on_click_none_callback = while_alive(this, [this] { toggle_canvas_video_control(); });
    } else {
        add_canvas(video_control_canvas, false);
    }
}

void pellora_cinema::init_timeline() {
    const Core& core = Core::get_instance();
    if (core.authoring_mode && !core.is_vr()) add_canvas("canvas_timeline_control", false);
}

void pellora_cinema::update_zip_progress() {
    auto& videos = VideoManager::get_instance();
    videos.extract_zip_update();
    if (videos.extract_zip_completed && canvas_instances.contains(progress_canvas)) remove_canvas(progress_canvas);
}

void pellora_cinema::question_check_next() {
    if (canvas_instances.contains(question_canvas)) remove_canvas(question_canvas);
    PelloraMedia* media = PelloraMedia::active_media;
    if (!media) return;

    PelloraQuestion* question = PelloraQuestion::get_next_question(*media);
    const bool was_asking = std::exchange(question_available_, question != nullptr);
    if (question && !was_asking) QuestionAnswerManager::get_instance().start(media);
    PelloraQuestion::active_question = question;
    if (question || was_asking) {
        add_canvas(question ? question_canvas : "canvas_question_result", Core::get_instance().is_vr());
    }
}

}  // namespace pellora
