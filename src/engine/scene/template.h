#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A recipe for an object and everything below it.
class Template {
public:
    /// Fills the new root. Components awake when it returns, so it can wire their fields in any order.
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    /// Makes the template loadable by `path`. Its objects are named after the last part of the path.
    static void define(const std::string& path, Builder builder);

    SceneObject& instantiate(SceneObject* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

/// An instance of the template at that resource path; null, and logged, when there is none.
SceneObject* instantiate(std::string_view path, SceneObject* parent = nullptr);

}  // namespace engine

/// DEFINE_TEMPLATE("Prefabs/lamp", [](SceneObject& root) { root.add<Lamp>(); });
#define DEFINE_TEMPLATE(path, ...) AT_STARTUP(::engine::Template::define(path, __VA_ARGS__))
