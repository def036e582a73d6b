#pragma once

#include "core/prelude.h"

// The components that show how full a focus button is. They sit on its receiver and answer its messages.
// One that "faces the camera" points its +z at it.

namespace pellora {

class FocusData;

/// Faces the camera and turns about z as it fills. Its first child holds the renderer.
class FocusButtonCircleBehaviour final : public Component {
public:
    float ratio = 360;
    bool update_look_at = false;

    void OnFocus(FocusData& focus);

protected:
    void start() override;
    void update() override;

private:
    void show_child(bool shown);

    Handle<SceneObject> child_;
};

/// A ring on a canvas. It shows only while focused, unless it began enabled and the project shows rings by default,
/// and not at all when the project has one ring in the middle of the view.
class FocusButtonRing : public Component {
protected:
    void start() override;
    void update() override;
    void show_if_active(const FocusData& focus);

private:
    Handle<Graphic> image_;
    bool shown_at_rest_ = false;
};

/// Fills the `Image` on its object.
class FocusButtonCircleFillBehaviour final : public FocusButtonRing {
public:
    void OnFocus(FocusData& focus);
    void OnPressed();
};

/// Turns the `RawImage` on its object.
class FocusButtonCircleRawImageBehaviour final : public FocusButtonRing {
public:
    float ratio = -360;
    Handle<SceneObject> other_receiver;

    void OnFocus(FocusData& focus);
};

/// Turns about y.
class FocusButtonRotationBehaviour final : public Component {
public:
    float ratio = -360;
    Handle<SceneObject> other_receiver;

    void OnFocus(FocusData& focus);
};

/// The one ring in the middle of the view: fills the `Image` on its object as far as the fullest button is.
class FocusButtonLoadingBehaviour final : public Component {
public:
    void OnFocus(float filling);

protected:
    void start() override;
};

/// Faces the camera.
class FocusButtonDefaultBehaviour : public Component {
protected:
    void start() override;
};

/// Faces the camera, closes in as it fills, and is gone once pressed.
class FocusButtonScaleBehaviour final : public FocusButtonDefaultBehaviour {
public:
    void OnFocus(FocusData& focus);
    void OnPressed() { object().destroy(); }
};

}  // namespace pellora
