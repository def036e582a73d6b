/*
 * Starts and stops the mirroring stream. start() creates an Attempt that waits, then asks for
 * consent and starts the stream through DeviceServices; finish_attempt receives every outcome of
 * that chain. The callbacks are tied to the attempt, so ending it abandons whatever is still
 * pending.
 */
#include "device/streamer_manager.h"

#include "analytics/logging_manager.h"
#include "core/core.h"
#include "device/device_services.h"
#include "engine/scene/scenes.h"
#include "services/network/ip_manager.h"

namespace pellora {

/// Waits out the delay. Whatever an attempt still waits for is dropped with it.
class ZividiDivoStreamerManager::Attempt final : public Component {
public:
    void end() {
        // Expiring comes first so that attempt_ and the pending callbacks let go now and do not
        // depend on when the object is really destroyed.
        expire_handles();
        object().destroy();
    }

private:
    void awake() override { start_routine(launch()); }

    Routine launch() {
        // The float divisor keeps fractions of a second: 3000 gives 3 s, and 2500 would give 2.5
        // s.
        co_await wait_seconds(launcher_delay / 1000.0f);
        get_instance().StartStreaming();
    }
};

void ZividiDivoStreamerManager::start() {
    if (!Core::get_instance().enable_mirroring || streaming_ || attempt_) return;
    log::info("GetStreamUrl: ", GetStreamUrl());
    SceneObject& object = SceneObject::create("mirroring_attempt");
    scenes::keep_across_loads(object);
    attempt_ = &object.add<Attempt>();
}

void ZividiDivoStreamerManager::StartStreaming() {
    const auto answered = [this](bool granted) {
        if (!granted) return finish_attempt(Error{"the screen may not be captured"});
        DeviceServices::get_instance().start_streaming(
            Settings::get_instance().mirroring_port,
            while_alive(attempt_, [this](const Result<>& outcome) { finish_attempt(outcome); }));
    };
    DeviceServices::get_instance().request_screen_capture(while_alive(attempt_, answered));
}

void ZividiDivoStreamerManager::finish_attempt(const Result<>& outcome) {
    // Ended on failure as well, or attempt_ would block the next start().
    attempt_->end();
    if (!outcome) return log::error("[ZividiDivo] Streaming did not start: ", outcome.error());
    log::info("[ZividiDivo] Streaming is available");
    streaming_ = true;
    LoggingManager::get_instance().on_enduser_track("mirroring_start");
}

void ZividiDivoStreamerManager::stop() {
    if (attempt_) attempt_->end();
    // Needed even before streaming_ is set, since the services may be in the middle of starting
    // the stream.
    DeviceServices::get_instance().stop_streaming();
    streaming_ = false;
    LoggingManager::get_instance().on_enduser_track("mirroring_stop");
}

std::string ZividiDivoStreamerManager::GetStreamUrl() const {
    return concat("rtsp://", IPManager::GetIP(ADDRESSFAM::IPv4), ":", Settings::get_instance().mirroring_port);
}

}  // namespace pellora
