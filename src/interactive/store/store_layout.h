#pragma once

#include "core/prelude.h"

// A retail store built from records instead of a panorama. `DataManager` owns them, and each finds its parts in the
// lists there. Lengths are centimetres; the objects are built in metres. `local` is the object built for a record and
// `instance` the model under it.
namespace pellora {

class PelloraFile;

class PelloraBrovikLocation : public Object {
public:
    /// Builds the store under `parent`, unless it stands already.
    void create(SceneObject& parent);

    bool franchise = true;
    std::string name, postal_code, address, phone_number, location_id;
    bool offer_atm = false, offer_alcohol = false, offer_cigarette = false, offer_fried_deli = false;
    bool offer_donut = false, offer_coffee = false, offer_mealkit = false, offer_business_center = false;
    bool offer_dry_cleanning = false, offer_wifi = false, offer_tax_free = false;
    bool for_24_hours = false, for_general_admission = false;
    Handle<SceneObject> local;
};

class PelloraBrovikFloor : public Object {
public:
    void create(SceneObject& parent);
    void create_local(SceneObject& parent);

    Handle<PelloraBrovikLocation> location;
    int number = 0;
    float width = 0, height = 0, depth = 0;
    Handle<SceneObject> local, instance;
};

/// A fixture on a floor.
class PelloraBrovikLayoutable : public Object {
public:
    void create(SceneObject& parent);
    void create_local(SceneObject& parent);

    Handle<PelloraBrovikFloor> floor;
    /// Also the name of its model.
    std::string category = "shelf";
    float width = 0, height = 0, depth = 0;
    float position_x = 0, position_z = 0, rotation_y = 0, throughput = 0;
    Handle<SceneObject> local, instance;
};

/// A board of a shelf.
class PelloraBrovikStage : public Object {
public:
    void create(SceneObject& parent);
    void create_local(SceneObject& parent);

    Handle<PelloraBrovikLayoutable> layoutable;
    /// `height` is the gap to the board below.
    float width = 0, height = 0, depth = 0;
    int priority = 0;
    Handle<SceneObject> local, instance;
    /// The board below.
    Handle<PelloraBrovikStage> before_stage;
};

class PelloraBrovikProduct : public Object {
public:
    /// Builds one item, `offset` items behind the front of its row.
    void create(SceneObject& parent, int offset);
    /// Lets a hand take each drawn object at or below `object`.
    static void apply_collider(SceneObject& object);

    float width = 0, height = 0, depth = 0;
    /// The name of its model.
    std::string shape = "cube";
    Handle<PelloraFile> texture;
    bool expirable = false;
    std::string name, product_id;
    float amount = 0;
    std::string currency;
    /// Of the item built last.
    Handle<SceneObject> local, instance;
    std::string display_name_inspect;
};

/// A slot along a board, with one row of a product.
class PelloraBrovikFace : public Object {
public:
    void create(SceneObject& parent);
    void create_local(SceneObject& parent);

    Handle<PelloraBrovikProduct> product;
    Handle<PelloraBrovikStage> stage;
    int priority = 0;
    /// The slot to its left.
    Handle<PelloraBrovikFace> before_face;
    Handle<SceneObject> local;
};

/// One item on a shelf.
class PelloraBrovikPickable : public Object {
public:
    Handle<PelloraBrovikProduct> product;
    std::string produced_at, expired_at;
    Handle<PelloraBrovikFace> face;
    std::string priority;
};

}  // namespace pellora
