/*
 * Renders small scenes into a view of 128 by 128 pixels and compares single pixels with the
 * expected colours. Most tests hang a picture of coloured quadrants on a quad that fills the view,
 * so that a flip, a mirroring or a wrong crop shows up as a wrong colour. Others count drawn
 * frames, decode good and damaged pictures, or cast rays at colliders. Scene changes show after an
 * engine step, so each comparison of the screen follows one.
 */
#include "engine/assets/painter.h"
#include "engine/host/host.h"
#include "engine/host/system_info.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

/// Red at the top left, green at the top right, blue below.
Bitmap quadrants(int side = 64) {
    Bitmap bitmap(Size(side), Color::blue);
    const float half = static_cast<float>(side) / 2;
    // Rectangles are x, y, width and height with y counted upwards: for a side of 64, red starts
    // at (0, 32) and is 32 wide and high.
    Painter(bitmap).rect({0, half, half, half}, Color::red).rect({half, half, half, half}, Color::green);
    return bitmap;
}

void expect_quadrants(const Bitmap& bitmap) {
    // Samples the middle of three quadrants, far from the borders where filtering blends colours.
    // A bitmap of 128 is read at (32, 96), (96, 96) and (32, 32). Working in quarters lets the
    // same check serve screens and textures of other sizes.
    const Size quarter = bitmap.size() / 4;
    EXPECT_THAT(bitmap.pixel(quarter.x, 3 * quarter.y), IsNear(Color::red));
    EXPECT_THAT(bitmap.pixel(3 * quarter.x, 3 * quarter.y), IsNear(Color::green));
    EXPECT_THAT(bitmap.pixel(quarter.x, quarter.y), IsNear(Color::blue));
}

class Rendering : public testing::Test {
protected:
    /// A quad that just fills the view.
    static Renderer& wall(float distance, std::shared_ptr<Material> material = nullptr) {
        SceneObject& object = SceneObject::create("wall");
        object.set_position({0, 0, distance});
        // The scale grows with the distance, so walls at 2 and at 9 look equally large and the
        // nearer one covers the farther.
        object.set_local_scale(distance * 1.2f);
        return object.add<Renderer>(Mesh::quad(), std::move(material));
    }

    // Has to stay before the camera, whose scene object is created once the engine exists.
    TestEngine engine{{128, 128}};
    Camera& camera = SceneObject::create("camera").add<Camera>();
};

TEST_F(Rendering, ATexturedMeshIsUprightUnmirroredAndFacesTheViewer) {
    Material& material = wall(5).material();
    material.main_texture = Texture::create(quadrants());
    // With back faces culled, a quad wound the wrong way would not be drawn at all.
    material.cull = Material::Cull::Back;
    engine.step();
    expect_quadrants(screen::capture());
    expect_quadrants(material.main_texture->read_pixels());
}

TEST_F(Rendering, AFinePatternSeenFromAfarIsItsMeanColour) {
    // Columns of one pixel, red and blue in turn, and an odd side, which halving leaves a column over.
    constexpr int side = 67;
    // Of the 67 columns 34 are red and 33 blue, so the mean is close to half of each. Reading
    // single texels would give pure red or pure blue instead.
    Bitmap stripes(Size(side), Color::red);
    Painter(stripes).shade([](Vec2 at) { return static_cast<int>(at.x) % 2 ? Color::blue : Color::red; });
    Renderer& far = wall(5);
    far.material().main_texture = Texture::create(stripes);
    // About eight pixels across on the screen.
    far.object().set_local_scale(0.4f);
    engine.step();
    EXPECT_THAT(engine.centre_pixel(), IsNear(Color{0.5f, 0, 0.5f}, 0.1f));
}

TEST_F(Rendering, LayersAndDepthDecideWhatIsSeenAndGlassDrawsFarToNear) {
    // The nearest glass is created first, so drawing in order of creation would put the blue over
    // it. Drawn far to near, half red over blue gives {0.5, 0, 0.5}, and the blue at full alpha
    // hides the green wall.
    Renderer& near = wall(2, Material::transparent());
    near.material().color = Color::red.with_alpha(0.5f);
    wall(3, Material::transparent()).material().color = Color::blue;
    wall(9).material().color = Color::green;
    near.object().layer = 20;
    engine.step();
    EXPECT_THAT(engine.centre_pixel(), IsNear(Color{0.5f, 0, 0.5f}));

    // Clears bit 20, the layer of the near wall, which leaves the blue one in front.
    camera.culling_mask = ~(1u << 20);
    engine.step();
    EXPECT_THAT(engine.centre_pixel(), IsNear(Color::blue));
}

TEST_F(Rendering, ACameraDrawsIntoATargetOrThroughAnEffectIntoItsViewport) {
    wall(5).material().main_texture = Texture::create(quadrants());
    camera.target = Texture::render_target({32, 32});
    engine.step();
    expect_quadrants(camera.target->read_pixels());
    // A camera with a target leaves the screen untouched.
    EXPECT_THAT(engine.centre_pixel(), IsNear(Color::black));

    camera.target = nullptr;
    // The upper right quarter of the screen, from pixel 64 on in both directions.
    camera.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    camera.post_effect = Material::create();
    camera.post_effect->color = {0.5f, 1, 1};
    engine.step();
    // (80, 112) is a quarter across the viewport and three quarters up, in the red quadrant. The
    // effect multiplies red 1 by 0.5.
    EXPECT_THAT(engine.pixel({80, 112}), IsNear(Color{0.5f, 0, 0}));
    EXPECT_THAT(engine.pixel({32, 112}), IsNear(Color::black));
    // There and back at a depth of 7 has to give the same pixel. The factor drops the depth, which
    // is not compared.
    EXPECT_THAT(camera.world_to_screen(camera.screen_ray({80, 112}).at(7)) * Vec3(1, 1, 0),
                IsNear(Vec3(80, 112, 0), 0.01f));
}

TEST_F(Rendering, AStillViewIsNotDrawnAgainButANewVideoFrameIs) {
    const auto texture = wall(5).material().main_texture = std::make_shared<Texture>();
    // Lets the first drawing of the scene finish before frames are counted.
    engine.step(2);
    const std::int64_t drawn = screen::frames_drawn();
    engine.step(5);
    EXPECT_EQ(screen::frames_drawn(), drawn);

    // Limited range, BT.709: red in the first row, which is the top one, and blue below.
    static const std::uint8_t y[] = {63, 63, 63, 63, 32, 32, 32, 32}, u[] = {102, 240}, v[] = {240, 118};
    // Four rows of two brightness values, with colour planes of half the size each way: their
    // first sample serves the upper two rows, the second the lower two.
    texture->set_video_frame({.size = {2, 4}, .planes = {y, u, v}, .strides = {2, 1, 1}});
    engine.step();
    EXPECT_EQ(screen::frames_drawn(), drawn + 1);
    EXPECT_THAT(engine.pixel({64, 122}), IsNear(Color::red));
    EXPECT_THAT(engine.pixel({64, 6}), IsNear(Color::blue));
}

TEST_F(Rendering, APanoramaAfterAnotherOfItsSizeShowsItsOwnPicture) {
    // Panoramas this large hand their storage on to the next of their size, made here or decoded.
    constexpr int panorama_side = 2048;
    // Takes the picture through PNG and back, running the engine until the texture is delivered,
    // so that it can be called just like Texture::create.
    const auto decoded = [&](const Bitmap& picture) {
        std::shared_ptr<Texture> texture;
        Texture::decode_async(picture.encode_png(), [&](auto result) { texture = *result; });
        EXPECT_TRUE(engine.run_until([&] { return texture != nullptr; }));
        return texture;
    };
    const std::function<std::shared_ptr<Texture>(const Bitmap&)> ways[] = {&Texture::create, decoded};
    const Bitmap second = quadrants(panorama_side);
    Material& material = wall(5).material();
    for (const auto& make : ways) {
        material.main_texture = make(Bitmap(Size(panorama_side), Color::red));
        engine.step();
        EXPECT_THAT(engine.centre_pixel(), IsNear(Color::red));
        // Drops the texture, so that its storage is free for the next one. A material without a
        // texture shows its plain white.
        material.main_texture = nullptr;
        engine.step(2);
        EXPECT_THAT(engine.centre_pixel(), IsNear(Color::white));

        material.main_texture = make(second);
        engine.step();
        expect_quadrants(screen::capture());
        const Bitmap stored = material.main_texture->read_pixels();
        // Points near opposite corners, blue and green in the new picture. Red there would be left
        // over from the first one.
        for (const Size& at : {Size(10, 10), Size(panorama_side - 10)})
            EXPECT_THAT(stored.pixel(at.x, at.y), IsNear(second.pixel(at.x, at.y)));
    }
}

TEST_F(Rendering, PicturesDecodeOffTheFrameAndBadOnesAreErrors) {
    const std::string png = quadrants().encode_png(), jpeg = quadrants().encode_jpeg();
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    const std::string gif("GIF89a\1\0\1\0\x80\0\0\xff\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);
    for (const std::string& bytes : {png, jpeg}) {
        std::shared_ptr<Texture> texture;
        Texture::decode_async(bytes, [&](auto result) { texture = *result; });
        ASSERT_TRUE(engine.run_until([&] { return texture != nullptr; }));
        expect_quadrants(texture->read_pixels());
    }
    // One red pixel in each.
    const std::string bmp(
        "BM:\0\0\0\0\0\0\0"
        "6\0\0\0(\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0\0\0\0\0\4\0\0\0"
        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\0",
        58);
    for (const std::string& bytes : {gif, bmp}) EXPECT_THAT(Bitmap::decode(bytes)->pixel(0, 0), IsNear(Color::red));

    // 48 bounds the side of the result. Repeated halving of 256 gives 64 and then 32, so the exact
    // size needs a further scaling step.
    const auto reduced = Bitmap::decode(quadrants(256).encode_jpeg(), 48);
    EXPECT_EQ(reduced->size(), Size(48, 48));
    expect_quadrants(*reduced);

    // The damaged pictures range from nothing at all to a JPEG that lacks just its last 8 bytes.
    // Even that one is refused rather than returned in part.
    for (const std::string& bad :
         {std::string(), std::string("<html>"), png.substr(0, 60), jpeg.substr(0, 100), jpeg.substr(0, jpeg.size() - 8),
          gif.substr(0, 12), std::string("BM"), bmp.substr(0, 30)}) {
        const auto result = Bitmap::decode(bad);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error(), "");
    }
}

TEST_F(Rendering, APictureBeyondTheTextureLimitIsScaledDownNotRefused) {
    // Asked of the running system, as the limit differs between graphics devices.
    const int limit = host::system_info().max_texture_size;
    Bitmap wide({2 * limit, 2}, Color::red);
    Painter(wide).rect({static_cast<float>(limit), 0, static_cast<float>(limit), 2}, Color::green);
    std::shared_ptr<Texture> decoded;
    Texture::decode_async(wide.encode_png(), [&](auto result) { decoded = *result; });
    ASSERT_TRUE(engine.run_until([&] { return decoded != nullptr; }));

    Material& material = wall(5).material();
    for (const auto& texture : {Texture::create(wide), decoded}) {
        material.main_texture = texture;
        engine.step();
        // The picture is red in its left half and green in its right. Cut off at the limit instead
        // of scaled, it would be red at both points.
        EXPECT_THAT(engine.pixel({32, 64}), IsNear(Color::red));
        EXPECT_THAT(engine.pixel({96, 64}), IsNear(Color::green));
    }
}

TEST_F(Rendering, RaysHitScaledCollidersNearestFirst) {
    const auto at = [](const char* name, float z) -> SceneObject& {
        SceneObject& object = SceneObject::create(name);
        object.set_position({0, 0, z});
        // Four times as deep as wide, so a unit shape reaches 2 units towards the ray's origin.
        object.set_local_scale({1, 1, 4});
        return object;
    };
    // Added out of order, so that sorted hits cannot come from the order of creation.
    at("sphere", 20).add<SphereCollider>();
    at("box", 10).add<BoxCollider>();
    at("mesh", 30).add<MeshCollider>().mesh = Mesh::cube();
    // This box encloses the origin of the ray, the next collider lies behind it, and the last is
    // scaled to nothing. None of them may count as a hit.
    at("around", 0).add<BoxCollider>();
    at("behind", -10).add<SphereCollider>();
    at("flat", 5).add<BoxCollider>().object().set_local_scale(0);

    const auto hits = physics::raycast_all(camera.viewport_ray({0.5f, 0.5f}));
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The front faces lie 2 before the centres at 10, 20 and 30, which makes 8, 18 and 28.
        EXPECT_NEAR(hits[i].distance, 8 + 10 * i, 1e-3);
        EXPECT_THAT(hits[i].point, IsNear(Vec3(0, 0, 8 + 10 * i)));
        EXPECT_THAT(hits[i].normal, IsNear(-axis::forward));
    }
    // A box of width 1 ends at x = 0.5. The sphere stays round and takes its radius from the
    // largest scale, 0.5 * 4 = 2, so the ray at 0.6 meets it.
    EXPECT_EQ(physics::raycast_all({{0.6f, 0, 0}}).size(), 1u) << "only the sphere is that wide";
}

}  // namespace
}  // namespace pellora
