#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"

namespace engine {

/// Any value that passes by name: a field's content, a method's argument, the data of a message or an event.
/// Made from a pointer or handle it watches the object; made from a `shared_ptr` it owns it. Null gives none.
class Value {
public:
    using List = std::vector<Value>;

    Value();
    Value(std::nullptr_t);
    Value(bool value);
    Value(int value);
    Value(std::int64_t value);
    Value(float value);
    Value(double value);
    Value(std::string value);
    Value(const char* value);
    Value(Color value);
    Value(Vec3 value);
    Value(List value);
    Value(Object* object);
    template <class T>
    Value(const Handle<T>& object) : Value(static_cast<Object*>(object.get())) {}
    template <std::derived_from<Object> T>
    Value(std::shared_ptr<T> object) : Value(Owned{}, std::move(object)) {}
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    /// Also true once a watched object is gone.
    bool is_none() const;

    /// The content when it is a `T` (one of the constructors' plain types, or an `Object` class), else null.
    template <class T>
    auto* as() const {
        if constexpr (std::derived_from<T, Object>) {
            return dynamic_cast<T*>(object());
        } else {
            return std::get_if<T>(&content_);
        }
    }
    Object* object() const;
    /// Null unless the value owns its object.
    std::shared_ptr<Object> owned_object() const;
    /// Any kind of number.
    std::optional<double> number() const;
    /// For people: a number's digits, "True" or "False", an object's class name, "" for none.
    std::string to_text() const;

private:
    struct Owned {};
    Value(Owned, std::shared_ptr<Object> object);

    std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, Color, Vec3, List, Handle<Object>,
                 std::shared_ptr<Object>>
        content_;
};

}  // namespace engine
