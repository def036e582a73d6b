/*
 * Chooses the optics of the viewer and phone and turns them into projections and viewports for
 * both eyes. init tries viewer.toml and falls back to apply_default; either way the result goes
 * through use, which stores the profile and recomputes the matrices from it. The screen's size is
 * measured unless the project names a known phone.
 */
#include "vr/stereo/oberlake_device_info.h"

#include <map>

#include "engine/base/files.h"
#include "engine/host/command_line.h"
#include "engine/host/host.h"
#include "model/branding/branding.h"
#include "model/branding_id.h"
#include "vr/tracking/trackers.h"

namespace pellora {
namespace {

constexpr float metres_per_inch = 0.0254f;
// Scales the border with the screen: a height of 62 mm gives 4 mm.
constexpr float border_per_height = 2.0f / 31;
constexpr float near_plane = 1, far_plane = 1000;

using ViewerDescription = std::map<std::string, std::string>;

// A missing file is an ordinary case and passes without a word; one that cannot be read is logged.
// Both give nullopt, which leads init to the default.
std::optional<ViewerDescription> read_viewer_description() {
    const auto file = host::paths().data / "viewer.toml";
    if (!files::is_file(file)) return std::nullopt;
    const auto keys = read_settings_file(file);
    if (keys) return ViewerDescription(keys->begin(), keys->end());
    log::warning("OberlakeDeviceInfo: ", keys.error());
    return std::nullopt;
}

/// None when a number is missing or makes no lens.
std::optional<OberlakeProfile::Device> to_viewer(ViewerDescription& description) {
    bool complete = true;
    // Failures are gathered in `complete` and 0 stands in for the number, so the whole device can
    // be built before it is judged. The lookup inserts an empty text for an absent key, which is
    // why the map is not const.
    const auto number = [&](const std::string& key) {
        const auto value = parse_float(description[key]);
        complete = complete && value;
        return value.value_or(0);
    };
    OberlakeProfile::Device viewer{
        {number("inter_lens_distance"), number("tray_bottom_to_lens_height"), number("screen_to_lense_distance")},
        {number("fov_0"), number("fov_1"), number("fov_2"), number("fov_3")},
        {number("distortion_0"), number("distortion_1")}};
    if (!complete || viewer.lenses.screenDistance <= 0) {
        log::warning("OberlakeDeviceInfo: viewer.toml describes no lenses");
        return std::nullopt;
    }
    // The file holds only the lens's own distortion, so the inverse that the correction needs is
    // derived here.
    viewer.inverse = OberlakeProfile::ApproximateInverse(viewer.distortion);
    return viewer;
}

/// In metres: the simulated phone's, the window's, or a common phone's when the density is unknown.
Vec2 measure_screen() {
    if (const auto simulated = motion_sensors().screen_size()) return *simulated;
    // For example, 2560 pixels at 500 dots per inch are 5.12 inches, or about 0.13 m. The check
    // keeps an unknown density of 0 out of the division.
    if (screen::dpi() > 0) return Vec2(screen::size()) / screen::dpi() * metres_per_inch;
    const OberlakeProfile::Screen preset = OberlakeProfile::Default().screen;
    return {preset.width, preset.height};
}

// Negating the off-centre term swaps the left and right extents and keeps the width. A field from
// -1 to 0.5 has the term -1/3; with +1/3 it runs from -0.5 to 1.
Mat4 mirrored(Mat4 projection) {
    projection[2][0] = -projection[2][0];
    return projection;
}

}  // namespace

Mat4 OberlakeVRDevice::MakeProjection(OberlakeProfile::TanAngles field, float near, float far) {
    // glm::frustum expects its edges on the near plane. The tangents can go in as they are because
    // ComputeEyesFromProfile passes a near_plane of 1.
    return glm::frustum(field.left, field.right, field.bottom, field.top, near, far);
}

void OberlakeVRDevice::ComputeEyesFromProfile(const OberlakeProfile& profile) {
    const OberlakeProfile::TanAngles no_lens = profile.GetLeftEyeNoLensTanAngles();
    leftEyeDistortedProjection = MakeProjection(profile.GetLeftEyeVisibleTanAngles(), near_plane, far_plane);
    leftEyeUndistortedProjection = MakeProjection(no_lens, near_plane, far_plane);
    rightEyeDistortedProjection = mirrored(leftEyeDistortedProjection);
    rightEyeUndistortedProjection = mirrored(leftEyeUndistortedProjection);

    Rect viewport = profile.GetLeftEyeVisibleScreenRect(no_lens);
    leftEyeDistortedViewport = leftEyeUndistortedViewport = viewport;
    // Reflects the rectangle about the middle of the screen: a left one from 0.05 to 0.45 gives a
    // right one from 0.55 to 0.95.
    viewport.x = 1 - viewport.max().x;
    rightEyeDistortedViewport = rightEyeUndistortedViewport = viewport;
}

const Mat4& OberlakeVRDevice::GetProjection(Oberlake::Eye eye, bool corrected) const {
    if (eye == Oberlake::Eye::Left) return corrected ? leftEyeUndistortedProjection : leftEyeDistortedProjection;
    return corrected ? rightEyeUndistortedProjection : rightEyeDistortedProjection;
}

// The matrices are computed only here, so a change made directly to `profile` does not reach
// device_instance.
void OberlakeDeviceInfo::use(const OberlakeProfile& chosen) {
    profile = chosen.Clone();
    device_instance.ComputeEyesFromProfile(profile);
}

void OberlakeDeviceInfo::apply_default() {
    using enum OberlakeProfile::DeviceTypes;
    log::debug("OberlakeDeviceInfo: apply_default");

    // Any text other than "May2015" selects the June 2014 viewer.
    const bool newer_viewer = PelloraBranding::get_text(branding_id::viewer_profile, true) == "May2015";
    OberlakeProfile chosen = OberlakeProfile::GetKnownProfile({}, newer_viewer ? OberlakeMay2015 : OberlakeJun2014);
    const auto phone = OberlakeProfile::find_screen(PelloraBranding::get_text(branding_id::screen_profile, true));
    // A named phone skips init_screen, so screen_size_string then keeps the text it had.
    chosen.screen = phone ? *phone : init_screen();
    use(chosen);
}

void OberlakeDeviceInfo::init() {
    log::debug("OberlakeDeviceInfo:  init() ");
    auto description = read_viewer_description();
    const auto viewer = description ? to_viewer(*description) : std::nullopt;
    found = viewer.has_value();
    log::debug("OberlakeDeviceInfo: ", found);
    if (!found) return apply_default();

    // These are filled only for a described viewer, and debug_print checks `found` before it
    // prints them. An absent key reads as empty text, so has_magnet is then false.
    vendor = (*description)["vendor"];
    model = (*description)["model"];
    has_magnet = (*description)["has_magnet"] == "true";
    use({init_screen(), *viewer});
}

OberlakeProfile::Screen OberlakeDeviceInfo::init_screen() {
    const Vec2 size = measure_screen();
    screen_size_string = concat("Screen ", std::lround(size.x * 1000), "mm x ", std::lround(size.y * 1000), "mm");
    return {size.x, size.y, size.y * border_per_height};
}

float OberlakeDeviceInfo::screen_density() {
    // With a simulated phone 0.11 m wide and a window of 1100 pixels this gives 254. When the size
    // was itself measured from screen::dpi(), the same density comes back.
    return static_cast<float>(screen::size().x) / measure_screen().x * metres_per_inch;
}

void OberlakeDeviceInfo::debug_print() const {
    log::info("debug_print");
    if (!found) return;

    const auto& [lenses, fov, distortion, inverse] = profile.device;
    for (const std::string& text : {vendor, model, concat(has_magnet)}) log::info(text);
    for (const float number : {lenses.screenDistance, lenses.separation, lenses.offset, fov.outer, fov.inner, fov.upper,
                               fov.lower, distortion.k1, distortion.k2}) {
        log::info(number);
    }
}

}  // namespace pellora
