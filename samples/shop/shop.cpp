#include "samples/samples.h"
#include "samples/shop/stall.h"

namespace pellora::samples {

PackageBuilder make_shop() {
    PackageBuilder project("Market stalls", "shop", "shop", "com.example.shop");
    project.settings = "# Its hands are what the games are played with.\nplatform = \"quest-android\"\n";
    project.model("shelf", ".glb", shelf_stall().to_glb()).model("grill", ".glb", grill_stall().to_glb());
    project.model_scene("shelf", {{"label", "The shelf"}, {"gamification", "layout"}});
    project.model_scene("grill", {{"label", "The grill"}, {"gamification", "layout"}});
    project.link("to_grill", "shelf", "grill", {85, 42}, {{"label", "To the grill"}});
    project.link("to_shelf", "grill", "shelf", {65, 42}, {{"label", "To the shelf"}});
    return project;
}

}  // namespace pellora::samples
