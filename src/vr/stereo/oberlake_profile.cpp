/*
 * Works out how much of the screen the left eye can use and what it sees there. A field of view is
 * a rectangle of tangents, with left and bottom negative; the lens's limits and the screen's edges
 * each give one, and their overlap counts once both are on the same side of the lens. `distortion`
 * takes a field from the screen to the eye and `inverse` takes it back. `GetKnownProfile` fits
 * `inverse`, so whoever changes `distortion` afterwards must fit it again.
 */
#include "vr/stereo/oberlake_profile.h"

namespace pellora {
namespace {

using TanAngles = OberlakeProfile::TanAngles;

struct KnownScreen {
    std::string_view name;
    OberlakeProfile::Screen screen;
};

/// In the order of `ScreenSizes`.
constexpr KnownScreen known_screens[] = {
    {"Nexus5", {0.110f, 0.062f, 0.004f}},     {"Nexus6", {0.133f, 0.074f, 0.004f}},
    {"GalaxyS6", {0.114f, 0.0635f, 0.0035f}}, {"GalaxyNote4", {0.125f, 0.0705f, 0.0045f}},
    {"LGG3", {0.121f, 0.068f, 0.003f}},       {"iPhone4", {0.075f, 0.050f, 0.0045f}},
    {"iPhone5", {0.089f, 0.050f, 0.0045f}},   {"iPhone6", {0.104f, 0.058f, 0.005f}},
    {"iPhone6p", {0.112f, 0.068f, 0.005f}},
};

/// In the order of `DeviceTypes`, without their inverse distortions.
constexpr OberlakeProfile::Device known_viewers[] = {
    {{0.060f, 0.035f, 0.042f}, {40, 40, 40, 40}, {0.441f, 0.156f}},
    {{0.062f, 0.035f, 0.037f}, {50, 50, 50, 50}, {0.26f, 0.27f}},
    {{0.065f, 0.036f, 0.058f}, {50, 50, 50, 50}, {0.3f, 0}},
};

template <class Entry, std::size_t count>
const Entry& entry_or_first(const Entry (&table)[count], auto key) {
    // A negative key wraps to a huge index, so it too falls back to the first entry.
    const auto index = static_cast<std::size_t>(key);
    return table[index < count ? index : 0];
}

TanAngles lens_limits(const OberlakeProfile::MaxFOV& fov) {
    const auto tangent = [](float degrees) { return std::tan(glm::radians(degrees)); };
    // Outer and lower are negated because they lie left of and below the axis: 40 degrees all
    // round gives -0.839 and 0.839.
    return {tangent(-fov.outer), tangent(fov.upper), tangent(fov.inner), tangent(-fov.lower)};
}

/// The left half of the screen as the left lens sees it.
TanAngles screen_edges(const OberlakeProfile& profile) {
    // Half the size of the left half of the screen, hence a quarter of the width. For the default
    // profile `half.x` is 0.0275 and `centre.x` 0.0025, so the edges lie at -0.025 / 0.042 =
    // -0.595 and 0.030 / 0.042 = 0.714. The right edge is the middle of the screen, half the lens
    // separation from the axis.
    const Vec2 half{profile.screen.width / 4, profile.screen.height / 2};
    const Vec2 centre{profile.device.lenses.separation / 2 - half.x, -profile.VerticalLensOffset()};
    const Vec2 min = (centre - half) / profile.device.lenses.screenDistance;
    const Vec2 max = (centre + half) / profile.device.lenses.screenDistance;
    return {min.x, max.y, max.x, min.y};
}

TanAngles through(OberlakeProfile::Distortion lens, TanAngles field) {
    // `distort` is odd in r, so negative edges keep their sign.
    return {lens.distort(field.left), lens.distort(field.top), lens.distort(field.right), lens.distort(field.bottom)};
}

TanAngles overlap(TanAngles a, TanAngles b) {
    // Takes the edge nearer the axis on each side: the larger of the negative ones, the smaller of
    // the positive ones.
    return {std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

OberlakeProfile OberlakeProfile::GetKnownProfile(ScreenSizes screen, DeviceTypes device) {
    OberlakeProfile profile{entry_or_first(known_screens, screen).screen, entry_or_first(known_viewers, device)};
    // The table leaves `inverse` at zero, which would mean no distortion at all.
    profile.device.inverse = ApproximateInverse(profile.device.distortion);
    return profile;
}

std::optional<OberlakeProfile::Screen> OberlakeProfile::find_screen(std::string_view name) {
    const auto* found = std::ranges::find(known_screens, name, &KnownScreen::name);
    return found == std::end(known_screens) ? std::nullopt : std::optional(found->screen);
}

// Fits r - d = k1 d^3 + k2 d^5, where d is the distorted r.
OberlakeProfile::Distortion OberlakeProfile::ApproximateInverse(Distortion distortion, float max_radius, int samples) {
    Matrix a;
    std::vector<double> y;
    // Starts at 1 because radius 0 would add a row of zeros, which tells the fit nothing. Two
    // unknowns need at least two samples, or the normal matrix has no inverse.
    for (int i = 1; i <= samples; ++i) {
        const float radius = static_cast<float>(i) * max_radius / static_cast<float>(samples);
        const double distorted = distortion.distort(radius);
        a.push_back({std::pow(distorted, 3), std::pow(distorted, 5)});
        y.push_back(radius - distorted);
    }
    const Vec2 coefficients = solveLeastSquares(a, y).value_or(glm::dvec2());
    return {coefficients.x, coefficients.y};
}

// Through the normal equations: k = (A^T A)^-1 A^T y.
std::optional<glm::dvec2> OberlakeProfile::solveLeastSquares(const Matrix& a, const std::vector<double>& y) {
    if (a.size() != y.size()) {
        log::error("Matrix / vector dimension mismatch");
        return std::nullopt;
    }
    if (std::ranges::any_of(a, [](const std::vector<double>& row) { return row.size() != 2; })) {
        log::error("Only 2 coefficients supported.");
        return std::nullopt;
    }
    glm::dmat2 normal(0);
    glm::dvec2 moments(0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const glm::dvec2 row{a[i][0], a[i][1]};
        // Sums A^T A and A^T y row by row, so no transpose is needed.
        normal += glm::outerProduct(row, row);
        moments += row * y[i];
    }
    return glm::inverse(normal) * moments;
}

float OberlakeProfile::VerticalLensOffset() const {
    // `alignment` is the sign: -1 measures from the top, 0 gives no offset and 1 measures from the
    // bottom. A GalaxyNote4 in the first viewer gives 0.035 - 0.0045 - 0.03525 = -0.00475, so the
    // lenses sit 4.75 mm below the middle.
    return (device.lenses.offset - screen.border - screen.height / 2) * static_cast<float>(device.lenses.alignment);
}

TanAngles OberlakeProfile::GetLeftEyeVisibleTanAngles() const {
    // The lens's limits are already angles at the eye, so only the screen's edges go through the
    // distortion.
    return overlap(lens_limits(device.maxFOV), through(device.distortion, screen_edges(*this)));
}

TanAngles OberlakeProfile::GetLeftEyeNoLensTanAngles() const {
    return overlap(through(device.inverse, lens_limits(device.maxFOV)), screen_edges(*this));
}

Rect OberlakeProfile::GetLeftEyeVisibleScreenRect(TanAngles no_lens) const {
    // The left lens's axis, measured from the screen's lower left corner. With the default profile
    // it is 0.025 from the left, so the edges -0.595 and 0.714 land at 0 and 0.5 of the width.
    const Vec2 eye{(screen.width - device.lenses.separation) / 2, VerticalLensOffset() + screen.height / 2};
    const auto on_screen = [&](Vec2 tangents) {
        return (tangents * device.lenses.screenDistance + eye) / Vec2(screen.width, screen.height);
    };
    return Rect::between(on_screen({no_lens.left, no_lens.bottom}), on_screen({no_lens.right, no_lens.top}));
}

}  // namespace pellora
