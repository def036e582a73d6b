#pragma once

#include "core/prelude.h"

namespace pellora {

/// The optics of a phone in a viewer. Lengths are metres; directions are tangents of the angle off the lens's axis.
struct OberlakeProfile {
    /// In landscape; `border` is the bezel below it.
    struct Screen {
        float width = 0, height = 0, border = 0;
    };
    struct Lenses {
        static constexpr int AlignTop = -1, AlignCenter = 0, AlignBottom = 1;

        float separation = 0;
        /// From the bottom of the tray to the lenses' centres.
        float offset = 0;
        float screenDistance = 0;
        int alignment = AlignBottom;
    };
    /// Degrees from the axis.
    struct MaxFOV {
        float outer = 0, inner = 0, upper = 0, lower = 0;
    };
    struct Distortion {
        float k1 = 0, k2 = 0;

        float distort(float r) const { return r * (1 + (k1 + k2 * r * r) * r * r); }
    };
    struct Device {
        Lenses lenses;
        MaxFOV maxFOV;
        Distortion distortion, inverse;
    };
    struct TanAngles {
        float left, top, right, bottom;
    };

    enum class ScreenSizes { Nexus5, Nexus6, GalaxyS6, GalaxyNote4, LGG3, iPhone4, iPhone5, iPhone6, iPhone6p };
    enum class DeviceTypes { OberlakeJun2014, OberlakeMay2015, GoggleTechC1Glass };

    Screen screen;
    Device device;

    static OberlakeProfile GetKnownProfile(ScreenSizes screen, DeviceTypes device);
    static OberlakeProfile Default() { return GetKnownProfile(ScreenSizes::Nexus5, DeviceTypes::OberlakeJun2014); }
    /// By the name of its enumerator.
    static std::optional<Screen> find_screen(std::string_view name);

    /// The distortion that best undoes `distortion` up to `max_radius`.
    static Distortion ApproximateInverse(Distortion distortion, float max_radius = 1, int samples = 10);
    /// A matrix as its rows.
    using Matrix = std::vector<std::vector<double>>;
    /// The two coefficients k for which `a` k comes nearest to `y`. None, with the error logged, unless `a` has two
    /// columns and a row for each value of `y`.
    static std::optional<glm::dvec2> solveLeastSquares(const Matrix& a, const std::vector<double>& y);

    /// The same screen and viewer, to be changed without changing this one.
    OberlakeProfile Clone() const { return *this; }

    /// Of the lenses above the middle of the screen.
    float VerticalLensOffset() const;
    /// What the left eye sees through its lens.
    TanAngles GetLeftEyeVisibleTanAngles() const;
    /// The same field before the lens has magnified it.
    TanAngles GetLeftEyeNoLensTanAngles() const;
    /// In fractions of the screen.
    Rect GetLeftEyeVisibleScreenRect(TanAngles no_lens) const;
};

}  // namespace pellora
