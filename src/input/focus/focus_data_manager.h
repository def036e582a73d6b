#pragma once

#include "core/prelude.h"
#include "engine/physics/collider.h"
#include "engine/ui/pointer.h"

namespace pellora {

class FocusData;
class PelloraPointerControllerBehaviour;
class PelloraPointerGazeBehaviour;
class ProcessorBase;

/// A scene's hub of selection: it knows all that can be focused and runs the input mode over it in every frame.
class FocusDataManager final : public Component {
public:
    static constexpr const char* object_name = "FocusDataManager";
    /// The name of the one source of rays.
    static constexpr const char* primary = "primary";

    /// Null in a scene without one.
    static FocusDataManager* get_instance();

    FocusDataManager();
    ~FocusDataManager() override;

    /// Oldest first; their buttons own them.
    std::vector<Handle<FocusData>> focuses;
    /// Get the message "OnFocus" with the level of the fullest record.
    std::vector<Handle<SceneObject>> loadings;

    /// For a view that no head turns: there is no gaze, and nothing fills.
    bool touch_only = false;
    Handle<PelloraPointerGazeBehaviour> gaze_behaviour;
    Handle<PelloraPointerControllerBehaviour> controller_behaviour;
    /// Put where `get_closest_hit_point` says.
    Handle<SceneObject> hit_marker_primary;

    /// All that this step's rays met; kept on the standalone headsets only.
    std::vector<RaycastHit> geometry_hits_primary;
    /// From the pointer input module. Without it, buttons tell their objects of no pointer entering or leaving.
    std::optional<PointerEvent> pointer_data;

    /// One step of selection. It may run more than once in a frame.
    void process();
    /// Switches to another input mode, in editor mode only.
    void processor_offset(int offset);
    /// Hands a named event to the input mode.
    void processor_event(const std::string& event_name, const Value& data);

    void apply_hit(const RaycastHit& hit, bool fillable, std::string_view variant);
    /// Without a collider when there is none.
    RaycastHit get_closest_hit(std::string_view variant) const;
    /// Zero when there is none, or when the scene allows only floors and it is none.
    Vec3 get_closest_hit_point(std::string_view variant) const;
    float get_most_filled() const;
    /// Newest first.
    std::vector<FocusData*> reverse_focuses() const;

protected:
    void update() override { process(); }

private:
    std::vector<std::unique_ptr<ProcessorBase>> processors_;
    std::optional<int> processor_;
};

}  // namespace pellora
