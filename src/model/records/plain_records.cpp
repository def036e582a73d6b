#include "model/records/plain_records.h"

#include "core/binding/reflection_utils.h"
#include "engine/reflect/reflect.h"
#include "model/console/object_data_manager.h"
#include "model/data_manager.h"
#include "model/files/file.h"

namespace pellora {

REFLECT(PelloraForgeJob, Object, FIELD(_id), FIELD(hash), FIELD(active), FIELD(file), FIELD(result), FIELD(urn));
REFLECT(PelloraForgeJobReader, Object, FIELD(_id), FIELD(hash), FIELD(file), FIELD(result), FIELD(urn), FIELD(active));
REFLECT(PelloraForgeToken, Object, FIELD(hash), FIELD(active), FIELD(expires_at), FIELD(access_token),
        FIELD(token_type), FIELD(expires_in), FIELD(scope));
REFLECT(PelloraTask, Object, FIELD(_id), FIELD(hash), FIELD(user), FIELD(project), FIELD(package_hash),
        FIELD(package_path), FIELD(count), FIELD(file_size));
REFLECT(PelloraPlacement, Object, FIELD(active), FIELD(location_id), FIELD(file));
REFLECT(PelloraEnduserDeviceUpdate, Object, FIELD(_id), FIELD(hash), FIELD(device_id), FIELD(enduser_device),
        FIELD(checkout), FIELD(download_url), FIELD(download_destination), FIELD(download_started),
        FIELD(download_completed), FIELD(installer_started), FIELD(verified), FIELD(success), FIELD(reason),
        FIELD(platform), FIELD(build_version_before), FIELD(build_version_after));

void PelloraForgeJobReader::fill(PelloraForgeJob& job) const {
    job.file = DataManager::get_instance().find_file(file);
}

bool PelloraEnduserDeviceUpdate::sync(std::function<void(PelloraEnduserDeviceUpdate&)> after_callback) {
    const auto self = shared_from_this();
    return ObjectDataManager::get_instance().sync(self, [self, after_callback](const auto& saved) {
        if (saved != self && saved->_id) reflection_utils::copy_value(*saved, *self);
        if (after_callback) after_callback(*self);
    });
}

}  // namespace pellora
