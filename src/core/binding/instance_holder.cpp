#include "core/binding/instance_holder.h"

#include "core/binding/instance_ui.h"
#include "core/binding/reflection_utils.h"
#include "engine/reflect/type.h"
#include "model/levels/branding_level.h"

namespace pellora {

void InstanceHolder::update() {
    Object* record = instance.object();
    if (!fill_ui || !record) return;
    if (record->type().method("get_ui_instance")) {
        if (ui_instance_.is_none()) ui_instance_ = reflection_utils::call(*record, "get_ui_instance").value_or(Value());
        record = ui_instance_.object();
    }
    if (record) uGUIExtensionUtils::FillUIWithInstance(object(), *record);
}

void InstanceHolder::dispose() {
    if (!fill_ui || !instance.object()) return;
    // The next holder of this record has to draw it again.
    const auto ui = reflection_utils::call(*instance.object(), "get_ui_instance");
    if (ui && ui->object()) reflection_utils::call(*ui->object(), "set_dirty");
}

InstanceHolder& InstanceHolderExtension::SetInstance(SceneObject& object, Value instance, bool fill_ui) {
    if (auto* earlier = object.get<InstanceHolder>()) earlier->remove();
    auto& holder = object.add<InstanceHolder>();
    holder.instance = std::move(instance);
    holder.fill_ui = fill_ui;
    return holder;
}

InstanceHolder& InstanceHolderExtension::SetInstanceProperty(SceneObject& object, Value instance,
                                                             std::string class_name, std::string property_name,
                                                             PelloraBrandingLevel* branding_level) {
    auto& holder = object.add<InstanceHolder>();
    holder.instance = std::move(instance);
    holder.class_name = std::move(class_name);
    holder.property_name = std::move(property_name);
    holder.branding_level = branding_level;
    return holder;
}

}  // namespace pellora
