/*
 * Keeps the one registry of classes and answers lookups in it by name or `type_info`. Declarations
 * fill it during static initialization, and lookups then read those tables without a lock, so
 * declaring must be over before other threads look anything up. Objects of undeclared classes get
 * a `Type` on first request, under the mutex that also guards the field lists.
 */
#include "engine/reflect/type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/reflect/reflect.h"

namespace engine {
namespace {

// `Type`s are handed out by address. Both unordered maps keep their elements in place when they
// grow, so these pointers stay valid; a container that moves its elements would break them.
struct Registry {
    // Filled before `main`, then only read.
    std::unordered_map<std::type_index, Type> declared;
    // `std::less<>` allows a search by `string_view` without building a string.
    std::map<std::string, const Type*, std::less<>> by_name;
    std::vector<std::pair<const Type*, Type::Declaration>> base_candidates;

    std::mutex mutex;  // for what is made on demand
    std::unordered_map<std::type_index, Type> undeclared;
};

// Built on the first call, so static initializers in other source files can use it in whatever
// order they run.
Registry& registry() {
    static Registry instance;
    return instance;
}

// The demangled name is allocated with `malloc`, hence `std::free`. If demangling fails, the raw
// name serves.
std::string class_name(const std::type_info& id) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : id.name();
}

/// The most derived reflected class that `object` is an instance of.
const std::type_info* nearest_declared_base(const Object& object) {
    const Type* nearest = nullptr;
    const std::type_info* id = nullptr;
    for (const auto& [type, declaration] : registry().base_candidates) {
        // A match replaces the current one only if it derives from it, so the order of declaration
        // does not matter along one line of bases.
        if (!declaration.has_instance(object) || (nearest && !type->is_a(*nearest))) continue;
        nearest = type;
        id = declaration.id;
    }
    return id;
}

}  // namespace

const Type& Object::type() const {
    const std::type_info& id = typeid(*this);
    if (const Type* declared = Type::find(id)) return *declared;

    // This mutex must not be locked twice by one thread. What runs below, down to `is_a` and
    // `base`, does not lock it; `fields` does and must not be called here.
    const std::lock_guard lock(registry().mutex);
    auto& undeclared = registry().undeclared;
    if (const auto known = undeclared.find(id); known != undeclared.end()) return known->second;
    const std::string name = class_name(id);
    return undeclared.try_emplace(id, Type::Declaration{name, &id, nearest_declared_base(*this)}).first->second;
}

const Type* FieldType::declared_class() const {
    return declared ? Type::find(*declared) : nullptr;
}

// Equal kinds mean that `element` and `declared` are set on both sides or on neither, so `other`'s
// pointers can be followed.
bool FieldType::same_as(const FieldType& other) const {
    return kind == other.kind && (!element || element->same_as(*other.element)) &&
           (!declared || *declared == *other.declared);
}

Value Field::get(const Object* owner) const {
    return type->read(address(const_cast<Object*>(owner)));
}

bool Field::set(Object* owner, const Value& value) const {
    return type->write(address(owner), value);
}

// Cuts "engine::Door" to "Door"; without a colon `rfind` gives `npos`, and adding 1 wraps to 0,
// keeping the whole name. `name_` is initialized first, before the declaration is moved.
Type::Type(Declaration declaration)
    : name_(declaration.name.substr(declaration.name.rfind(':') + 1)), declaration_(std::move(declaration)) {
    // The view may point into a string that ends with the caller, as in `Object::type`.
    declaration_.name = {};
}

void Type::declare(Declaration declaration) {
    const Declaration summary{.id = declaration.id, .has_instance = declaration.has_instance};
    const Type& type = registry().declared.try_emplace(*summary.id, std::move(declaration)).first->second;
    // The first class with a simple name keeps it; a later namesake is found only by `type_info`.
    registry().by_name.emplace(type.name(), &type);
    registry().base_candidates.emplace_back(&type, summary);
}

const Type* Type::find(std::string_view name) {
    const auto found = registry().by_name.find(name);
    return found == registry().by_name.end() ? nullptr : found->second;
}

const Type* Type::find(const std::type_info& id) {
    const auto found = registry().declared.find(id);
    return found == registry().declared.end() ? nullptr : &found->second;
}

const Type* Type::base() const {
    return declaration_.base ? find(*declaration_.base) : nullptr;
}

bool Type::is_a(const Type& other) const {
    return this == &other || (base() && base()->is_a(other));
}

std::shared_ptr<Object> Type::create() const {
    return declaration_.create ? declaration_.create() : nullptr;
}

const std::vector<const Field*>& Type::fields() const {
    const std::lock_guard lock(registry().mutex);
    // Once filled, the list does not change, so the returned reference stays good after unlocking.
    // A class without any fields walks its bases on each call.
    if (!all_fields_.empty()) return all_fields_;
    for (const Type* type = this; type; type = type->base()) {
        for (const Field& field : type->declaration_.fields) {
            if (type == this || !field.class_wide) all_fields_.push_back(&field);
        }
    }
    return all_fields_;
}

const Field* Type::field(std::string_view name) const {
    for (const Field* field : fields()) {
        if (field->name == name) return field;
    }
    return nullptr;
}

// Nearest class first, so a method hides its base's namesake. Unlike `fields`, this also finds
// class-wide methods of bases.
const Method* Type::method(std::string_view name) const {
    for (const Method& method : declaration_.methods) {
        if (method.name == name) return &method;
    }
    return base() ? base()->method(name) : nullptr;
}

void detail::declare_with_members(Type::Declaration declaration, std::initializer_list<Member> members) {
    for (const Member& member : members) {
        if (member.field.address) declaration.fields.push_back(member.field);
        if (member.method.invoke) declaration.methods.push_back(member.method);
    }
    Type::declare(std::move(declaration));
}

}  // namespace engine
