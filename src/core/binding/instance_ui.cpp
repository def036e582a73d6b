#include "core/binding/instance_ui.h"

#include "core/binding/reflection_utils.h"
#include "engine/assets/resources.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/controls.h"
#include "services/loaders/extensions.h"

namespace pellora {
namespace {

void fill_picture(RawImage& picture, Object& record, const std::string& source) {
    if (reflection_utils::call(record, "assign_image", &picture)) return;
    if (contains(source, "://")) {
        RawImageExtension::load_from_url(picture, source);
    } else {
        picture.texture = resources::load<Texture>(source);
    }
}

void fill_widget(SceneObject& child, Object& record, const std::string& value) {
    if (child.name.ends_with("_text")) {
        if (auto* label = child.get<Text>()) label->text = uGUIDictionary::replace_text_with_dictionary(value);
    } else if (child.name.ends_with("_image")) {
        if (auto* image = child.get<Image>()) image->sprite = resources::load<Texture>(value);
    } else if (child.name.ends_with("_rawimage")) {
        if (auto* picture = child.get<RawImage>()) fill_picture(*picture, record, value);
    }
}

void flatten(const Value& value, const std::string& key) {
    if (const auto* list = value.as<Value::List>()) {
        for (std::size_t index = 0; index < list->size(); ++index) flatten((*list)[index], concat(key, ".", index));
    } else if (value.owned_object()) {
        // Only owned objects are followed: references may form cycles.
        uGUIDictionary::update_with_instance(*value.object(), key);
    } else if (!value.is_none() && !value.object()) {
        uGUIDictionary::update(key, value.to_text());
    }
}

}  // namespace

REFLECT(InstanceUI, Object, FIELD(dirty), METHOD(set_dirty), METHOD(is_dirty), METHOD(clear_dirty));

std::string InstanceUIExtension::SetWithDirtyCheck(const std::string& current, std::string text, InstanceUI& record) {
    if (text != current) record.set_dirty();
    return text;
}

namespace uGUIExtensionUtils {

void fill_ui_with_instance(SceneObject& object, Object& record) {
    for (const Field* field : record.type().fields()) {
        SceneObject* child = field->type->kind == FieldType::Kind::Text ? object.find(field->name) : nullptr;
        if (!child) continue;
        const Value value = field->get(&record);
        if (const auto* text = value.as<std::string>()) fill_widget(*child, record, *text);
    }
}

void FillUIWithInstance(SceneObject& object, Object& record) {
    const Value dirty = reflection_utils::call(record, "is_dirty").value_or(true);
    if (record.type().method("clear_dirty") && dirty.as<bool>() && !*dirty.as<bool>()) return;
    reflection_utils::call(record, "clear_dirty");
    fill_ui_with_instance(object, record);
}

bool on_toggle(const SceneObject& object) {
    const auto* toggle = object.get<Toggle>();
    return !toggle || toggle->is_on();
}

void on_toggle_sync(SceneObject& object, bool on) {
    if (auto* toggle = object.get<Toggle>()) toggle->set_on(on);
}

float on_slider(const SceneObject& object) {
    const auto* slider = object.get<Slider>();
    return slider ? slider->value() : 0;
}

void on_slider_sync(SceneObject& object, float value) {
    if (auto* slider = object.get<Slider>()) slider->set_value(value);
}

std::string on_inputfield(const SceneObject& object) {
    const auto* field = object.get<InputField>();
    return field ? field->text() : "";
}

void on_inputfield_sync(SceneObject& object, std::string text) {
    if (auto* field = object.get<InputField>()) field->set_text(std::move(text));
}

}  // namespace uGUIExtensionUtils

void uGUIDictionary::update_with_instance(const Object& instance, const std::string& parent_key) {
    for (const Field* field : instance.type().fields()) {
        flatten(field->get(&instance), concat(parent_key, parent_key.empty() ? "" : ".", field->name));
    }
}

std::string uGUIDictionary::replace_text_with_dictionary(const std::string& text) {
    std::string replaced = text;
    for (const auto& [key, value] : dictionary) {
        const std::string placeholder = concat("{{", key, "}}");
        if (contains(text, placeholder)) replaced = replace_all(replaced, placeholder, value);
    }
    return replaced;
}

}  // namespace pellora
