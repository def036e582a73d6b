#pragma once

#include "interactive/nodes/node_triggers.h"

namespace pellora::Interactive {

/// Gives its object named numbers for triggers to act on.
class Node : public Component {
public:
    virtual void on_penetrate() {}
    virtual void on_grab() {}
    virtual void on_collide() {}
    virtual void on_start();
    virtual void on_update();
    /// Leaves its triggers and destroys its object.
    virtual void on_destroy();

    /// Both reach the first attribute of that name. One that is missing reads as 0 and cannot be set.
    void set_attribute(const std::string& name, float value);
    float get_attribute(const std::string& name) const;
    void set_attr(const std::string& name, double value) { set_attribute(name, static_cast<float>(value)); }
    double get_attr(const std::string& name) const { return get_attribute(name); }

    bool dynamic = false, rigid = false;
    /// Starts with a demonstration set: it bakes, is dipped and leaves in the three fields named so.
    bool debug_attribute_add = true;
    /// Shows a balloon with its attributes and triggers.
    bool debug_info = true;
    std::vector<std::shared_ptr<NodeTrigger>> triggers;
    std::vector<std::shared_ptr<NodeAttribute>> attributes;

protected:
    void start() override { on_start(); }
    void update() override { on_update(); }

private:
    void on_debug_attribute_add();
    void on_debug_info();
    void enter(NodeTrigger& trigger);
    NodeAttribute* find_attribute(const std::string& name) const;
};

/// Lists a node's attributes and triggers above it.
class Balloon : public Component {
public:
    virtual void on_start() {}
    virtual void on_update();
    void add_attribute(NodeAttribute& attribute);
    void add_trigger(NodeTrigger& trigger);

    Handle<Node> node;
    Handle<RectTransform> balloon_root, balloon_panel;
    /// An inactive line, copied for each entry.
    Handle<SceneObject> text_original;
    float width = 200, font_size = 18;
    std::vector<std::pair<Handle<NodeAttribute>, Handle<Text>>> attribute_mapper;
    std::vector<std::pair<Handle<NodeTrigger>, Handle<Text>>> trigger_mapper;

protected:
    void start() override { on_start(); }
    void update() override { on_update(); }

private:
    Text* add_line();
};

/// Runs all triggers. Content with nodes carries one.
class MainLoop final : public Component {
protected:
    void update() override { NodeTriggerManager::get_instance().on_update(); }
};

class NodeInfo final : public Component {
public:
    Handle<Node> node;
    bool show_properties = true, show_triggers = false;
};

class Base final : public Component {};

}  // namespace pellora::Interactive
