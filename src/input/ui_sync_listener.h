#pragma once

#include "core/prelude.h"

namespace pellora {

/// Binds the controls on an object named "cf_" + a member path to that member, both ways.
class UISyncListener final : public Component {
public:
    static inline std::vector<Handle<UISyncListener>> active_listeners;

    /// The member path.
    std::string body;
    bool valid = false;

    /// Shows the member's value.
    void on_sync_to_value();
    /// Whoever builds the control binds this to its changes.
    void on_sync_from_ui();

    /// Has every bound control write its value back.
    static void refill();

protected:
    void start() override;
    void dispose() override;

private:
    void set_to_ui(const Value& value);
    void set_from_ui();
    void propergate();
};

}  // namespace pellora
