/*
 * Handles to an object share one flag, made on first demand and cleared when it ends.
 */
#include "engine/base/object.h"

namespace engine {

Object::~Object() {
    if (alive_) *alive_ = false;
}

void Object::expire_handles() {
    *alive_flag() = false;
}

const std::shared_ptr<bool>& Object::alive_flag() const {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

}  // namespace engine
