#pragma once

#include "core/prelude.h"
#include "engine/scene/scenes.h"

namespace pellora {

/// Raises a graphic's alpha from 0 to 1, then removes itself.
class FaderSimple final : public Component {
public:
    Handle<Graphic> target;
    /// In seconds.
    float duration = 1;
    /// The part of `duration` that has passed.
    float weight = 0;
    int start_time = -1;

protected:
    void start() override;
    void update() override;
};

namespace uGUIExtension {

/// Make the image transparent first.
void FadeIn(RawImage& image, float duration);
/// Hides `object` and puts a spinner in its place.
void HideWithLoading(SceneObject& object);
void SetActiveWithFade(SceneObject& object, float duration);

/// Switches `object` on or off, if there is one.
inline void show(SceneObject* object, bool shown) {
    if (object) object->set_active(shown);
}
/// Sets every text on and below `object`.
void set_texts(SceneObject& object, const std::string& text);

/// The `T` on the scene's active object of that name; null when either is missing.
template <class T>
T* find(std::string_view name) {
    SceneObject* found = scenes::find(name);
    return found ? found->get<T>() : nullptr;
}

}  // namespace uGUIExtension
}  // namespace pellora
