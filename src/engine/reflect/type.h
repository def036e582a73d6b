#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/result.h"
#include "engine/reflect/value.h"

namespace engine {

/// A C++ type that a reflected field can have.
struct FieldType {
    enum class Kind {
        Bool,
        Int,
        Long,
        Float,
        Double,
        Text,  ///< `std::string`, or `std::optional<std::string>` where "no text" matters
        Color,
        Vec3,
        Enum,       ///< passes as an int
        List,       ///< `std::vector`
        Object,     ///< `std::shared_ptr`: a nested object that the field owns
        Reference,  ///< `Handle`
    };

    Kind kind;
    const FieldType* element = nullptr;        ///< of a list
    const std::type_info* declared = nullptr;  ///< of an object, a reference or an enumeration
    Value (*read)(const void* address) = nullptr;
    bool (*write)(void* address, const Value& value) = nullptr;

    /// The declared class of an object or reference, when that class is reflected.
    const Type* declared_class() const;
    /// Whether both are declared alike. The two forms of text count as one.
    bool same_as(const FieldType& other) const;
};

struct Field {
    std::string_view name;
    const FieldType* type;
    bool class_wide;
    void* (*address)(Object* owner);

    /// `owner` must be of the field's class; it may be null for a class-wide field.
    Value get(const Object* owner) const;
    /// False, changing nothing, when the value does not fit. An int fits a wider number; none fits texts and objects.
    bool set(Object* owner, const Value& value) const;
};

struct Method {
    std::string_view name;
    bool class_wide;
    /// `owner` as for fields. Fails when the arguments do not fit; surplus arguments are ignored.
    Result<Value> (*invoke)(Object* owner, std::span<const Value> arguments);
};

/// A class as declared by `REFLECT`. A class without that declaration has its own name and its base's members.
class Type {
public:
    /// By simple name, or null.
    static const Type* find(std::string_view name);
    static const Type* find(const std::type_info& id);

    const std::string& name() const { return name_; }
    const Type* base() const;
    bool is_a(const Type& other) const;
    /// Null when the class has no default constructor.
    std::shared_ptr<Object> create() const;

    /// The class's own fields in order, then the instance fields of its bases, nearest first. A field that hides one
    /// of a base is listed, and so is the hidden one.
    const std::vector<const Field*>& fields() const;
    /// The first of `fields` with that name, or null.
    const Field* field(std::string_view name) const;
    const Method* method(std::string_view name) const;

    struct Declaration {
        std::string_view name;
        const std::type_info* id = nullptr;
        const std::type_info* base = nullptr;
        bool (*has_instance)(const Object&) = nullptr;
        std::shared_ptr<Object> (*create)() = nullptr;
        std::vector<Field> fields;
        std::vector<Method> methods;
    };
    static void declare(Declaration declaration);
    explicit Type(Declaration declaration);

private:
    std::string name_;
    Declaration declaration_;
    mutable std::vector<const Field*> all_fields_;
};

}  // namespace engine
