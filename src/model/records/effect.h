#pragma once

#include "model/records/base_3d.h"
#include "model/records/base_reader.h"

namespace pellora {

/// What happens when a marker that names it as `effect_press` is pressed. It is never placed itself.
class PelloraEffect : public PelloraBase3d {
public:
    std::string get_class_name() const override { return "input"; }
    /// Plays `audio0` once.
    virtual void apply();
};

class PelloraEffectReader : public PelloraBaseReader {};

}  // namespace pellora
