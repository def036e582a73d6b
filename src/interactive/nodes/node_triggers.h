#pragma once

#include <map>

#include "core/prelude.h"

namespace engine {
class ScriptEngine;
}

/// Objects with named numbers, and the fields of a scene that act on them while they are inside.
namespace pellora::Interactive {

class Node;

class NodeComponent : public Object {
public:
    virtual std::string type_short_name() const { return "C"; }
    virtual std::string get_text() const { return name + ": --"; }

    std::vector<Handle<Node>> nodes;
    bool active = true;
    std::string name = "n/a", type;
};

class NodeAttribute : public NodeComponent {
public:
    std::string get_text() const override { return name + ":" + format_fixed(value_numeric, 2); }
    virtual void on_update(int now_in_milliseconds) {}

    float value_numeric = 0;
};

/// Acts on its nodes, in each frame, according to whether they are in its field.
class NodeTrigger : public NodeComponent, public std::enable_shared_from_this<NodeTrigger> {
public:
    virtual void on_update();
    virtual void on_update_enabled(Node& node) {}
    virtual void on_update_disabled(Node& node) {}
    /// Returns the node's index. The node becomes an owner of the trigger.
    virtual int add_node(Node& node);
    virtual void remove_node(Node& node);

    bool is_node_in_field(const Node& node) const;
    using NodeComponent::get_text;
    std::string get_text(const Node& node) const;

    std::string target_attribute_name;
    /// The field is the box collider of this object. Without one it is everywhere, and once it is destroyed, nowhere.
    Handle<SceneObject> field_object;

protected:
    /// Whether the node is inside, and the trigger's name.
    std::string heading(const Node& node) const;

private:
    bool had_field_ = false;
};

class FieldCondition final : public NodeTrigger {
public:
    FieldCondition() = default;
    FieldCondition(std::string name, std::string type, SceneObject* field_object, std::string target_attribute_name);
};

/// Destroys the nodes that enter it.
class FieldExit final : public NodeTrigger {
public:
    void on_update() override;
    void on_update_enabled(Node& node) override;

    std::vector<Handle<Node>> nodes_to_remove;
};

/// Runs a script for each node inside, which it reaches through `get_attr(name)` and `set_attr(name, value)`.
class FieldLogic final : public NodeTrigger {
public:
    FieldLogic();
    ~FieldLogic() override;
    void on_update_enabled(Node& node) override;

    std::string script;

private:
    std::unique_ptr<ScriptEngine> engine_;
    Handle<Node> current_node_;
};

/// Raises an attribute with the time that a node spends inside.
class FieldValuePerSecond final : public NodeTrigger {
public:
    void on_update_enabled(Node& node) override;
    void on_update_disabled(Node& node) override { last_evaluated_at.erase(&node); }
    /// Like the plain text, with the rate.
    std::string get_text(const Node& node) const;

    float field_value_per_second = 0;
    std::map<const Node*, int> last_evaluated_at;
};

/// Updates the triggers in the order they were added, for as long as their nodes keep them.
class NodeTriggerManager {
public:
    static NodeTriggerManager& get_instance() { return singleton<NodeTriggerManager>(); }

    void add(NodeTrigger& trigger) { triggers.emplace_back(&trigger); }
    void on_update();

    std::vector<Handle<NodeTrigger>> triggers;
};

}  // namespace pellora::Interactive
