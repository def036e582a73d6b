/*
 * Reports to the console what this device has cached: generate_state lists the files with their
 * sizes, and init_state posts that list as JSON under the device id. The REFLECT lines name the
 * fields that take part in the conversion to JSON.
 */
#include "device/enduser_device_manager.h"

#include "core/binding/json_fill.h"
#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "services/cache/bundle_file_manager.h"
#include "services/network/api_manager.h"

namespace pellora {

REFLECT(EnduserDeviceFile, Object, FIELD(path), FIELD(size));
REFLECT(EnduserDeviceState, Object, FIELD(files));
REFLECT(EnduserDeviceProject, Object, FIELD(bundle_string));

void EnduserDeviceManager::init_state() {
    log::debug("EnduserDeviceManager: init_state()");
    ApiManager& api = ApiManager::get_instance();
    if (!api.is_credential_ready()) return log::debug("Credential is not ready");
    // The reply's content is not looked at, so even an empty optional sets initialized.
    api.post("api/enduser_device/state",
             {{"device_id", Core::get_instance().device_id},
              {"state_json_string", JsonFill::instance_to_json_string(generate_state())}},
             while_alive(this, [this](const std::optional<std::string>&) { initialized = true; }));
}

EnduserDeviceState EnduserDeviceManager::generate_state() const {
    EnduserDeviceState state;
    for (const std::string& path : BundleFileManager::get_instance().get_all_files_list()) {
        std::error_code gone;
        const auto size = std::filesystem::file_size(path, gone);
        // A file can disappear between the listing and this query. The error_code overload reports
        // that without throwing, and the file is left out of the state.
        if (gone) continue;
        EnduserDeviceFile& file = *state.files.emplace_back(std::make_shared<EnduserDeviceFile>());
        file.path = path;
        file.size = static_cast<std::int64_t>(size);
    }
    return state;
}

}  // namespace pellora
