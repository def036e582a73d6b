/*
 * Turns the JSON that a model's nodes carry into components on those nodes. Each description names
 * a class: box colliders and audio sources are built by hand here, and other classes must be on a
 * fixed list before they are created through reflection. Such a component is first filled from the
 * JSON, and then its references to scene objects are linked by node name. The whole node tree has
 * to exist beforehand, because a reference may point at any node below the root.
 */
#include "interactive/carried_components.h"

#include <nlohmann/json.hpp>

#include "core/binding/json_fill.h"
#include "engine/audio/audio_source.h"
#include "engine/models/asset_bundle.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/render/renderer.h"

namespace pellora {
namespace {

/// A model comes from outside, and must not reach the screens or the editor through their class names.
constexpr std::string_view allowed_classes[] = {"InteractiveConfigulator",
                                                "ColliderApply",
                                                "ColliderApplyRecursive",
                                                "DisableOnInteractiveMode",
                                                "Node",
                                                "MainLoop",
                                                "NodeInfo",
                                                "Base",
                                                "ParentConstraintBehaviour",
                                                "Rotate",
                                                "GeometricScale",
                                                "LightMapData",
                                                "PelloraHandEnabler"};

// Falls back when the key is missing or its value has another type, so a wrong entry does not
// throw. Kinds of number may mix: a volume written as 1 is an integer in JSON, yet is accepted for
// the fallback 1.0f.
template <class T>
T value_of(const Json& description, const char* key, T fallback) {
    if (!description.contains(key)) return fallback;
    const Json& value = description[key];
    return value.type() == Json(fallback).type() || (value.is_number() && Json(fallback).is_number()) ? value.get<T>()
                                                                                                      : fallback;
}

/// Around the object's mesh, or else 1 across.
void add_box_collider(SceneObject& object, const Json& description) {
    auto& box = object.add<BoxCollider>();
    box.is_trigger = value_of(description, "is_trigger", false);
    if (const auto* renderer = object.get<Renderer>(); renderer && renderer->mesh) {
        box.center = renderer->mesh->bounds().centre();
        box.size = renderer->mesh->bounds().size();
    }
}

void add_audio_source(SceneObject& object, const Json& description, const AssetBundle& bundle) {
    auto& source = object.add<AudioSource>();
    source.loop = value_of(description, "loop", true);
    source.volume = value_of(description, "volume", 1.0f);
    const std::string name = value_of(description, "clip", std::string());
    // Decoding ends later, when the source may be gone; while_alive guards the captured reference,
    // and the name is copied because this function has returned by then.
    AudioClip::decode_async(bundle.read(name).value_or(""), while_alive(&source, [&source, name](auto clip) {
                                if (!clip) return log::warning("Model: cannot play ", name, ": ", clip.error());
                                source.set_clip(*clip);
                                // The clip is set in either case, but playing starts only on a
                                // live source.
                                if (source.is_live()) source.play();
                            }));
}

/// Sets the fields that refer to scene objects, which are given by node name, also in nested objects.
void link(Object& target, const Json& description, SceneObject& root) {
    for (const Field* field : target.type().fields()) {
        const auto value = description.find(field->name);
        if (value == description.end()) continue;
        if (field->type->kind == FieldType::Kind::Reference && value->is_string()) {
            // The name is looked up below the model's root, not below the object that carries the
            // component, so nodes in different branches can refer to each other.
            field->set(&target, root.find_descendant(value->get<std::string>()));
        }
        const Value content = field->get(&target);
        const auto* list = content.as<Value::List>();
        // Elements are paired with their JSON by index, which makes sense only for equal lengths.
        // The list is read from the component, so it has to be filled before this runs.
        if (!list || !value->is_array() || value->size() != list->size()) continue;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (Object* element = (*list)[i].object()) link(*element, (*value)[i], root);
        }
    }
}

void add_component(SceneObject& object, const Json& description, SceneObject& root, const AssetBundle& bundle) {
    const std::string name = value_of(description, "class_type", std::string());
    if (name == "BoxCollider") return add_box_collider(object, description);
    if (name == "AudioSource") return add_audio_source(object, description, bundle);
    // Has to come before the lookup below, whose result is dereferenced at once; a name added to
    // the list therefore needs a reflected type. A description without a class_type has an empty
    // name and is turned away here too.
    if (std::ranges::count(allowed_classes, name) == 0) {
        return log::warning("Model: ", object.name, " cannot carry a \"", name, "\"");
    }
    Component& component = *object.add(*Type::find(name));
    // A failed fill is logged, but the component stays on the object and is still linked.
    if (const auto filled = JsonFill::fill(component, description); !filled) {
        log::warning("Model: the ", name, " of ", object.name, ": ", filled.error());
    }
    link(component, description, root);
}

}  // namespace

void add_carried_components(SceneObject& root, const AssetBundle& bundle) {
    // Includes inactive nodes, so parts that start out hidden get their components as well.
    for (ModelExtras* extras : root.get_all_in_children<ModelExtras>(Include::Inactive)) {
        const Result<Json> document = JsonFill::parse(extras->json);
        // Nodes whose JSON does not parse or has no components are passed over without a log
        // entry.
        if (!document || !document->contains("components")) continue;
        for (const Json& description : (*document)["components"]) {
            add_component(extras->object(), description, root, bundle);
        }
    }
}

}  // namespace pellora
