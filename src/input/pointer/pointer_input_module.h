#pragma once

#include "core/prelude.h"
#include "engine/ui/pointer.h"

namespace pellora {

class PelloraBasePointer;

/// Holds the scene's one pointer.
class PelloraPointerManager final : public Component {
public:
    static inline Handle<PelloraPointerManager> instance;

    /// Null when there is none, or no manager.
    static PelloraBasePointer* Pointer() { return instance ? instance->pointer_.get() : nullptr; }
    static void set_Pointer(std::shared_ptr<PelloraBasePointer> pointer);
    /// Takes it only when there is no pointer yet.
    static void OnPointerCreated(std::shared_ptr<PelloraBasePointer> pointer);

protected:
    void awake() override;
    void dispose() override;

private:
    std::shared_ptr<PelloraBasePointer> pointer_;
};

/// Runs a step of selection from the event system while there is a pointer, which lets focus buttons tell the
/// controls on their objects that they are pointed at.
class PelloraPointerInputModule final : public InputModule {
public:
    bool should_activate() override;
    void process() override;
    void deactivate() override;

private:
    bool isActive_ = false;
};

}  // namespace pellora
