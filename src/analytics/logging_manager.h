#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraBase3d;
class PelloraMedia;

/// Records what a viewer does: a viewing log that is posted in batches, and end-user tracking records that are
/// posted one by one and also kept in a file. Offline, nothing is posted.
class LoggingManager {
public:
    struct LogDataVision;
    struct LogData;
    struct Log;
    struct LogStorage;

    static LoggingManager& get_instance() { return singleton<LoggingManager>(); }

    /// Until then `store` drops everything.
    void init() { initialized = true; }
    /// Adds an event to the viewing log. "start_viewer" begins a new viewing; an unknown name is dropped.
    void store(const std::string& event_name, const LogData& data);
    /// Once a frame while the player is up: submits the batch each second, and "scene_playing" each minute.
    void update();

    /// Begins a viewing when there is none.
    void on_enduser_track(const std::string& category, const LogData& data);
    void on_enduser_track(const std::string& category);

    void question_answer(const std::string& question_hash, const std::string& question_text,
                         const std::string& choice_key, const std::string& choice_text, const std::string& timing);
    void update_enduser_id(std::string id) { enduser_id = std::move(id); }

    bool initialized = false;
    /// As typed on the sign-in screen.
    std::string enduser_id;
    /// Of the current viewing; null before the first.
    std::shared_ptr<LogStorage> storage;
    int submit_count = 0;

private:
    void start();
    void submit();
    void track(const std::string& category, std::string properties);

    int start_time_ = -1, last_updated_time_ = -1, last_track_updated_time_ = -1;
};

/// A cell of the gaze grid, in degrees.
struct LoggingManager::LogDataVision : Object {
    std::string key;
    int x_grid = 0, y_grid = 0;
};

/// The payload of one event.
struct LoggingManager::LogData : Object {
    LogData() = default;
    LogData(std::string event, PelloraMedia* scene);
    LogData(std::string event, PelloraBase3d& marker);
    LogData(std::string event, PelloraMedia* scene, const LogDataVision& cell);

    std::string event_type;
    std::string project_id, project_label, project_version;
    std::string scene_id, scene_hash, scene_label, scene_filename;
    std::string marker_id, marker_hash, marker_type, marker_label, marker_filename, marker_action;
    /// Milliseconds since the scene was entered.
    int elapsed_time = -1;
    float video_time = -1;
    int score = 0;
    std::shared_ptr<LogDataVision> vision;

private:
    void place_in(PelloraMedia& scene);
    void describe(PelloraMedia& scene);
};

/// One entry of a batch.
struct LoggingManager::Log : Object {
    /// Milliseconds since the viewing began.
    int elapsed_time = -1;
    std::string log_type = "event";
    std::shared_ptr<LogData> data;
};

/// One document on the wire: a batch, or a tracking record.
struct LoggingManager::LogStorage : Object {
    /// Reads the facts of the device and draws a `partial_viewing_id`.
    LogStorage();

    std::string package_hash;
    /// Empty until the first batch has gone out.
    std::string viewing_id;
    std::string partial_viewing_id, enduser_id, user_id;
    std::vector<std::shared_ptr<Log>> log_list;
    std::string platform, uuid, imei, device_id, operating_system, device_model, device_name, device_type;
    bool track_required = false;
    std::string track_category;
    /// A `LogData` as JSON text.
    std::string track_properties;
    std::string packaging_method;
    bool is_editor_mode = false, is_kiosk_mode = false, is_mirroring_mode = false, is_mirroring = false;
    std::string mirroring_ssid, mirroring_url, local_ip_address, build_version;
};

}  // namespace pellora
