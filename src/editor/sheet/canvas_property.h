#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

/// The screen of the property sheet's canvas. It also hosts the debug sink, which is switched off.
class canvas_property final : public canvas_base {
public:
    /// A band that tells what went wrong with the last change; hidden until then.
    Handle<SceneObject> notice;

    /// What the debug sink shows: always empty, since it is switched off.
    static inline std::string debug_info;

    /// Drops the message.
    static void debug_log(std::string_view message) { debug_clear(); }
    static void debug_clear() { debug_info.clear(); }
};

}  // namespace pellora
