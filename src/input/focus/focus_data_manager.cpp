/*
 * Holds a scene's focus records and the hits of the current step, and hands each step to the
 * active input mode. That mode calls back into apply_hit for what its rays meet, and afterwards
 * asks for the closest hit and the fullest level. The mode is chosen in the first step; before
 * that, switching modes and passing events do nothing.
 */
#include "input/focus/focus_data_manager.h"

#include "core/core.h"
#include "engine/scene/scenes.h"
#include "input/focus/focus_data.h"
#include "input/modes/processor_play.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

/// How far a floor's normal may be from straight up.
constexpr float floor_tolerance = 0.1f;

}  // namespace

FocusDataManager* FocusDataManager::get_instance() {
    const SceneObject* object = scenes::find(object_name);
    return object ? object->get<FocusDataManager>() : nullptr;
}

FocusDataManager::FocusDataManager() {
    processors_.push_back(std::make_unique<ProcessorPlay>());
}

FocusDataManager::~FocusDataManager() = default;

void FocusDataManager::process() {
    if (!processor_) {
        processor_ = 0;
        processors_.front()->init(*this);
    }
    processors_[*processor_]->process(*this);
}

void FocusDataManager::processor_offset(int offset) {
    if (!Core::get_instance().enable_editor_mode || !processor_) return;

    const int count = static_cast<int>(processors_.size());
    processors_[*processor_]->destroy(*this);
    // The remainder of a negative number is negative in C++, hence the second round. With three
    // modes, going back from 0 gives -1, then 2, and 2 stays 2.
    processor_ = ((*processor_ + offset) % count + count) % count;
    processors_[*processor_]->init(*this);
    log::debug("processor: ", processors_[*processor_]->mode());
}

void FocusDataManager::processor_event(const std::string& event_name, const Value& data) {
    if (processor_) processors_[*processor_]->on_event(event_name, data);
}

void FocusDataManager::apply_hit(const RaycastHit& hit, bool fillable, std::string_view variant) {
    // Several records may share a collider, and all of them are marked. When more than one ray
    // meets it in a step, the last one decides the point and whether the record may fill.
    for (FocusData* focus : focuses) {
        if (!focus || focus->collider.get() != hit.collider.get()) continue;
        focus->hitted = true;
        focus->hit_position = hit.point;
        focus->fillable = fillable;
    }
    // Kept even if no record matched, so that plain scenery such as a floor can carry the marker.
    if (Core::get_instance().is_gearvr() && variant == primary) geometry_hits_primary.push_back(hit);
}

RaycastHit FocusDataManager::get_closest_hit(std::string_view variant) const {
    // min_element returns the end iterator for an empty list, which must not be dereferenced.
    if (geometry_hits_primary.empty()) return {};
    return *std::ranges::min_element(geometry_hits_primary, {}, &RaycastHit::distance);
}

Vec3 FocusDataManager::get_closest_hit_point(std::string_view variant) const {
    if (variant != primary || geometry_hits_primary.empty()) return {};

    const RaycastHit hit = get_closest_hit(variant);
    const PelloraMedia* scene = PelloraMedia::active_media;
    // For unit normals, a distance of 0.1 allows a tilt of a little under 6 degrees.
    const bool is_floor = glm::distance(hit.normal, axis::up) < floor_tolerance;
    // The zero vector stands for "no point" here, and callers compare against it. The restriction
    // looks at the closest hit alone; a floor behind a wall is not searched for.
    return scene && scene->teleport_restriction && !is_floor ? Vec3() : hit.point;
}

float FocusDataManager::get_most_filled() const {
    float most = 0;
    for (const FocusData* focus : focuses) {
        if (focus) most = std::max(most, focus->current_filling());
    }
    return most;
}

std::vector<FocusData*> FocusDataManager::reverse_focuses() const {
    std::vector<FocusData*> reversed(focuses.rbegin(), focuses.rend());
    // Handles whose record is gone turn up as null and are dropped, so callers can use the
    // pointers unchecked.
    std::erase(reversed, nullptr);
    return reversed;
}

}  // namespace pellora
