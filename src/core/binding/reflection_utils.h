#pragma once

#include "core/prelude.h"

/// Reflected members by their exact names.
namespace pellora::reflection_utils {

/// Copies each field for which the target has one of the same name and the same declared type.
void copy_value(const Object& source, Object& target);
/// False when there is no such field, or (logged) when the value does not fit it.
bool set_value(Object& object, std::string_view field_name, const Value& value);
/// None when there is no such field.
Value get_value(const Object& object, std::string_view field_name);
/// "Int32", "Single", "Boolean", "String", "List`1", a class's name, ...; empty when there is no such field.
std::string get_field_type(const Object& object, std::string_view field_name);

/// The result of the object's method; nothing when it has none of that name or the argument does not fit.
std::optional<Value> call(Object& object, std::string_view method_name, const Value& argument = {});

}  // namespace pellora::reflection_utils
