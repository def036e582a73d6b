#include "analytics/gaze_samples.h"

#include <algorithm>

#include "core/files/file_io_local.h"
#include "core/utils/oberlake_utils.h"
#include "vr/stereo/oberlake_head.h"

namespace pellora::gaze_samples {
namespace {

const Size heat_map_size{256, 128};

/// Files are written off the main thread, so one that has been named may not be there yet.
struct LastName {
    std::string stem;
    int count = 0;
};

}  // namespace

SceneObject* tracked_object(SceneObject* head, OberlakeHead* head_component) {
    return head_component && head_component->target ? head_component->target.get() : head;
}

void aim(Sample& sample, const SceneObject& root, const SceneObject& head) {
    const Mat4 picture_to_world = root.world_matrix() * glm::mat4_cast(euler(0, -90, 0));
    const Vec2 uv =
        OberlakeUtils::spherical_to_uv(normalized(transform_vector(inverse(picture_to_world), head.forward())));
    sample.head_u = uv.x;
    sample.head_v = uv.y;
}

std::string new_log_path(DateTime time) {
    const std::string stem = "head_tracking_log_" + DateUtils::to_safe_string(time);
    LastName& last = singleton<LastName>();
    if (last.stem != stem) last = {stem, 0};
    while (true) {
        const std::string name = ++last.count == 1 ? stem : concat(stem, '_', last.count);
        std::string path = file_io_local::get_instance().get_local_path(name + ".txt");
        if (!files::is_file(path)) return path;
    }
}

Bitmap blank_heat_map() {
    return {heat_map_size, Color::black};
}

void plot(Bitmap& heat_map, const Sample& sample) {
    const Size cell(Vec2(sample.head_u, sample.head_v) * Vec2(heat_map.size()));
    heat_map.set_pixel(cell.x % heat_map.width(), std::min(heat_map.height() - cell.y, heat_map.height() - 1),
                       Color::white);
}

}  // namespace pellora::gaze_samples
