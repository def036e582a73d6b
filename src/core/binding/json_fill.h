#pragma once

#include <map>
#include <typeinfo>

#include "core/prelude.h"
#include "engine/base/json.h"

namespace pellora {

/// Maps objects to and from JSON by their reflected fields. An object's first key, "class_type", names its class.
///
/// Reading is lenient: unknown keys are ignored, missing keys and nulls keep the field, a value of the wrong kind gives
/// zero, and lists of texts and booleans stay empty. Each object read into a list gets its position as "index". A
/// failed read leaves what it had already filled. Handles take no part. Any thread.
class JsonFill {
public:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    /// Compact and pure ASCII. Empty lists and absent objects are left out; no object at all gives "null".
    static std::string instance_to_json_string(const Object* instance);
    static std::string instance_to_json_string(const Object& instance) { return instance_to_json_string(&instance); }
    static Json instance_to_json(const Object* instance);

    /// Fails for what is not JSON, or is nested absurdly deep.
    static Result<Json> parse(std::string_view text);
    /// In the form of `instance_to_json_string`.
    static std::string to_text(const Json& node);
    /// The same, but a number that 15 digits do not give back exactly has as many more as it takes.
    static std::string to_exact_text(const Json& node);
    /// The text of each of an object's values.
    static std::map<std::string, std::string> json_to_post_data(const Json& node);

    static Result<> fill(Object& target, std::string_view text);
    static Result<> fill(Object& target, const std::same_as<Json> auto& node) { return read_object(target, node); }

    template <class T>
    static Result<std::shared_ptr<T>> create(std::string_view text) {
        auto instance = std::make_shared<T>();
        if (const auto filled = fill(*instance, text); !filled) return Error{filled.error()};
        return instance;
    }
    /// From an array, or from an object's values.
    template <class T>
    static Result<List<T>> create_list(std::string_view text) {
        const auto objects = read_objects(typeid(T), text);
        if (!objects) return Error{objects.error()};
        List<T> list;
        for (const auto& object : *objects) list.push_back(std::static_pointer_cast<T>(object));
        return list;
    }

    /// From a text resource. What is missing or unreadable is logged, and gives null or an empty list.
    template <class T>
    static std::shared_ptr<T> create_from_resource(std::string_view path) {
        return from_resource(path, create<T>);
    }
    template <class T>
    static List<T> create_list_from_resource(std::string_view path) {
        return from_resource(path, create_list<T>);
    }

private:
    static Result<> read_object(Object& target, const Json& node);
    static Result<List<Object>> read_objects(const std::type_info& declared, std::string_view text);
    static std::optional<std::string> resource_text(std::string_view path);

    template <class T>
    static T from_resource(std::string_view path, Result<T> (*read)(std::string_view)) {
        const auto text = resource_text(path);
        if (!text) return {};
        auto result = read(*text);
        if (result) return std::move(*result);
        log::error("Cannot read ", path, ": ", result.error());
        return {};
    }
};

}  // namespace pellora
