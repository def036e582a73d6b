/*
 * Tests how a stereo layout is guessed, first from words in the path and then, with an empty path,
 * from the picture itself. The last test walks through the layouts and checks that name, icon and
 * screen objects can be found for them.
 */
#include "core/settings.h"
#include "engine/assets/painter.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "support/test_player.h"
#include "vr/vr_utils.h"

namespace pellora {
namespace {

using enum VRUtils::VRType;

TEST(Layouts, AreGuessedFromThePath) {
    TestEngine engine;
    EXPECT_EQ(VRUtils::classify(nullptr, "holiday.mp4"), Single) << "a provider without a keyword matched";

    Settings::get_instance().provider_keyword_180 = "domeshop";
    Settings::get_instance().provider_keyword_360 = "globeshop";
    // Case matters: "3D" gives a stereo layout and "3d" does not, "sbs" counts and "Sbs" does not.
    // A folder name counts like the file name, and a provider's keyword outweighs the number, as
    // in domeshop_360.mp4.
    const std::pair<const char*, VRUtils::VRType> cases[] = {
        {"trip_360_3D_SBS.mp4", TopBottomSpherial},
        {"beach_360.mp4", Spherical},
        {"3D/beach_360.mp4", TopBottomSpherial},
        {"talk_180_sbs.mp4", LeftRight180},
        {"talk_180_Sbs.mp4", Single180},
        {"film_3D.mp4", TopBottom},
        {"film_3D_SBS.mp4", LeftRight},
        {"film_3d.mp4", Single},
        {"domeshop_360.mp4", LeftRight180},
        {"domeshop_GearVR.mp4", TopBottom180},
        {"globeshop.mp4", TopBottomSpherial},
    };
    for (const auto& [path, layout] : cases) EXPECT_EQ(VRUtils::classify(nullptr, path), layout) << path;
}

TEST(Layouts, AreGuessedFromWhichHalvesLookAlike) {
    TestEngine engine;
    const auto guess = [](Size size, Rect white) {
        Bitmap bitmap(size, Color::black);
        Painter(bitmap).rect(white, Color::white);
        return VRUtils::classify(Texture::create(bitmap).get(), "");
    };
    // White over the full width but half the height makes the left and right halves equal and the
    // other two differ. When both pairs match or neither does, the answer is Single.
    EXPECT_EQ(guess({64, 64}, {0, 0, 64, 32}), LeftRight);
    EXPECT_EQ(guess({64, 64}, {0, 0, 32, 64}), TopBottom);
    EXPECT_EQ(guess({64, 64}, {0, 0, 32, 32}), Single);
    EXPECT_EQ(guess({64, 64}, {0, 0, 64, 64}), Single);
    EXPECT_EQ(guess({1, 1}, {}), Single);
}

TEST(Layouts, EachHasItsNameIconAndScreens) {
    TestPlayer player(TestProject(), {.launch = false});
    // Relies on the enum running from 0 without gaps up to fisheye_dual_180.
    for (int value = 0; value <= static_cast<int>(fisheye_dual_180); ++value) {
        const auto layout = static_cast<VRUtils::VRType>(value);
        SCOPED_TRACE(VRUtils::to_string(layout));
        EXPECT_EQ(VRUtils::get_vr_mode_from_string(VRUtils::to_string(layout)), layout);
        EXPECT_TRUE(resources::load<Texture>(VRUtils::get_vr_mode_icon_path(layout)));
        for (const auto eye : {VRUtils::VREye::Left, VRUtils::VREye::Right}) {
            EXPECT_EQ(VRUtils::load_screen_object(layout, eye) != nullptr, layout != LeftRightSpherial);
        }
    }
    EXPECT_FALSE(VRUtils::load_screen_object(static_cast<VRUtils::VRType>(17), VRUtils::VREye::Left));
}

}  // namespace

}  // namespace pellora
