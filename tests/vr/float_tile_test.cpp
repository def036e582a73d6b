/*
 * Checks how a tile answers a pointer over it, with its turn, its lift towards the viewer and its
 * growth, and how these go back once it can no longer be used. A camera and a world canvas are set
 * up first, then the pointer event is called directly on the tile, and simulated time runs until
 * the easing has settled.
 */
#include "vr/float_tile.h"
#include "content/kit/kit.h"
#include "engine/render/camera.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

/// A tile of 1 m by 0.5 m on a menu 3 m from the eye, at `degrees` to the right of straight ahead.
PelloraFloatTile& tile_at(float degrees) {
    SceneObject::create("Eye").add<Camera>().is_main = true;
    SceneObject& canvas = kit::canvas(SceneObject::create("Menu"), Canvas::Mode::World).object();
    canvas.set_position(euler(0, degrees, 0) * Vec3(0, 0, 3));
    canvas.set_local_scale(0.005f);
    return kit::group(canvas, "Tile", kit::at({}, {200, 100})).add<PelloraFloatTile>();
}

Vec3 turn_of(const SceneObject& object) {
    const Vec3 angles = euler_angles(object.local_rotation());
    // Brings the angles into -180 to 180, so that a turn of 350 compares as -10.
    return {std::remainder(angles.x, 360.0f), std::remainder(angles.y, 360.0f), std::remainder(angles.z, 360.0f)};
}

TEST(FloatTile, TurnsTowardsTheCameraWithinItsLimitAndTiltsAfterThePointer) {
    struct Case {
        float degrees;
        /// Of the tile's size, from its middle.
        Vec2 pointer;
        Vec3 turn;
    };
    // A tile at 30 degrees exceeds the limit and turns by 15; one at -10 lies within it and turns
    // the whole way.
    for (const auto& [degrees, pointer, turn] : {Case{0, {}, {}},
                                                 {30, {}, {0, 15, 0}},
                                                 {-10, {}, {0, -10, 0}},
                                                 {0, {0.5f, 0}, {0, 3, 0}},
                                                 {0, {0, 0.5f}, {-3, 0, 0}}}) {
        TestEngine engine;
        PelloraFloatTile& tile = tile_at(degrees);
        engine.step();
        // Half a tile to the right is 0.5 * 200 = 100 canvas units, the right edge.
        const Vec3 hit = tile.object().to_world(Vec3(pointer * Vec2(200, 100), 0));
        tile.OnPointerEnter({.point = hit});
        engine.run_for(2s);
        EXPECT_THAT(turn_of(tile.object()), IsNear(turn, 0.05f)) << degrees << " " << pointer.x << " " << pointer.y;
        EXPECT_NEAR(tile.object().local_position().z * 0.005f, -0.225f, 1e-4f) << "not lifted by 22.5 cm";
        EXPECT_THAT(tile.object().local_scale(), IsNear(Vec3(1.2f)));
    }
}

TEST(FloatTile, RestsWhileItCannotBeUsedThoughItIsStillHovered) {
    TestEngine engine;
    PelloraFloatTile& tile = tile_at(30);
    engine.step();
    tile.OnPointerEnter({.point = tile.object().position()});
    engine.step();
    // A frame lasts 1/50 s, so the growth so far is 0.2 * 8 / 50 = 0.032.
    EXPECT_NEAR(tile.object().local_scale().x, 1 + 0.2f * 8 / 50, 1e-4f) << "eases by the frame time times 8";

    // No exit event is sent, so the hover flag stays set while the pose returns to rest.
    tile.set_IsInteractable(false);
    engine.run_for(2s);
    EXPECT_TRUE(tile.isHovering);
    EXPECT_THAT(turn_of(tile.object()), IsNear(Vec3(), 0.05f));
    EXPECT_THAT(tile.object().local_position(), IsNear(Vec3()));
    EXPECT_THAT(tile.object().local_scale(), IsNear(Vec3(1)));
}

}  // namespace

}  // namespace pellora
