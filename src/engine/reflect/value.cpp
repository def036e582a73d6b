/*
 * Implements a variant that holds nothing, a number, text, color, vector, list, or an object
 * either referred to or owned. The queries build on one another: `is_none` relies on `object`,
 * which falls back on `owned_object`, so a null object counts as none whichever way it is held.
 */
#include "engine/reflect/value.h"

#include "engine/base/strings.h"
#include "engine/reflect/type.h"

namespace engine {

Value::Value() = default;
// An exact match for `nullptr`, which could otherwise become either a text pointer or an object
// pointer.
Value::Value(std::nullptr_t) {}
Value::Value(bool value) : content_(value) {}
Value::Value(int value) : content_(value) {}
Value::Value(std::int64_t value) : content_(value) {}
Value::Value(float value) : content_(value) {}
Value::Value(double value) : content_(value) {}
Value::Value(std::string value) : content_(std::move(value)) {}
// Without this overload a string literal would turn into a bool, as that conversion is preferred
// to building a `std::string`. The pointer must not be null.
Value::Value(const char* value) : content_(std::string(value)) {}
Value::Value(Color value) : content_(value) {}
Value::Value(Vec3 value) : content_(value) {}
Value::Value(List value) : content_(std::in_place_type<List>, std::move(value)) {}
Value::Value(Object* object) : content_(std::in_place_type<Handle<Object>>, object) {}
Value::Value(Owned, std::shared_ptr<Object> object)
    : content_(std::in_place_type<std::shared_ptr<Object>>, std::move(object)) {}
Value::Value(const Value&) = default;
// Being `noexcept` lets a growing `std::vector` move its values instead of copying them.
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// Zero, false, "" and an empty list are values, not none.
bool Value::is_none() const {
    const bool refers = as<Handle<Object>>() || as<std::shared_ptr<Object>>();
    return refers ? !object() : as<std::monostate>() != nullptr;
}

// The result is borrowed: an owned object is kept alive by this `Value`, not by the pointer.
Object* Value::object() const {
    const auto* watched = as<Handle<Object>>();
    return watched ? watched->get() : owned_object().get();
}

std::shared_ptr<Object> Value::owned_object() const {
    const auto* owned = as<std::shared_ptr<Object>>();
    return owned ? *owned : nullptr;
}

// Bools and texts give no number, not even "5". An `int64_t` beyond 2^53 may be rounded.
std::optional<double> Value::number() const {
    if (const auto* value = as<int>()) return *value;
    if (const auto* value = as<std::int64_t>()) return static_cast<double>(*value);
    if (const auto* value = as<float>()) return *value;
    if (const auto* value = as<double>()) return *value;
    return std::nullopt;
}

std::string Value::to_text() const {
    return std::visit(
        [this]<class T>(const T& content) -> std::string {
            if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
                return concat(content);
            } else if constexpr (std::is_same_v<T, Color>) {
                return concat("(", content.r, ", ", content.g, ", ", content.b, ", ", content.a, ")");
            } else if constexpr (std::is_same_v<T, Vec3>) {
                return concat("(", content.x, ", ", content.y, ", ", content.z, ")");
            } else if constexpr (std::is_same_v<T, List>) {
                return concat("list of ", content.size());
            } else {
                // Reached by an empty value and both object forms; the null test covers all three.
                return object() ? object()->type().name() : "";
            }
        },
        content_);
}

}  // namespace engine
