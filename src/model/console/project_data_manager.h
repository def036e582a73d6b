#pragma once

#include "model/fwd.h"

namespace pellora {

/// The account's projects: from the console, or without it from the bundles stored on the device.
class ProjectDataManager : public Object {
public:
    static ProjectDataManager& get_instance() { return singleton<ProjectDataManager>(); }

    /// The list is ready to show.
    bool initialized = false;
    /// The console did not answer, so the list is that of the stored bundles.
    bool init_failed = false;
    bool updating = false;
    /// By ascending `order`.
    Records<PelloraProject> projects;

    /// Loads the list anew. Connected but without credentials, it stays `updating`.
    void init();
    /// Asks whether the console's list has changed. No answer, no callback.
    void test_dirty(std::function<void(bool)> callback);
    /// Has the icon URLs signed.
    void update_certificates(std::function<void()> callback);

private:
    void init_online(Records<PelloraProject> listed);
    void init_offline();
};

}  // namespace pellora
