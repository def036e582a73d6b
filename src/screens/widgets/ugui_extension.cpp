#include "screens/widgets/ugui_extension.h"

#include "core/utils/time_utils.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"

namespace pellora {

void FaderSimple::start() {
    start_time = TimeUtils::now_in_milliseconds();
}

void FaderSimple::update() {
    weight = TimeUtils::elapsed_in_milliseconds(start_time) / 1000.0f / std::max(duration, 1e-6f);
    if (target) target->color.a = clamp01(weight);
    if (weight > 1) remove();
}

void uGUIExtension::FadeIn(RawImage& image, float duration) {
    auto& fader = image.object().add<FaderSimple>();
    fader.target = &image;
    fader.duration = duration;
}

void uGUIExtension::HideWithLoading(SceneObject& object) {
    if (SceneObject* spinner = instantiate("Prefabs/loading", object.parent())) {
        spinner->set_local_position(object.local_position());
        spinner->set_local_rotation(object.local_rotation());
        spinner->set_local_scale(0.5f);
    }
    object.set_active(false);
}

void uGUIExtension::SetActiveWithFade(SceneObject& object, float) {
    object.set_active(true);
}

void uGUIExtension::set_texts(SceneObject& object, const std::string& text) {
    for (Text* label : object.get_all_in_children<Text>(Include::Inactive)) label->text = text;
}

}  // namespace pellora
