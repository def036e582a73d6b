#pragma once

#include <map>

#include "core/prelude.h"

namespace pellora {

/// Base of a record whose reflected texts fill widgets; they are refilled only while it is dirty.
class InstanceUI : public Object {
public:
    bool dirty = true;

    void set_dirty() { dirty = true; }
    bool is_dirty() const { return dirty; }
    void clear_dirty() { dirty = false; }
};

namespace InstanceUIExtension {
/// Returns `text`, and marks the record dirty when that differs from `current`.
std::string SetWithDirtyCheck(const std::string& current, std::string text, InstanceUI& record);
}  // namespace InstanceUIExtension

namespace uGUIExtensionUtils {

/// Fills each direct child that is named like one of the record's text fields: a label for "..._text", an image from
/// a resource for "..._image", and for "..._rawimage" a picture from a URL or a resource, unless the record has a
/// reflected `assign_image(RawImage&)` to do that.
void fill_ui_with_instance(SceneObject& object, Object& record);
/// The same, but a record with `is_dirty` and `clear_dirty` is filled only when it is dirty.
void FillUIWithInstance(SceneObject& object, Object& record);

/// True without a toggle.
bool on_toggle(const SceneObject& object);
void on_toggle_sync(SceneObject& object, bool on);
float on_slider(const SceneObject& object);
void on_slider_sync(SceneObject& object, float value);
std::string on_inputfield(const SceneObject& object);
void on_inputfield_sync(SceneObject& object, std::string text);

}  // namespace uGUIExtensionUtils

/// The values of "{{key}}" templates in bound labels.
struct uGUIDictionary {
    static inline std::map<std::string, std::string> dictionary;

    static void update(const std::string& key, std::string value) { dictionary[key] = std::move(value); }
    /// Stores the object's fields under dotted keys.
    static void update_with_instance(const Object& instance, const std::string& parent_key = {});
    /// Templates with unknown keys stay as they are.
    static std::string replace_text_with_dictionary(const std::string& text);
};

}  // namespace pellora
