#pragma once

#include <deque>

#include "core/prelude.h"

namespace pellora {

class PelloraFile;

/// The model files of kind "google-poly" that records want turned into objects. There is no converter for them: a
/// queued file keeps waiting, and its record stays without a model.
class PolyManager {
public:
    using Callback = std::function<void(SceneObject&)>;

    static PolyManager& get_instance() { return singleton<PolyManager>(); }

    void add(PelloraFile& file, Callback callback);
    /// Once a frame.
    void update() { updating = updating || !file_queue.empty(); }

    bool updating = false;
    /// The n-th callback belongs to the n-th file.
    std::deque<Handle<PelloraFile>> file_queue;
    std::deque<Callback> callback_queue;
};

}  // namespace pellora
