#include "analytics/eyetrack_manager.h"

#include "analytics/gaze_samples.h"
#include "core/binding/json_fill.h"
#include "core/utils/oberlake_utils.h"
#include "engine/base/files.h"
#include "engine/base/tasks.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "engine/video/video_player.h"
#include "model/files/file.h"
#include "player/cinema/cinema.h"
#include "player/scene/media.h"
#include "vr/stereo/oberlake_head.h"

namespace pellora {
namespace {

constexpr float trail_radius = 600, trail_width = 5;

Result<> save(const PelloraEyetrack& record, const files::Path& text_path, const files::Path& picture_path) {
    if (auto saved = files::write(picture_path, gaze_samples::heat_map(record.samples).encode_jpeg()); !saved) {
        return saved;
    }
    return files::write(text_path, JsonFill::instance_to_json_string(record));
}

void upload(const std::string& media, const files::Path& text_path, const files::Path& picture_path,
            const std::function<void()>& after) {
    const auto file = std::make_shared<PelloraFile>();
    file->element = "eyetrack_data";
    file->parent_media = media;
    const auto uploaded = [after](const Result<std::shared_ptr<PelloraFile>>& stored) {
        if (!stored) log::warning("Cannot upload the eye-track record: ", stored.error());
        after();
    };
    PelloraFile::add_and_upload(text_path.filename(), text_path, uploaded, file, picture_path, true);
}

/// A band through the samples, from clear red to green.
MeshData trail_of(const PelloraEyetrack& record) {
    MeshData band;
    for (const auto& sample : record.samples) {
        const auto first = static_cast<std::uint32_t>(band.positions.size());
        const Vec3 point = OberlakeUtils::uv_to_spherical(trail_radius, sample->head_u, sample->head_v);
        const float along = static_cast<float>(first / 2) / static_cast<float>(record.samples.size());
        for (const float side : {-0.5f, 0.5f}) {
            band.positions.push_back(point + axis::up * side * trail_width);
            band.colors.push_back(mix(Color::red.with_alpha(0), Color::green, along));
        }
        if (first == 0) continue;
        band.triangles.insert(band.triangles.end(), {first - 2, first - 1, first, first, first - 1, first + 1});
    }
    return band;
}

}  // namespace

REFLECT(PelloraEyetrackSample, Sample);
REFLECT(PelloraEyetrack, Object, FIELD(created_at), FIELD(date), FIELD(media), FIELD(samples));

void EyetrackManager::on_start(pellora_cinema& player) {
    logging = std::make_shared<PelloraEyetrack>();
    logging->created_at = DateUtils::to_unixtime(DateUtils::utc_now());
    logging->date = DateUtils::to_compact_date_string(DateUtils::utc_now());
    if (PelloraMedia::active_media) logging->media = PelloraMedia::active_media->_id;
    root_ = player.root_object;
    head_ = gaze_samples::tracked_object(player.head_object, player.head_component);
}

void EyetrackManager::on_update(pellora_cinema& player) {
    const VideoPlayer* video = player.active_media_player;
    if (!logging || !root_ || !head_ || !video) return;

    if (video->is_playing() && video->current_time() > 1) {
        Sample& sample = *logging->samples.emplace_back(std::make_shared<PelloraEyetrackSample>());
        sample.t = static_cast<int>(video->current_time());
        gaze_samples::aim(sample, *root_, *head_);
    }
    if (debug_enabled) draw_debug_line();
}

void EyetrackManager::complete(std::function<void()> after) {
    if (!logging || logging->samples.empty()) return after();

    log::debug("====logging_upload====");
    const std::shared_ptr<const PelloraEyetrack> record = std::exchange(logging, nullptr);
    const files::Path text_path = gaze_samples::new_log_path(DateUtils::utc_now());
    const files::Path picture_path = files::Path(text_path).replace_extension(".jpg");
    tasks::run([=] { return save(*record, text_path, picture_path); },
               [=, media = record->media](const Result<>& saved) {
                   if (saved) return upload(media, text_path, picture_path, after);
                   log::warning("Cannot save the eye-track record: ", saved.error());
                   after();
               });
}

Bitmap EyetrackManager::generate() const {
    return logging ? gaze_samples::heat_map(logging->samples) : Bitmap();
}

void EyetrackManager::draw_debug_line() {
    if (!debug_object_) {
        debug_object_ = &root_->add_child("eyetrack_debug");
        debug_object_->add<Renderer>(nullptr, Material::transparent());
    }
    debug_object_->get<Renderer>()->mesh = Mesh::create(trail_of(*logging));
}

}  // namespace pellora
