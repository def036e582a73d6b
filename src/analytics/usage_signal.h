#pragma once

#include "core/prelude.h"

namespace pellora {

/// Tells the console what an author did, what the self-update did and which files gave trouble. Its fields travel
/// with each signal.
class PelloraSignal : public Object {
public:
    static PelloraSignal& get_instance() {
        return singleton<PelloraSignal>([](PelloraSignal& signal) { signal.init(); });
    }

    void init();
    void clear();
    /// Like any form post, it makes the system offline when it fails.
    void on(const std::string& category, const std::optional<std::string>& subcategory = std::nullopt);

    std::string platform, packaging_method, height, width, uuid, project_id, media_id;
};

}  // namespace pellora
