/*
 * Keeps named numbers on a scene object, ties the object to the triggers that act on them, and
 * shows both in a balloon. At start a node drops empty entries, joins its triggers and registers
 * them with NodeTriggerManager, which MainLoop runs each frame. Triggers and scripts reach the
 * numbers through set_attribute() and get_attribute(). The balloon gets its lines once, from
 * on_debug_info(), and then rewrites their text each frame.
 */
#include "interactive/nodes/node.h"

#include "core/utils/time_utils.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"

namespace pellora::Interactive {

REFLECT(Node, Object, FIELD(dynamic), FIELD(rigid), FIELD(debug_attribute_add), FIELD(debug_info), FIELD(triggers),
        FIELD(attributes));
REFLECT(MainLoop, Object);
REFLECT(NodeInfo, Object, FIELD(show_properties), FIELD(show_triggers));
REFLECT(Base, Object);

void Node::on_start() {
    // find_attribute() and the update loop dereference the entries without a check, so null ones
    // must go first.
    std::erase(attributes, nullptr);
    // The triggers that its model gave it do not know it yet.
    for (const auto& trigger : std::exchange(triggers, {})) {
        if (trigger && trigger->nodes.empty()) {
            // Not pushed back here, unlike a trigger that already has nodes; listing it again is
            // left to add_node(). The loop runs over the list that was taken out, so additions to
            // triggers do not disturb it.
            enter(*trigger);
        } else if (trigger) {
            triggers.push_back(trigger);
        }
    }
    // Has to come before the balloon, which lists only what exists when it is made.
    if (debug_attribute_add) on_debug_attribute_add();
    if (debug_info) on_debug_info();
}

void Node::enter(NodeTrigger& trigger) {
    trigger.add_node(*this);
    NodeTriggerManager::get_instance().add(trigger);
}

void Node::on_debug_attribute_add() {
    for (const char* name : {"bake", "dip"}) {
        NodeAttribute& attribute = *attributes.emplace_back(std::make_shared<NodeAttribute>());
        attribute.name = name;
        attribute.type = "numeric";
    }

    const auto baker = std::make_shared<FieldValuePerSecond>();
    baker->name = "baker";
    baker->field_object = scenes::find("baker_field_object");
    // Refers by name to the attribute made above; with a rate of 1, bake is meant to grow by 1 for
    // each second in the field.
    baker->target_attribute_name = "bake";
    baker->field_value_per_second = 1;
    enter(*baker);

    const auto exit = std::make_shared<FieldExit>();
    exit->field_object = scenes::find("exit_field_object");
    enter(*exit);

    const auto logic = std::make_shared<FieldLogic>();
    logic->name = "logic";
    logic->field_object = scenes::find("dip_field_object");
    logic->script = "set_attr('dip', 1);";
    enter(*logic);
}

void Node::on_debug_info() {
    SceneObject* view = instantiate("prefabs/prototype/balloon", &object());
    auto* balloon = view ? view->get<Balloon>() : nullptr;
    if (!balloon) return;
    balloon->node = this;
    for (const auto& attribute : attributes) {
        // Checked only now: an attribute that becomes active later gets no line.
        if (attribute->active) balloon->add_attribute(*attribute);
    }
    for (const auto& trigger : triggers) {
        if (trigger->active) balloon->add_trigger(*trigger);
    }
}

void Node::on_update() {
    for (const auto& attribute : attributes) {
        if (attribute->active) attribute->on_update(TimeUtils::now_in_milliseconds());
    }
}

void Node::on_destroy() {
    // Leaves the triggers while the node still exists, so that they do not go on acting on a
    // destroyed one.
    for (const auto& trigger : triggers) trigger->remove_node(*this);
    object().destroy();
}

NodeAttribute* Node::find_attribute(const std::string& name) const {
    const auto found = std::ranges::find(attributes, name, &NodeAttribute::name);
    return found == attributes.end() ? nullptr : found->get();
}

void Node::set_attribute(const std::string& name, float value) {
    if (NodeAttribute* attribute = find_attribute(name)) attribute->value_numeric = value;
}

float Node::get_attribute(const std::string& name) const {
    const NodeAttribute* attribute = find_attribute(name);
    return attribute ? attribute->value_numeric : 0;
}

void Balloon::add_attribute(NodeAttribute& attribute) {
    attribute_mapper.emplace_back(&attribute, add_line());
}

void Balloon::add_trigger(NodeTrigger& trigger) {
    trigger_mapper.emplace_back(&trigger, add_line());
}

Text* Balloon::add_line() {
    // The original is inactive and so must be its copy, hence the activation below.
    SceneObject& line = text_original->clone(&balloon_panel->object());
    line.set_active(true);
    return line.get<Text>();
}

void Balloon::on_update() {
    // With a font size of 18 a line takes 20. Two attributes and three triggers make a height of
    // 100, a panel of 200 by 140 with a spare line above and below, and a centre at 50.
    const float line_height = font_size + 2;
    const float height = line_height * (attribute_mapper.size() + trigger_mapper.size());
    balloon_panel->set_size({width, height + 2 * line_height});
    balloon_panel->object().set_local_position({0, height / 2, 0});
    balloon_root->object().set_local_position(axis::up);

    // Positions count from the panel's centre. For those five lines y starts at (100 - 20) / 2 =
    // 40 and goes down through 20, 0 and -20 to -40.
    float y = (height - line_height) / 2;
    const auto show = [&](Text& line, std::string text) {
        line.text = std::move(text);
        line.object().set_local_position({0, y, 0});
        y -= line_height;
    };
    for (const auto& [attribute, line] : attribute_mapper) {
        // An entry that is gone is skipped without moving y, so the lines after it close up while
        // the panel keeps its height.
        if (attribute && line) show(*line, attribute->get_text());
    }
    for (const auto& [trigger, line] : trigger_mapper) {
        if (trigger && line && node) show(*line, trigger->get_text(*node));
    }
}

}  // namespace pellora::Interactive
