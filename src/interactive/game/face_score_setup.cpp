// What a product makes of the names in its model.

#include "core/utils/date_utils.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "interactive/game/companions.h"
#include "interactive/game/face_score.h"
#include "interactive/game/face_scoring_manager.h"
#include "interactive/game/name_tags.h"
#include "vr/vr_utils.h"

namespace pellora {
namespace {

constexpr int most_states = 10;
/// A marker's scale is the size of its box in centimetres.
constexpr float box_marker_unit = 0.01f;
constexpr float date_font_size = 18;

void init_collider_default(SceneObject& node) {
    const auto* renderer = node.get<Renderer>();
    if (renderer && renderer->enabled()) VRUtils::make_grabbable(node.add<MeshCollider>());
}

void init_collider_complex(SceneObject& node, SceneObject& parent) {
    if (!contains(node.name, "boxcollider")) return;
    auto& box = parent.add<BoxCollider>();
    // The box is added to the marker's parent, so the marker's local position is already in the
    // right space. A marker scaled 12, 5, 8 gives a box of 0.12, 0.05, 0.08.
    box.size = node.local_scale() * box_marker_unit;
    box.center = node.local_position();
    VRUtils::make_grabbable(box);
}

}  // namespace

void FaceScore::start() {
    init();
    // The panels come after init(), whose walks would take their nodes for parts of the product.
    if (enable_debug) add_debug();
    if (enable_per_dynamic_status) add_dynamic_status();
}

void FaceScore::init() {
    // Listed first, because labels add objects of their own.
    std::vector<SceneObject*> nodes;
    object().walk([&](SceneObject& node) { nodes.push_back(&node); });

    for (SceneObject* node : nodes) init_texture(*node);
    // Follows the textures, because init_texture() switches off the renderers of "norender" nodes
    // and those then get no mesh collider. Precedes the labels, because it walks the tree afresh
    // and would visit them too.
    init_collider(object());
    for (SceneObject* node : nodes) init_text(*node);
    for (SceneObject* node : nodes) init_position(*node);
    init_handy(object());
    if (face_scoring_manager && face_scoring_manager->interactive_system) {
        face_scoring_manager->interactive_system->on_init(*this);
    }
}

void FaceScore::init_texture(SceneObject& node) {
    auto* renderer = node.get<Renderer>();
    if (!renderer) return;
    if (contains(node.name, "norender")) return renderer->set_enabled(false);
    init_texture_unit(renderer->shared_material());
}

void FaceScore::init_texture_unit(const std::shared_ptr<Material>& material) {
    const bool has_states = contains(material->name, "statable");
    const std::string variant = contains(material->name, "bottom") ? "bottom" : "top";
    // Among plain materials the last one visited stays; of those with states, the bottom one is
    // passed over.
    if (!has_states || variant == "top") main_material = material;
    if (!has_states) return;

    statable = true;
    material->shader = Shader::find("Unlit/Texture Colored Dual");
    material->uniforms["_Blend"] = 0.0f;
    materials[variant] = material;
    for (int i = 0; i < most_states; ++i) {
        const std::string path = concat("sourceimages/", base_name(material->name), '/', i);
        // A missing number is skipped and the list closes up: with pictures 0, 1 and 3, state 2
        // shows picture 3.
        if (auto texture = resources::load<Texture>(path)) {
            textures[variant].push_back(std::move(texture));
        } else {
            log::debug("texture is null :", path);
        }
    }
    if (textures.contains(variant)) set_state(variant, 0, 0, false);
}

void FaceScore::init_collider(SceneObject& root) {
    if (!contains(root.name, "complex")) return root.walk(init_collider_default);
    root.walk([&](SceneObject& node) {
        // The root is left out, since a marker's box goes to its parent, which for the root lies
        // outside the product.
        if (&node != &root) init_collider_complex(node, *node.parent());
    });
}

void FaceScore::init_text(SceneObject& node) {
    if (!contains(node.name, "text")) return;
    SceneObject* label = instantiate("Prefabs/label_component");
    if (!label) return;
    label->set_parent(&node);
    label->set_local_position({});
    label->set_local_rotation({});

    const std::string key = base_name(node.name);
    Text* text = texts[key] = label->get_in_children<Text>();
    if (!text) return;
    text->text.clear();
    // The expiry tag is read from the parent's name, so the root, whose parent is no part of the
    // product, keeps an empty label.
    if (&node == &object()) return;
    const std::string expire_id = get_value_by_key(node.parent()->name, "expireid");
    if (key == "expireid") text->text = expire_id;
    if (key == "consumedby") init_consume_by(*text, expire_id);
}

// Sets what the judging uses, not just the label: a product without a "consumedby" node keeps
// expired false and weighted_expired 0. checktime is read here once, so a later change does not
// reach the product.
void FaceScore::init_consume_by(Text& label, std::string expire_id) {
    std::erase_if(expire_id, [](char letter) { return letter == 'N' || letter == 'Y' || letter == 'F'; });
    const auto value = parse_int(expire_id);
    // Leaves room to add 2 and 24 below without overflow.
    if (!value || *value > std::numeric_limits<int>::max() / 2) return;

    const int hour = *value + 2;
    // With checktime 20, a value of 18 gives hour 20: expired, dated today, weighted 20. A value
    // of 5 gives hour 7, which is taken as tomorrow's and weighted 31, so it ranks as keeping
    // longer.
    expired = hour >= checktime;
    weighted_expired = expired ? hour : hour + 24;
    const DateTime day = DateUtils::local_now() + std::chrono::days(expired ? 0 : 1);
    const std::string date = DateUtils::to_string_with_format(day, "yyyy. MM. dd ").substr(2);
    label.text = hour >= 13 ? concat(date, "午後", hour - 12, "時") : concat(date, "午前", hour, "時");
    label.font_size = date_font_size;
}

void FaceScore::init_position(SceneObject& node) {
    if (!contains(node.name, "position")) return;
    log::debug("init_position: ", node.name);
    if (contains(node.name, "barcode")) barcode_object = &node;
}

void FaceScore::init_handy(SceneObject& root) {
    if (contains(root.name, "handy")) root.add<FaceHandy>().face_scoring_manager = face_scoring_manager;
}

}  // namespace pellora
