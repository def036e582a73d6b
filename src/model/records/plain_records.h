#pragma once

#include "model/fwd.h"

// Records that are only data exchanged with the console.

namespace pellora {

/// The conversion of one 3D model.
class PelloraForgeJob : public Object {
public:
    std::string _id, hash;
    bool active = false;
    Handle<PelloraFile> file;
    std::string result, urn;
};

class PelloraForgeJobReader : public Object {
public:
    std::string _id, hash, file, result, urn;
    bool active = false;

    /// Only resolves `file`.
    void fill(PelloraForgeJob& job) const;
};

/// Access to the conversion service.
class PelloraForgeToken : public Object {
public:
    std::string hash;
    bool active = false;
    std::string expires_at, access_token, token_type;
    int expires_in = 0;
    std::string scope;
};

/// One build of a published app.
class PelloraTask : public Object {
public:
    std::string _id, hash, user, project, package_hash, package_path;
    /// Its version code.
    int count = 0;
    std::int64_t file_size = 0;
};

class PelloraPlacement : public Object {
public:
    bool active = false;
    int location_id = 0;
    Handle<PelloraFile> file;
};

/// One self-update of a kiosk device. Hold it by `shared_ptr`.
class PelloraEnduserDeviceUpdate : public Object, public std::enable_shared_from_this<PelloraEnduserDeviceUpdate> {
public:
    std::optional<std::string> _id, hash, device_id, enduser_device;
    bool checkout = false;
    std::string download_url, download_destination;
    bool download_started = false, download_completed = false, installer_started = false;
    bool verified = false, success = false;
    std::string reason, platform, build_version_before, build_version_after;

    /// Sends it to the console and takes over the answer. False, without a callback, when nothing could be sent.
    bool sync(std::function<void(PelloraEnduserDeviceUpdate&)> after_callback = {});
};

}  // namespace pellora
