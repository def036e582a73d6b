#pragma once

#include "core/prelude.h"

// What brings the shelf game's store to life: crates that refill, a customer, and a barcode scanner.
namespace pellora {

class FaceScoringManager;
class FaceSpawnManager;

/// Keeps `count` copies of a product in an area.
struct FaceSpawn {
    /// Hides the product that serves as the template, and the area. False when either is missing.
    bool init(FaceSpawnManager& owner);
    /// Makes at most one copy.
    void evaluate();
    void instantiate(int found);

    std::string source_name;
    Handle<SceneObject> source_object;
    int count = 1;
    Handle<SceneObject> area_object;
    Bounds bounding_box;
    /// The copies that have not left the area yet.
    std::vector<Handle<SceneObject>> spawned_objects;
    Handle<FaceSpawnManager> face_spawn_manager;
};

/// Serves the areas among its object's children: "drink_area_count3" holds three of the product "drink".
class FaceSpawnManager final : public Component {
public:
    void init_spawn(SceneObject& area);

    std::vector<FaceSpawn> spawns;
    Handle<FaceScoringManager> face_scoring_manager;

protected:
    void start() override;
    void update() override;
};

/// A customer, who now and then takes a product while standing at the shelf.
class FaceConsume final : public Component {
public:
    bool near_root() const;
    void pick();

    /// The most products it takes.
    int goal_count = 2;
    /// In milliseconds.
    int pick_interval = 1500;
    std::vector<Handle<SceneObject>> picked_objects;
    /// Its children are the products.
    Handle<SceneObject> dynamic_root;
    int last_picked = -1;

protected:
    void start() override;
    void update() override;
};

/// A handheld scanner, which beeps when it meets another barcode than the last.
class FaceHandy final : public Component {
public:
    void apply_scan();
    void do_scanned(SceneObject& product);

    Handle<FaceScoringManager> face_scoring_manager;
    std::shared_ptr<AudioClip> clip;
    Handle<SceneObject> last_scanned_object;
    int last_scanned_at = -1;
    float last_distance = 0;

protected:
    void start() override;
    void update() override { apply_scan(); }
};

}  // namespace pellora
