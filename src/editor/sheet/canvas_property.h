#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

/// The screen of the property sheet's canvas. It also hosts the debug sink, which is switched off.
class canvas_property : public canvas_base {
public:
    static inline std::string debug_info;
    Handle<Text> debug_text;

    /// Drops the message.
    static void debug_log(std::string_view message) { debug_clear(); }
    static void debug_clear() { debug_info.clear(); }
    static bool debug_enabled() { return false; }

    void on_update() override;
};

}  // namespace pellora
