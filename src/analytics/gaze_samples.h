#pragma once

#include "analytics/head_tracking_log.h"
#include "core/utils/date_utils.h"
#include "engine/assets/bitmap.h"

/// What the head-tracking log and the eye-track record have in common.
namespace pellora::gaze_samples {

/// The head component's target when there is one, else `head`.
SceneObject* tracked_object(SceneObject* head, OberlakeHead* head_component);
/// Gives `sample` the point of the picture that `head` faces within `root`.
void aim(Sample& sample, const SceneObject& root, const SceneObject& head);

/// A path in the data folder that no earlier log has, also one of the same second.
std::string new_log_path(DateTime time);

Bitmap blank_heat_map();
void plot(Bitmap& heat_map, const Sample& sample);
/// Black, with a white pixel for each sample; empty without samples.
template <std::derived_from<Sample> T>
Bitmap heat_map(const std::vector<std::shared_ptr<T>>& samples) {
    Bitmap map = samples.empty() ? Bitmap() : blank_heat_map();
    for (const auto& sample : samples) plot(map, *sample);
    return map;
}

}  // namespace pellora::gaze_samples
