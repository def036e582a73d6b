/*
 * Turns C++ members into tables of plain function pointers, so that fields can be read and
 * written, and methods called, by name and with `Value`s. Each `REFLECT` runs while statics are
 * initialized: `declare_class` gathers its `FIELD` and `METHOD` entries and hands them to the
 * registry. `Conversion<T>` decides how a type enters and leaves a `Value`; `field_type` wraps it
 * for fields, `Argument` and `Signature` for calls. Owners arrive as `Object*` and are cast down
 * unchecked, so callers must pass an object of the right class.
 */
#pragma once

#include <initializer_list>
#include <tuple>
#include <type_traits>

#include "engine/base/startup.h"
#include "engine/reflect/type.h"

/// Makes a class known by name. It stands in the class's source file, and lists the members reached by name:
///
///     REFLECT(Door, Furniture, FIELD(label), FIELD(leads_to), METHOD(open));
///
/// The base is the nearest reflected one, else `Object`. Static members are marked class-wide. The field types are
/// those of `FieldType::Kind`; methods may also take and return `Value`s and pointers or references to objects.
#define REFLECT(Class, Base, ...)                                           \
    [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(reflected) = [] { \
        using Self = Class;                                                 \
        ::engine::detail::declare_class<Self, Base>(#Class, {__VA_ARGS__}); \
        return true;                                                        \
    }()
// `Self` is the alias made inside `REFLECT`, so this belongs among its arguments. The name is the
// member as spelled; renaming the member changes what lookups must ask for.
#define FIELD(member) ::engine::detail::describe_field<Self, &Self::member>(#member)
/// For a field whose name C++ does not allow.
#define NAMED_FIELD(name, member) ::engine::detail::describe_field<Self, &Self::member>(name)
// The member must not be overloaded, since `&Self::member` alone does not pick one of several
// functions.
#define METHOD(member) ::engine::detail::describe_method<Self, &Self::member>(#member)

namespace engine::detail {

using Kind = FieldType::Kind;

/// How a C++ type passes through a `Value`.
template <class T>
struct Conversion;

// For types that a `Value` holds as they are. `K` also selects which widenings `from_value`
// allows.
template <class T, Kind K>
struct PlainConversion {
    static FieldType describe() { return {K}; }
    static Value to_value(const T& from) { return from; }
    static bool from_value(const Value& from, T& to) {
        if (const T* exact = from.as<T>()) return to = *exact, true;
        // Int 3 becomes 3.0 in a double field, but an `int64_t` 3 is refused there, as is a double
        // by a float field.
        if constexpr (K == Kind::Long || K == Kind::Float || K == Kind::Double) {
            if (const int* whole = from.as<int>()) return to = static_cast<T>(*whole), true;
        }
        if constexpr (K == Kind::Double) {
            if (const float* narrow = from.as<float>()) return to = *narrow, true;
        }
        // None empties the text, which afterwards cannot be told from one set to "".
        if constexpr (K == Kind::Text) {
            if (from.is_none()) return to.clear(), true;
        }
        return false;
    }
};
// clang-format off
template <> struct Conversion<bool> : PlainConversion<bool, Kind::Bool> {};
template <> struct Conversion<int> : PlainConversion<int, Kind::Int> {};
template <> struct Conversion<std::int64_t> : PlainConversion<std::int64_t, Kind::Long> {};
template <> struct Conversion<float> : PlainConversion<float, Kind::Float> {};
template <> struct Conversion<double> : PlainConversion<double, Kind::Double> {};
template <> struct Conversion<std::string> : PlainConversion<std::string, Kind::Text> {};
template <> struct Conversion<Color> : PlainConversion<Color, Kind::Color> {};
template <> struct Conversion<Vec3> : PlainConversion<Vec3, Kind::Vec3> {};
// clang-format on

template <class T>
const FieldType* field_type() {
    // One description per `T`, built on first use and kept in place, so a `Field` can hold the
    // pointer. The lambdas capture nothing, which lets them become plain function pointers.
    static const FieldType type = [] {
        FieldType described = Conversion<T>::describe();
        described.read = [](const void* at) { return Conversion<T>::to_value(*static_cast<const T*>(at)); };
        described.write = [](void* at, const Value& value) {
            return Conversion<T>::from_value(value, *static_cast<T*>(at));
        };
        return described;
    }();
    return &type;
}

// Lets a method take or return a `Value` unconverted. Having no `describe`, it cannot be the type
// of a field.
template <>
struct Conversion<Value> {
    static Value to_value(const Value& from) { return from; }
    static bool from_value(const Value& from, Value& to) { return to = from, true; }
};

template <>
struct Conversion<std::optional<std::string>> {
    static FieldType describe() { return {Kind::Text}; }
    static Value to_value(const std::optional<std::string>& from) { return from ? Value(*from) : Value(); }
    // None removes the text, while an empty string stays a present one.
    static bool from_value(const Value& from, std::optional<std::string>& to) {
        if (const auto* text = from.as<std::string>()) return to = *text, true;
        return from.is_none() && (to.reset(), true);
    }
};

template <class T>
requires std::is_enum_v<T>
struct Conversion<T> {
    static FieldType describe() { return {Kind::Enum, nullptr, &typeid(T)}; }
    static Value to_value(T from) { return static_cast<int>(from); }
    static bool from_value(const Value& from, T& to) {
        const int* number = from.as<int>();
        return number && (to = static_cast<T>(*number), true);
    }
};

template <class T>
struct Conversion<std::vector<T>> {
    // The element's description is made first, so lists nest: a `vector<vector<int>>` is a List of
    // List of Int.
    static FieldType describe() { return {Kind::List, field_type<T>()}; }
    static Value to_value(const std::vector<T>& from) {
        Value::List list;
        for (const T& element : from) list.push_back(Conversion<T>::to_value(element));
        return list;
    }
    static bool from_value(const Value& from, std::vector<T>& to) {
        const auto* list = from.as<Value::List>();
        if (!list) return false;
        // Collected on the side so that a misfit leaves the field untouched: writing [1, "x"] to a
        // `vector<int>` converts 1, fails on "x" and keeps the old list. An empty list fits; none
        // does not.
        std::vector<T> elements;
        for (const Value& value : *list) {
            T element{};
            if (!Conversion<T>::from_value(value, element)) return false;
            elements.push_back(std::move(element));
        }
        return to = std::move(elements), true;
    }
};

template <class T>
struct Conversion<std::shared_ptr<T>> {
    static FieldType describe() { return {Kind::Object, nullptr, &typeid(T)}; }
    static Value to_value(const std::shared_ptr<T>& from) { return from; }
    // `owned_object` is null for a value that merely refers to an object, so a reference to a live
    // object is refused, as is an owned object of another class. Only none clears the pointer.
    static bool from_value(const Value& from, std::shared_ptr<T>& to) {
        auto object = std::dynamic_pointer_cast<T>(from.owned_object());
        return (object || from.is_none()) && (to = std::move(object), true);
    }
};

template <class Pointer, class T>
struct ReferenceConversion {
    static FieldType describe() { return {Kind::Reference, nullptr, &typeid(T)}; }
    static Value to_value(const Pointer& from) { return static_cast<Object*>(static_cast<T*>(from)); }
    // A null `object` has two meanings that `is_none` tells apart: none clears the pointer, an
    // object that is no `T` is refused.
    static bool from_value(const Value& from, Pointer& to) {
        T* object = from.as<T>();
        return (object || from.is_none()) && (to = object, true);
    }
};
template <class T>
struct Conversion<Handle<T>> : ReferenceConversion<Handle<T>, T> {};
template <class T>
struct Conversion<T*> : ReferenceConversion<T*, T> {};

/// Holds one argument of a call by name.
template <class T>
struct Argument {
    // Reference parameters bind to this copy, so what a method assigns to them does not reach the
    // caller's `Value`.
    T held{};
    bool take(const Value& value) { return Conversion<T>::from_value(value, held); }
    T& get() { return held; }
};
// For parameters such as `Door&`. The object itself is passed on, not a copy. None is refused, as
// a reference needs a target; a `Door*` parameter takes it as null.
template <std::derived_from<Object> T>
struct Argument<T> {
    T* held = nullptr;
    bool take(const Value& value) { return (held = value.as<T>()) != nullptr; }
    T& get() { return *held; }
};

template <class Return, class... Parameters>
struct Signature {
    template <class Call, std::size_t... I>
    static Result<Value> invoke(Call call, std::span<const Value> values, std::index_sequence<I...>) {
        [[maybe_unused]] std::tuple<Argument<std::remove_cvref_t<Parameters>>...> arguments;
        // The count is tested first, which keeps `values[I]` in range. With two parameters, one
        // value fails and a third is ignored. The method runs only once all arguments have fitted.
        if (values.size() < sizeof...(I) || !(std::get<I>(arguments).take(values[I]) && ...)) {
            return Error{"the arguments do not fit"};
        }
        using Plain = std::remove_cvref_t<Return>;
        if constexpr (std::is_void_v<Return>) {
            return call(std::get<I>(arguments).get()...), Value();
        } else if constexpr (std::derived_from<Plain, Object>) {
            // Taking the address requires a method that returns a reference. The `Value` refers to
            // that object without owning it.
            return Value(&call(std::get<I>(arguments).get()...));
        } else {
            return Conversion<Plain>::to_value(call(std::get<I>(arguments).get()...));
        }
    }
    using Indices = std::index_sequence_for<Parameters...>;
};
// These overloads serve only `decltype` in `describe_method`, which deduces the return and
// parameter types from them, so they need no body.
template <class R, class... P>
Signature<R, P...> signature_of(R (*)(P...));
template <class R, class C, class... P>
Signature<R, P...> signature_of(R (C::*)(P...));
template <class R, class C, class... P>
Signature<R, P...> signature_of(R (C::*)(P...) const);

template <class Class, auto Member>
Field describe_field(std::string_view name) {
    // The address of a static member is an ordinary pointer, which tells the two cases apart.
    if constexpr (std::is_member_pointer_v<decltype(Member)>) {
        using T = std::remove_reference_t<decltype(std::declval<Class&>().*Member)>;
        return {name, field_type<T>(), false,
                [](Object* owner) -> void* { return &(static_cast<Class*>(owner)->*Member); }};
    } else {
        using T = std::remove_pointer_t<decltype(Member)>;
        return {name, field_type<T>(), true, [](Object*) -> void* { return Member; }};
    }
}

template <class Class, auto Member>
Method describe_method(std::string_view name) {
    using Called = decltype(signature_of(Member));
    constexpr bool class_wide = !std::is_member_pointer_v<decltype(Member)>;
    return {name, class_wide, [](Object* owner, std::span<const Value> values) {
                // `decltype(auto)` keeps a returned reference a reference. Plain `auto` would copy
                // the object, and `invoke` could no longer take its address.
                const auto call = [&](auto&... arguments) -> decltype(auto) {
                    if constexpr (class_wide) {
                        return Member(arguments...);
                    } else {
                        return (static_cast<Class*>(owner)->*Member)(arguments...);
                    }
                };
                return Called::invoke(call, values, typename Called::Indices{});
            }};
}

// The implicit constructors let fields and methods share one initializer list. The half not given
// keeps null function pointers, by which `declare_with_members` recognizes it.
struct Member {
    Member(Field described) : field(described) {}
    Member(Method described) : method(described) {}
    Field field{};
    Method method{};
};
void declare_with_members(Type::Declaration declaration, std::initializer_list<Member> members);

template <class Class, class Base>
void declare_class(std::string_view name, std::initializer_list<Member> members) {
    static_assert(std::derived_from<Class, Base> && std::derived_from<Base, Object>);
    // The base is kept as a `type_info` because source files initialize in no fixed order: its own
    // `REFLECT` may not have run yet. `Type::base` looks it up later.
    Type::Declaration declaration{name, &typeid(Class), &typeid(Base)};
    declaration.has_instance = [](const Object& object) { return dynamic_cast<const Class*>(&object) != nullptr; };
    if constexpr (std::is_default_constructible_v<Class>) {
        declaration.create = []() -> std::shared_ptr<Object> { return std::shared_ptr<Object>(new Class()); };
    }
    declare_with_members(std::move(declaration), members);
}

}  // namespace engine::detail
