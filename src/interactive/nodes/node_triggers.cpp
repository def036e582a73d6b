/*
 * Drives the fields of a scene once per update. The manager calls each trigger's `on_update`,
 * which sorts its nodes by a position test into `on_update_enabled` and `on_update_disabled`; the
 * subclasses put their effect into those two hooks. A trigger refers to its nodes by handle, while
 * each node holds a shared pointer to the trigger, so a trigger must itself be owned by a
 * `shared_ptr` before `add_node` is called.
 */
#include "interactive/nodes/node_triggers.h"

#include <nlohmann/json.hpp>

#include "core/utils/time_utils.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"
#include "interactive/nodes/node.h"
#include "interactive/nodes/script_engine_manager.h"

namespace pellora::Interactive {

REFLECT(NodeComponent, Object, FIELD(active), FIELD(name), FIELD(type));
REFLECT(NodeAttribute, NodeComponent, FIELD(value_numeric));
REFLECT(NodeTrigger, NodeComponent, FIELD(target_attribute_name), FIELD(field_object));
REFLECT(FieldCondition, NodeTrigger);
REFLECT(FieldExit, NodeTrigger);
REFLECT(FieldLogic, NodeTrigger, FIELD(script));
REFLECT(FieldValuePerSecond, NodeTrigger, FIELD(field_value_per_second));

void NodeTrigger::on_update() {
    // Handles that have become null and nodes whose object is destroyed go first, because the
    // hooks take a reference and the field test reads the object's position.
    std::erase_if(nodes, [](const Node* node) { return !node || node->object().is_destroyed(); });
    // The loop runs over a copy, so a hook may add or remove nodes without invalidating the
    // iteration.
    for (Node* node : std::vector(nodes))
        is_node_in_field(*node) ? on_update_enabled(*node) : on_update_disabled(*node);
}

int NodeTrigger::add_node(Node& node) {
    // Remembers that a field was set, which later tells a destroyed field from one that was never
    // given. `field_object` therefore has to be assigned before the node is added.
    had_field_ = field_object;
    nodes.emplace_back(&node);
    node.triggers.push_back(shared_from_this());
    return static_cast<int>(nodes.size()) - 1;
}

void NodeTrigger::remove_node(Node& node) {
    // Undoes only the trigger's side; the node's share in the trigger stays in `node.triggers`.
    std::erase(nodes, &node);
}

bool NodeTrigger::is_node_in_field(const Node& node) const {
    if (!field_object) return !had_field_;
    // Only the node's position counts, not its extent. A field object without a box collider
    // contains nothing.
    const auto* box = field_object->get<BoxCollider>();
    return box && box->bounds().contains(node.object().position());
}

std::string NodeTrigger::heading(const Node& node) const {
    return (is_node_in_field(node) ? "T(E):" : "T(-):") + name;
}

std::string NodeTrigger::get_text(const Node& node) const {
    return heading(node) + ": ->" + target_attribute_name;
}

FieldCondition::FieldCondition(std::string name, std::string type, SceneObject* field_object,
                               std::string target_attribute_name) {
    this->name = std::move(name);
    this->type = std::move(type);
    this->field_object = field_object;
    this->target_attribute_name = std::move(target_attribute_name);
}

void FieldExit::on_update() {
    // The base pass only collects the nodes inside; they are destroyed after it, so none
    // disappears while the pass is still visiting nodes. The exchange empties the list before the
    // first `on_destroy` runs.
    NodeTrigger::on_update();
    for (Node* node : std::exchange(nodes_to_remove, {})) node->on_destroy();
}

void FieldExit::on_update_enabled(Node& node) {
    nodes_to_remove.emplace_back(&node);
}

FieldLogic::FieldLogic() : engine_(ScriptEngineManager::get_instance().create()) {
    // Both functions look up `current_node_` when the script calls them, so one engine serves all
    // nodes in turn. It has to be set before each run.
    engine_->set_function("get_attr", [this](ScriptCall call) { return current_node_->get_attr(call.text(0)); });
    engine_->set_function("set_attr", [this](ScriptCall call) {
        current_node_->set_attr(call.text(0), call.number(1));
        return Json();
    });
}

// Defined here because the header only forward-declares `ScriptEngine`, and `unique_ptr` needs the
// complete type to delete it.
FieldLogic::~FieldLogic() = default;

void FieldLogic::on_update_enabled(Node& node) {
    current_node_ = &node;
    engine_->run(script);
}

void FieldValuePerSecond::on_update_enabled(Node& node) {
    const int now = TimeUtils::now_in_milliseconds();
    // A node seen for the first time is stamped with the present, so time before it entered earns
    // nothing. Leaving erases the stamp, and a return starts afresh.
    int& stamp = last_evaluated_at.try_emplace(&node, now).first->second;
    // The float factor comes first, which keeps fractions through the division: 2.5 per second
    // over 16 ms gives 0.04.
    const float gain = field_value_per_second * TimeUtils::elapsed_in_milliseconds(stamp) / 1000;
    for (const auto& attribute : node.attributes) {
        if (attribute->name == target_attribute_name) attribute->value_numeric += gain;
    }
    stamp = now;
}

std::string FieldValuePerSecond::get_text(const Node& node) const {
    return concat(heading(node), ':', format_fixed(field_value_per_second, 2), "/s->", target_attribute_name);
}

void NodeTriggerManager::on_update() {
    // The manager does not own triggers; a handle turns null once the trigger is gone, and is
    // dropped here before the loop dereferences it.
    std::erase(triggers, nullptr);
    for (NodeTrigger* trigger : triggers) trigger->on_update();
}

}  // namespace pellora::Interactive
