/*
 * Runs a shop game's helpers: areas that restock products, a shopper that picks them up, and a
 * scanner that beeps at barcodes. Spawn areas are found by name at start, and each keeps a hidden
 * template that it clones while it holds too few copies. The clones go to the scoring manager
 * through add_dynamic(), whose list of scores the scanner reads. The shopper works on the children
 * of dynamic_root and marks what it takes, so that it is not taken twice.
 */
#include "interactive/game/companions.h"

#include "core/utils/time_utils.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "interactive/game/face_score.h"
#include "interactive/game/face_scoring_manager.h"
#include "interactive/game/name_tags.h"

namespace pellora {
namespace {

// Lengths are metres.
constexpr float spawn_scatter = 0.08f, spawn_rise = 0.01f;
constexpr float shelf_reach = 1, product_reach = 2;
// The chance, in percent, that a product within reach is taken in one pass.
constexpr int pick_percent = 2;
constexpr float scan_reach = 0.1f;
constexpr int scan_pause_ms = 1000;

}  // namespace

bool FaceSpawn::init(FaceSpawnManager& owner) {
    face_spawn_manager = &owner;
    auto* renderer = area_object->get<Renderer>();
    if (!renderer) return false;
    bounding_box = renderer->bounds();
    // The area's mesh only marks out the box and is hidden once its bounds are read.
    renderer->set_enabled(false);
    source_object = scenes::find(source_name);
    if (source_object) source_object->set_active(false);
    return source_object;
}

void FaceSpawn::evaluate() {
    // A copy carried out of the box is forgotten, not destroyed, which makes room for a new one.
    std::erase_if(spawned_objects, [&](const SceneObject* copy) {
        return !copy || copy->is_destroyed() || !bounding_box.contains(copy->position());
    });
    // Adds at most one copy per call, so an empty area with a count of 3 fills over three frames.
    if (std::ssize(spawned_objects) < count) instantiate(std::ssize(spawned_objects));
}

void FaceSpawn::instantiate(int found) {
    FaceScoringManager* game = face_spawn_manager->face_scoring_manager;
    if (!source_object || !game) return;
    SceneObject& copy = source_object->clone(source_object->parent());
    copy.set_active(true);
    // Each copy starts 0.01 higher for every one already there, the third at 0.02 above the
    // centre. The box has to contain these offsets, since a copy outside it is no longer counted
    // and gets replaced.
    copy.set_position(bounding_box.centre() +
                      Vec3(random::range(-spawn_scatter, spawn_scatter), found * spawn_rise, 0));
    game->add_dynamic(copy);
    spawned_objects.emplace_back(&copy);
}

void FaceSpawnManager::start() {
    for (SceneObject* area : object().children()) init_spawn(*area);
}

void FaceSpawnManager::init_spawn(SceneObject& area) {
    const std::size_t tag = area.name.find("_area");
    if (tag == std::string::npos) return;
    // The part before the tag names the product: "milk_area" spawns copies of the object "milk".
    // Without a readable count in the name, the default stays.
    FaceSpawn spawn{.source_name = area.name.substr(0, tag), .area_object = &area};
    log::debug("spawn.source_name: ", spawn.source_name);
    spawn.count = parse_int(get_value_by_key(area.name, "count")).value_or(spawn.count);
    if (!spawn.init(*this)) return log::warning("The spawn area ", area.name, " lacks its mesh or its product");
    spawns.push_back(std::move(spawn));
}

void FaceSpawnManager::update() {
    for (FaceSpawn& spawn : spawns) spawn.evaluate();
}

void FaceConsume::start() {
    // Counts as a pick, so the first real one waits a full interval.
    last_picked = TimeUtils::now_in_milliseconds();
}

void FaceConsume::update() {
    if (near_root()) pick();
}

bool FaceConsume::near_root() const {
    return dynamic_root && glm::distance(object().position(), dynamic_root->position()) < shelf_reach;
}

void FaceConsume::pick() {
    // Checked once per pass; after the interval, passes go on trying in each frame until a product
    // is taken.
    if (TimeUtils::elapsed_in_milliseconds(last_picked) < pick_interval) return;
    for (SceneObject* child : dynamic_root->children()) {
        if (glm::distance(child->position(), object().position()) >= product_reach) continue;
        if (random::range(0, 100) >= pick_percent) continue;
        // An inactive one is a spawn area's template, not something on sale.
        auto* product = child->active_self() ? child->get<FaceScore>() : nullptr;
        if (std::ssize(picked_objects) >= goal_count || !product || product->is_picked) continue;

        product->is_picked = true;
        // Kinematic, so that physics does not pull the product out of the stack.
        if (auto* body = child->get<RigidBody>()) body->is_kinematic = true;
        child->set_parent(&object());
        // Stacks upwards by 0.06 per product already held: the first sits at 1, the third at 1.12.
        child->set_local_position({0.3f, picked_objects.size() * 0.06f + 1, -0.002f});
        child->set_local_rotation({});
        picked_objects.emplace_back(child);
        last_picked = TimeUtils::now_in_milliseconds();
    }
}

void FaceHandy::start() {
    clip = resources::load<AudioClip>("Audio/105796137-shop-barcode-scanner-short");
    last_scanned_at = TimeUtils::now_in_milliseconds();
}

void FaceHandy::apply_scan() {
    if (!face_scoring_manager) return;
    for (const FaceScore* product : face_scoring_manager->face_scores) {
        if (!product || !product->barcode_object || product->object().is_destroyed()) continue;
        last_distance = glm::distance(product->barcode_object->position(), object().position());
        // The same product does not scan twice in a row, however long it stays near; another has
        // to be scanned in between. Since do_scanned() resets the time, the pause also limits a
        // pass to one scan.
        if (last_distance < scan_reach && &product->object() != last_scanned_object &&
            TimeUtils::elapsed_in_milliseconds(last_scanned_at) > scan_pause_ms) {
            do_scanned(product->object());
        }
    }
}

void FaceHandy::do_scanned(SceneObject& product) {
    last_scanned_object = &product;
    last_scanned_at = TimeUtils::now_in_milliseconds();
    audio::play_at_point(clip, product.position());
}

}  // namespace pellora
