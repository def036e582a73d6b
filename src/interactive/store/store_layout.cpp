/*
 * Builds the scene objects of a store from its records, from the location down through floors,
 * fixtures, boards and slots to single items. Each `create` first makes its own object, then has
 * `create_parts` build the records that link back to it, so `local` must be set before the parts
 * are made. Boards and slots take their place from the one before them, which must therefore come
 * earlier in its list. `init_placeholder_data` fills the lists in that order.
 */
#include "interactive/store/store_layout.h"

#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "interactive/behaviours.h"
#include "interactive/standing_viewer.h"
#include "model/data_manager.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

constexpr float metres_per_centimetre = 0.01f;
/// Leaves a gap between neighbours.
constexpr float product_fill = 0.98f;

/// The models are one centimetre across.
SceneObject* place_model(const std::string& name, SceneObject& parent, Vec3 size) {
    SceneObject* model = instantiate("Models/Brovik/" + name, &parent);
    // Only the model is scaled. Parts hang under the record's `local`, not under the model, so its
    // size does not stretch them.
    if (model) model->set_local_scale(size);
    return model;
}

template <class Part, class Whole>
void create_parts(const Records<Part>& parts, Handle<Whole> Part::*belongs_to, const Whole& whole) {
    // Matches by address and builds in list order, which the chains of boards and slots depend on.
    for (const auto& part : parts) {
        if ((*part).*belongs_to == &whole) part->create(*whole.local);
    }
}

template <class Record>
Record& add_record(Records<Record>& list) {
    // Each record has its own allocation, so the returned reference and handles to it survive
    // later growth of the list.
    list.push_back(std::make_shared<Record>());
    return *list.back();
}

}  // namespace

void PelloraBrovikLocation::create(SceneObject& parent) {
    // A handle alone is not enough: an object already marked as destroyed must not stop the store
    // from being built again.
    if (local && !local->is_destroyed()) return;
    local = &parent.add_child("location");
    local->add<StandingViewer>();
    for (const auto& floor : DataManager::get_instance().floors) floor->create(*local);
}

void PelloraBrovikFloor::create(SceneObject& parent) {
    create_local(parent);
    create_parts(DataManager::get_instance().layoutables, &PelloraBrovikLayoutable::floor, *this);
}

void PelloraBrovikFloor::create_local(SceneObject& parent) {
    local = &parent.add_child("floor");
    instance = place_model("cube-reverse", *local, {width, height, depth});
}

void PelloraBrovikLayoutable::create(SceneObject& parent) {
    create_local(parent);
    create_parts(DataManager::get_instance().stages, &PelloraBrovikStage::layoutable, *this);
}

void PelloraBrovikLayoutable::create_local(SceneObject& parent) {
    local = &parent.add_child("layoutable");
    local->set_local_rotation(euler(0, rotation_y, 0));
    local->set_local_position(Vec3(position_x, 0, position_z) * metres_per_centimetre);
    instance = place_model(category, *local, {width, height, depth});
    // Hides the renderer on the root of the fixture's model; the boards are not under that model
    // and stay visible.
    if (auto* renderer = instance ? instance->get<Renderer>() : nullptr) renderer->set_enabled(false);
}

void PelloraBrovikStage::create(SceneObject& parent) {
    create_local(parent);
    create_parts(DataManager::get_instance().faces, &PelloraBrovikFace::stage, *this);
}

void PelloraBrovikStage::create_local(SceneObject& parent) {
    local = &parent.add_child("stage");
    if (before_stage && before_stage->local) {
        // Adds this board's own gap to the height of the one below. Gaps of 14, 15 and 12 put
        // three boards at 0, 0.15 and 0.27 m, as the lowest has nothing below it and its gap goes
        // unused.
        local->set_local_position(before_stage->local->local_position() + axis::up * height * metres_per_centimetre);
    }
    instance = place_model("plane", *local, {width, 0, depth});
}

void PelloraBrovikFace::create(SceneObject& parent) {
    create_local(parent);
    // Written as a negation so that a NaN depth is turned away along with zero and negative ones,
    // before the division.
    if (!product || !stage || !(product->depth > 0)) return;
    // Only whole items fit: a board 42 deep holds 10 items of depth 4, and the rest stays empty.
    const int count = static_cast<int>(stage->depth / product->depth);
    for (int offset = 0; offset < count; ++offset) product->create(*local, offset);
}

void PelloraBrovikFace::create_local(SceneObject& parent) {
    local = &parent.add_child("face");
    if (!before_face || !before_face->local || !product) return;
    // Steps by the width of this slot's own product. With a width of 5 the slots start at 0, 0.05
    // and 0.10 m.
    local->set_local_position(before_face->local->local_position() +
                              axis::right * product->width * metres_per_centimetre);
}

void PelloraBrovikProduct::create(SceneObject& parent, int offset) {
    // Half of what the fill leaves over, here 0.01. A product 5 wide gets a model 4.9 wide,
    // shifted by 0.05 cm.
    constexpr float margin = (1 - product_fill) / 2;
    local = &parent.add_child("product");
    // Rows advance by the full depth: with a depth of 4, the item at offset 3 starts at 0.12 m.
    local->set_local_position(Vec3(width * margin, height * margin, depth * offset) * metres_per_centimetre);
    instance = place_model(shape, *local, Vec3(width, height, depth) * product_fill);
    if (instance) apply_collider(*instance);
}

void PelloraBrovikProduct::apply_collider(SceneObject& object) {
    object.walk(ColliderApply::apply);
}

void DataManager::init_placeholder_data() {
    // 17 slots of a product 5 wide fill a board of 85 exactly. With 10 items in each slot, the 11
    // boards carry 1870 items.
    constexpr int board_count = 11, faces_per_board = 17, smallest_gap = 12, largest_gap = 19;
    location = std::make_shared<PelloraBrovikLocation>();
    floors = {}, layoutables = {}, stages = {}, faces = {}, pickables = {}, products = {};

    auto& product = add_record(products);
    product.width = 5, product.height = 12, product.depth = 4;

    auto& floor = add_record(floors);
    floor.location = location;
    floor.width = 500, floor.height = 250, floor.depth = 1000;

    auto& shelf = add_record(layoutables);
    shelf.floor = &floor;
    shelf.position_x = 50, shelf.rotation_y = -90;
    shelf.width = 85, shelf.height = 160, shelf.depth = 50;

    PelloraBrovikStage* below = nullptr;
    for (int board = 0; board < board_count; ++board) {
        auto& stage = add_record(stages);
        stage.layoutable = &shelf;
        stage.width = 85, stage.depth = 40, stage.height = random::range(smallest_gap, largest_gap + 1);
        // Stores the previous board and makes this one the next board's predecessor. The first
        // gets null and so stays at the bottom.
        stage.before_stage = std::exchange(below, &stage);

        // Starts over on each board, so that its first slot lies at the left end instead of
        // continuing the row below.
        PelloraBrovikFace* left = nullptr;
        for (int slot = 0; slot < faces_per_board; ++slot) {
            auto& face = add_record(faces);
            face.product = &product, face.stage = &stage;
            face.before_face = std::exchange(left, &face);
        }
    }

    auto& till = add_record(layoutables);
    till.floor = &floor;
    till.category = "register";
    till.position_x = 50, till.position_z = 150;

    if (!medias.empty()) medias.front()->location = location;
}

}  // namespace pellora
