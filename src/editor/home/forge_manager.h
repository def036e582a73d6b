#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraForgeJob;
class PelloraForgeToken;

/// The author's 3D-model conversion jobs, and a token for the service that runs them.
class ForgeManager {
public:
    static ForgeManager& get_instance() { return singleton<ForgeManager>(); }

    bool updating = false;
    /// The list of the latest fetch has arrived.
    bool initialized = false;
    std::shared_ptr<PelloraForgeToken> latest_forge_token;
    std::vector<std::shared_ptr<PelloraForgeJob>> forge_jobs;

    /// Fetches both; a failure leaves what was there. Nothing happens without console credentials.
    void init();

private:
    void fetch_jobs();
    void take_jobs(const std::string& reply);
};

}  // namespace pellora
