#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraMedia;

/// Logs "vision_grid_changed" whenever the gaze enters another cell of a 30-degree grid.
class VisionManager {
public:
    static VisionManager& get_instance() { return singleton<VisionManager>(); }

    /// `x_degree` is 90 times the height of the gaze's direction, `y_degree` 90 less its yaw.
    void update(PelloraMedia* scene, float x_degree, float y_degree);
    /// The nearest multiple of 30; with `positive`, a negative one is raised by 360.
    static int calc_grid(float value, bool positive);

    std::string last_key = "x0_y90";
    int x_grid = 0, y_grid = 90;
};

}  // namespace pellora
