/*
 * Reads, writes, copies and calls reflected members that are known only by name at run time. Each
 * lookup goes through the object's type, and an unknown name ends in false, an empty result or no
 * result. Copying between objects works on a list of field pairs, built on first use for two
 * classes and then kept for the thread.
 */
#include "core/binding/reflection_utils.h"

#include <map>

#include "engine/reflect/type.h"

namespace pellora::reflection_utils {
namespace {

using FieldPairs = std::vector<std::pair<const Field*, const Field*>>;

/// Worked out once for two classes, since a bundle has thousands of records of each.
const FieldPairs& matching_fields(const Type& source, const Type& target) {
    // One table per thread needs no lock. The returned reference stays good while other pairs are
    // added, because a std::map does not move its entries.
    thread_local std::map<std::pair<const Type*, const Type*>, FieldPairs> known;
    const auto [entry, is_new] = known.try_emplace({&source, &target});
    if (!is_new) return entry->second;
    for (const Field* from : source.fields()) {
        const Field* to = target.field(from->name);
        // A lookup by name yields one field, so a source field that it does not return is hidden
        // by another of that name. Skipping it keeps two values from landing in one target field.
        const bool is_hidden = source.field(from->name) != from;
        if (to && !is_hidden && to->type->same_as(*from->type)) entry->second.emplace_back(from, to);
    }
    return entry->second;
}

}  // namespace

void copy_value(const Object& source, Object& target) {
    for (const auto& [from, to] : matching_fields(source.type(), target.type())) to->set(&target, from->get(&source));
}

bool set_value(Object& object, std::string_view field_name, const Value& value) {
    const Field* field = object.type().field(field_name);
    if (!field) return false;
    if (field->set(&object, value)) return true;
    log::warning("Set value is failed");
    return false;
}

Value get_value(const Object& object, std::string_view field_name) {
    const Field* field = object.type().field(field_name);
    return field ? field->get(&object) : Value();
}

std::string get_field_type(const Object& object, std::string_view field_name) {
    const Field* field = object.type().field(field_name);
    if (!field) return {};
    using Kind = FieldType::Kind;
    switch (field->type->kind) {
        case Kind::Bool: return "Boolean";
        case Kind::Int:
        // An enum is reported as a plain integer, so its own type name cannot be learnt here.
        case Kind::Enum: return "Int32";
        case Kind::Long: return "Int64";
        case Kind::Float: return "Single";
        case Kind::Double: return "Double";
        case Kind::Text: return "String";
        case Kind::Color: return "Color";
        case Kind::Vec3: return "Vector3";
        case Kind::List: return "List`1";
        default: return field->type->declared_class() ? field->type->declared_class()->name() : "Object";
    }
}

std::optional<Value> call(Object& object, std::string_view method_name, const Value& argument) {
    const Method* method = object.type().method(method_name);
    if (!method) return std::nullopt;
    // The method is handed exactly one argument, an empty Value when the caller gave none.
    auto result = method->invoke(&object, {&argument, 1});
    if (!result) return std::nullopt;
    return std::move(*result);
}

}  // namespace pellora::reflection_utils
