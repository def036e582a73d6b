/*
 * Registers object recipes as resources and builds instances of them, creating the root first and
 * then letting the recipe fill it before its components awake.
 */
#include "engine/scene/template.h"

#include "engine/base/log.h"
#include "engine/scene/scenes.h"

namespace engine {

void Template::define(const std::string& path, Builder builder) {
    // "Prefabs/lamp" gives "lamp". Without a slash `rfind` returns `npos`, and adding 1 wraps to
    // 0, which keeps the whole path.
    resources::define<Template>(path, [name = path.substr(path.rfind('/') + 1), builder = std::move(builder)] {
        return std::make_shared<Template>(name, builder);
    });
}

SceneObject& Template::instantiate(SceneObject* parent) const {
    SceneObject& root = parent ? parent->add_child(name_) : SceneObject::create(name_);
    scenes::build_then_awake([&] { builder_(root); });
    return root;
}

SceneObject* instantiate(std::string_view path, SceneObject* parent) {
    if (const auto recipe = resources::load<Template>(path)) return &recipe->instantiate(parent);
    log::error("There is no template \"", path, "\"");
    return nullptr;
}

}  // namespace engine
