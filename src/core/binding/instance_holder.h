#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraBrandingLevel;

/// Binds a record to the scene object that stands for it, so that a handler given the object knows the record.
class InstanceHolder : public Component {
public:
    /// Owned when it was given as a `shared_ptr`, else watched.
    Value instance;
    /// For the editor: the record's class, and the field and setting that this object edits.
    std::string class_name, property_name;
    Handle<PelloraBrandingLevel> branding_level;
    /// Where the pointer last pressed the object, in the world.
    Vec3 hit_position;
    /// Keeps the children filled from the record, or from what its reflected `get_ui_instance` returns.
    bool fill_ui = false;

    /// The record bound to the scene object in `data`; null when there is none of that class.
    template <class T>
    static T* get_instance_from_gameoject(const Value& data) {
        const auto* object = data.as<SceneObject>();
        const auto* holder = object ? object->get<InstanceHolder>() : nullptr;
        return holder ? holder->instance.as<T>() : nullptr;
    }

protected:
    void update() override;
    void dispose() override;

private:
    Value ui_instance_;
};

namespace InstanceHolderExtension {

/// Replaces the object's holder.
InstanceHolder& SetInstance(SceneObject& object, Value instance, bool fill_ui = false);

// These add a holder; lookups find an object's first.
InstanceHolder& SetInstanceProperty(SceneObject& object, Value instance, std::string class_name,
                                    std::string property_name, PelloraBrandingLevel* branding_level = nullptr);
inline InstanceHolder& SetInstance(SceneObject& object, Value instance,
                                   const std::convertible_to<std::string> auto& class_name) {
    return SetInstanceProperty(object, std::move(instance), class_name, "");
}

template <class T>
T* GetInstance(const Value& data) {
    return InstanceHolder::get_instance_from_gameoject<T>(data);
}
template <class T>
T* GetInstance(SceneObject& object) {
    return GetInstance<T>(Value(&object));
}

}  // namespace InstanceHolderExtension
}  // namespace pellora
