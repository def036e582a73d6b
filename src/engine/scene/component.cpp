/*
 * Turns changes to the enabled, removed and active flags into one awake and then live_changed
 * calls, and steps the routines.
 */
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
        // Set first, so that a refresh_live reached from inside awake does not awake it twice.
        awoken_ = true;
        awake();
    }
    if (was_live_ != is_live()) live_changed(was_live_ = is_live());
}

void Component::start_routine(Routine routine) {
    routines_.push_back(std::move(routine));
    routines_.back().resume();
}

void Component::resume_routines(Routine::Stage stage) {
    // A routine may start another meanwhile: std::list keeps references valid, and finished ones
    // are erased only after the loop.
    for (Routine& routine : routines_) {
        if (removed_ || !object_->active_in_hierarchy()) break;
        if (!routine.is_done() && routine.is_due(stage)) routine.resume();
    }
    routines_.remove_if([](const Routine& routine) { return routine.is_done(); });
}

}  // namespace engine
