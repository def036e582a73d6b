#include "samples/samples.h"
#include "samples/shop/stall.h"

namespace pellora::samples {

PackageBuilder make_shop() {
    PackageBuilder project("Market stalls", "shop", "shop", "com.example.shop");
    project.settings = "# Its hands are what the games are played with.\nplatform = \"quest-android\"\n";
    project.model("shelf", ".glb", shelf_stall().to_glb()).model("grill", ".glb", grill_stall().to_glb());
    project.model_scene("shelf", {{"label", "The shelf"}, {"gamification", "layout"}});
    project.model_scene("grill", {{"label", "The grill"}, {"gamification", "layout"}});
    // Each between two of the square's trees, which stand nearer and would hide it.
    project.link("to_grill", "shelf", "grill", {91, 42}, {{"label", "To the grill"}});
    project.link("to_shelf", "grill", "shelf", {66, 42}, {{"label", "To the shelf"}});
    return project;
}

}  // namespace pellora::samples
