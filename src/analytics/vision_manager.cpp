#include "analytics/vision_manager.h"

#include <cmath>

#include "analytics/logging_manager.h"

namespace pellora {
namespace {

constexpr int cell_degrees = 30;

}  // namespace

int VisionManager::calc_grid(float value, bool positive) {
    const int cell = static_cast<int>(std::floor(value / cell_degrees + 0.5)) * cell_degrees;
    return positive && cell < 0 ? cell + 360 : cell;
}

void VisionManager::update(PelloraMedia* scene, float x_degree, float y_degree) {
    if (!std::isfinite(x_degree + y_degree)) return;
    x_grid = calc_grid(x_degree, false);
    y_grid = calc_grid(y_degree, true);
    const std::string key = concat('x', x_grid, "_y", y_grid);
    if (key == last_key) return;

    LoggingManager::LogDataVision cell;
    cell.key = last_key = key;
    cell.x_grid = x_grid;
    cell.y_grid = y_grid;
    const std::string event = "vision_grid_changed";
    LoggingManager::get_instance().store(event, {event, scene, cell});
}

}  // namespace pellora
