#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/base/startup.h"

/// What is loaded by name. A path such as "Textures/black" names, in this order: a file in the package, a file among
/// the built-in resources (either with any extension), or something that code has defined. Main thread only.
namespace engine::resources {

/// The file that `path` names, if any. A path cannot leave the two folders.
std::optional<std::filesystem::path> find_file(std::string_view path);
std::optional<std::string> load_text(std::string_view path);

namespace detail {
using Factory = std::function<std::shared_ptr<void>()>;
using FileLoader = std::shared_ptr<void> (*)(const std::filesystem::path&);
void define(std::type_index type, std::string path, Factory factory);
std::shared_ptr<void> load(std::type_index type, std::string_view path, FileLoader from_file, bool shared);
}  // namespace detail

/// Defines a resource that code makes. `factory` runs when it is first needed.
template <class T>
void define(std::string path, std::function<std::shared_ptr<T>()> factory) {
    detail::define(typeid(T), std::move(path), std::move(factory));
}

/// The resource, or null when there is none of that type. A type is read from files when it has a static
/// `from_file(path)`. Callers share one instance for as long as any holds it, unless the type sets `is_per_user`.
template <class T>
std::shared_ptr<T> load(std::string_view path) {
    detail::FileLoader from_file = nullptr;
    if constexpr (requires { T::from_file(std::filesystem::path()); }) {
        from_file = [](const std::filesystem::path& file) -> std::shared_ptr<void> { return T::from_file(file); };
    }
    constexpr bool per_user = requires {
        T::is_per_user;
    };
    return std::static_pointer_cast<T>(detail::load(typeid(T), path, from_file, !per_user));
}

}  // namespace engine::resources

/// DEFINE_RESOURCE(Texture, "Textures/black", [] { return Texture::solid(Color::black); });
#define DEFINE_RESOURCE(Type, path, ...) AT_STARTUP(::engine::resources::define<Type>(path, __VA_ARGS__))
