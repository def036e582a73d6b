/*
 * Queues voice clips in the shared GuideManager and steps it frame by frame, checking that a path
 * with no clip is passed over and that each real clip holds back the next for its full second.
 */
#include "interactive/guide_manager.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

TEST(VoiceGuides, AreTakenInTurnEachForTheLengthOfItsClip) {
    TestEngine engine;
    // 8000 samples on one channel at 8000 a second last exactly one second.
    resources::define<AudioClip>("Voices/one second",
                                 [] { return AudioClip::create(std::vector<float>(8000), 1, 8000); });
    GuideManager& guides = GuideManager::get_instance();
    const auto run_frames = [&](int frames) {
        while (frames--) engine.step(), guides.update();
    };
    for (const char* path : {"Voices/missing", "Voices/one second", "Voices/one second"}) guides.add_audio(path);

    run_frames(1);
    EXPECT_FALSE(guides.guiding);
    run_frames(51);
    EXPECT_TRUE(guides.guiding);
    EXPECT_EQ(guides.guides.size(), 1u);
    run_frames(2);
    EXPECT_TRUE(guides.guiding);
    EXPECT_TRUE(guides.guides.empty());
}

}  // namespace
}  // namespace pellora
