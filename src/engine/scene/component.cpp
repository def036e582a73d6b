#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace engine {

void Component::set_enabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled && object_) refresh_live();
}

bool Component::is_live() const {
    return enabled_ && !removed_ && object_->active_in_hierarchy();
}

void Component::remove() {
    if (std::exchange(removed_, true)) return;
    World::get().destroy_later(*this);
    refresh_live();
}

void Component::refresh_live() {
    if (!awoken_) {
        if (removed_ || !object_->active_in_hierarchy() || World::get().defer_awake(*this)) return;
        awoken_ = true;
        awake();
    }
    if (was_live_ != is_live()) live_changed(was_live_ = is_live());
}

void Component::start_routine(Routine routine) {
    routines_.push_back({std::move(routine)});
    routines_.back().routine.resume();
}

void Component::stop_routines() {
    for (RunningRoutine& running : routines_) running.stopped = true;
}

void Component::resume_routines(Routine::Stage stage) {
    const auto is_over = [](const RunningRoutine& running) { return running.stopped || running.routine.is_done(); };
    for (RunningRoutine& running : routines_) {
        if (removed_ || !object_->active_in_hierarchy()) break;
        if (!is_over(running) && running.routine.is_due(stage)) running.routine.resume();
    }
    routines_.remove_if(is_over);
}

}  // namespace engine
