#include "core/preferences/core_storable.h"

#include "core/binding/json_fill.h"
#include "core/core.h"
#include "core/files/file_io_local.h"
#include "core/preferences/encrypt_manager.h"
#include "engine/reflect/reflect.h"

namespace pellora {
namespace {

std::optional<std::string> read_file() {
    const auto cipher = file_io_local::get_instance().ReadText(CoreStorable::storable_path);
    if (!cipher) return std::nullopt;
    auto json = encrypt_manager::decrypt(*cipher);
    return json ? std::optional(std::move(*json)) : std::nullopt;
}

/// A mode of another build or a damaged file is the record's default.
VRUtils::VRHeadTrakingMode known_mode(int stored) {
    constexpr int last = static_cast<int>(VRUtils::VRHeadTrakingMode::Nothing);
    return static_cast<VRUtils::VRHeadTrakingMode>(
        stored >= 0 && stored <= last ? stored : CoreStorable::default_headtracking_mode);
}

}  // namespace

REFLECT(CoreStorable, Object, FIELD(current_finder_path), FIELD(headtracking_mode), FIELD(fov),
        FIELD(use_distortion_correction), FIELD(use_sticky_screen), FIELD(show_list_on_finished), FIELD(hide_buttons),
        FIELD(username), FIELD(apikey), FIELD(qr_code_project_id));

std::shared_ptr<CoreStorable> CoreStorable::load() {
    if (auto json = read_file()) {
        if (const auto stored = JsonFill::create<CoreStorable>(*json); stored && *stored) {
            (*stored)->stored_ = std::move(*json);
            return *stored;
        }
    }
    auto defaults = std::make_shared<CoreStorable>();
    defaults->save();
    return defaults;
}

void CoreStorable::populate() const {
    Core& core = Core::get_instance();
    core.current_finder_path = current_finder_path;
    core.headtracking_mode = known_mode(headtracking_mode);
    core.fov = std::clamp(fov, core.fov_min, core.fov_max);
    core.use_distortion_correction = use_distortion_correction;
    core.use_sticky_screen = use_sticky_screen;
    core.username = username;
    core.apikey = apikey;
    core.qr_code_project_id = qr_code_project_id;
}

void CoreStorable::save() {
    const Core& core = Core::get_instance();
    current_finder_path = core.current_finder_path;
    headtracking_mode = static_cast<int>(core.headtracking_mode);
    fov = core.fov;
    use_distortion_correction = core.use_distortion_correction;
    use_sticky_screen = core.use_sticky_screen;
    username = core.username;
    apikey = core.apikey;
    qr_code_project_id = core.qr_code_project_id;

    std::string json = JsonFill::instance_to_json_string(*this);
    if (json == stored_) return;
    const auto cipher = encrypt_manager::encrypt(json);
    const auto written = cipher
                             ? file_io_local::get_instance().WriteText(storable_path, *cipher, files::Access::OwnerOnly)
                             : Error{cipher.error()};
    if (!written) return log::warning("The preferences were not saved: ", written.error());
    stored_ = std::move(json);
}

}  // namespace pellora
