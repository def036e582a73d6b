/*
 * Flicks the view with a mouse drag, changes scene while it still coasts, and checks that the new
 * scene starts at zero yaw and stays there.
 */
#include "engine/input/input.h"
#include "model/data_manager.h"
#include "player/cinema/cinema.h"
#include "player/scene/media.h"
#include "support/test_player.h"

namespace pellora {
namespace {

// Folds the angle into -180 to 180, so 350 reads as -10.
float yaw() {
    return std::remainder(euler_angles(pellora_cinema::active->root_touch_object->rotation()).y, 360.0f);
}

TEST(TouchLook, AFlickStopsWithTheSceneThatItTurned) {
    TestPlayer player(TestProject().scene("Hall", Color::red).scene("Garden", Color::green));
    player.settle();
    player.move_mouse({100, 180});
    input::inject(input::ButtonEvent{MouseButton::Left, true});
    player.step();
    for (float x = 120; x <= 300; x += 20) player.move_mouse({x, 180});
    input::inject(input::ButtonEvent{MouseButton::Left, false});
    player.step();
    const float released = yaw();
    player.run_for(50ms);
    ASSERT_GT(yaw(), released) << "the flick coasts";

    DataManager::get_instance().medias[1]->navigate();
    player.settle();
    ASSERT_EQ(player.scene_label(), "Garden");
    EXPECT_EQ(yaw(), 0);
    // Rotation speed left over from the flick would show up within this second.
    player.run_for(1s);
    EXPECT_EQ(yaw(), 0);
}

}  // namespace
}  // namespace pellora
