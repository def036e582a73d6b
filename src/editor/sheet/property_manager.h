#pragma once

#include "core/prelude.h"

namespace pellora {

class InstanceHolder;

/// Marks what belongs to the property sheet or one of its panels: picking it presses it.
class PropertyManagerInstance : public Component {};

/// The editor's property sheet for one scene or marker, built from the branding levels that apply to its class.
class PropertyManager : public Object {
public:
    static PropertyManager& get_instance();

    /// Over the holder's record; without a holder, over the active scene.
    void open(InstanceHolder* holder, const std::string& mode);
    void destroy();
    bool is_opening() const;
};

}  // namespace pellora
