#pragma once

#include "core/prelude.h"

namespace pellora {

class FocusDataManager;

/// An input mode: how the viewer's input becomes selections.
class ProcessorBase : public Object {
public:
    virtual std::string mode() const { return "base"; }
    /// When it becomes the active mode, and when another does.
    virtual void init(FocusDataManager& manager);
    virtual void destroy(FocusDataManager& manager) {}
    /// Is told of every named event.
    virtual void on_event(std::string_view name, const Value& data) {}

    /// One step: reads the input, casts the rays, fires, and places the hit marker.
    void process(FocusDataManager& manager);

protected:
    virtual void input(FocusDataManager& manager);
    virtual void raycast(FocusDataManager& manager);
    virtual void fire(FocusDataManager& manager) {}
    virtual void draw(FocusDataManager& manager);

    /// Fires the newest record that a ray rests on.
    void on_press(FocusDataManager& manager, std::string_view variant);
    /// When there is none.
    virtual void on_press_none(FocusDataManager& manager, std::string_view variant);
};

}  // namespace pellora
