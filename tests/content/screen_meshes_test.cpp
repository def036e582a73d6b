#include "content/projection/screen_meshes.h"

#include "core/utils/oberlake_utils.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

/// The texture coordinate that a screen shows in a direction.
std::optional<Vec2> shown_at(const char* screen, Vec3 direction) {
    SceneObject& object = *instantiate(concat("Models/screens/", screen));
    const auto hit = object.add<MeshCollider>().raycast({{}, direction});
    return hit ? std::optional(hit->uv) : std::nullopt;
}

/// As the viewer of a scene turns: to the right, and up.
Vec3 looking(float yaw, float pitch) {
    return euler(-pitch, yaw - 90, 0) * axis::forward;
}

TEST(ScreenMeshes, AMarkerSitsOnItsPixelOfThePanorama) {
    const TestEngine engine({64, 64});
    for (const Vec2& at : {Vec2(0.5f, 0.5f), Vec2(0.13f, 0.31f), Vec2(0.997f, 0.77f), Vec2(0.71f, 0.04f)}) {
        const Vec2 uv = shown_at("sphere", OberlakeUtils::uv_to_spherical(500, at.x, at.y)).value();
        EXPECT_NEAR(uv.x, at.x, 1e-3);
        EXPECT_NEAR(1 - uv.y, at.y, 2e-4);
    }
}

TEST(ScreenMeshes, EveryLayoutIsUprightAndUnmirroredWithItsMiddleAhead) {
    const TestEngine engine({64, 64});
    const std::pair<const char*, Vec2> middles[] = {
        {"screen_single", {0.5f, 0.5f}},        {"screen_right", {0.75f, 0.5f}},
        {"screen_top", {0.5f, 0.75f}},          {"sphere_top", {0.5f, 0.75f}},
        {"sphere_bottom", {0.5f, 0.25f}},       {"half_sphere", {0.5f, 0.5f}},
        {"half_sphere_left", {0.25f, 0.5f}},    {"half_sphere_bottom", {0.5f, 0.25f}},
        {"spherical_box", {0.5f, 0.25f}},       {"spherical_pyramid", {0.5f, 0.5f}},
        {"cubic_3d_sbs_right", {0.75f, 0.25f}}, {"cubic_3d_stack_left", {0.5f, 0.625f}},
        {"fisheye_dual", {0.75f, 0.5f}},        {"fisheye_dual_180_left", {0.25f, 0.5f}},
    };
    for (const auto& [screen, middle] : middles) {
        SCOPED_TRACE(screen);
        EXPECT_NEAR(glm::distance(shown_at(screen, looking(0, 0)).value(), middle), 0, 1e-3);
        const Vec2 up_right = shown_at(screen, looking(10, 10)).value() - middle;
        EXPECT_TRUE(up_right.x > 0.005f && up_right.y > 0.005f);
    }
    for (const char* screen : {"spherical_box", "spherical_pyramid", "fisheye_dual"}) {
        for (const Vec3& direction : {looking(170, 5), looking(-90, 0), looking(40, 89), looking(0, -90)}) {
            EXPECT_TRUE(shown_at(screen, direction)) << screen << " has a hole";
        }
    }
}

}  // namespace
}  // namespace pellora
