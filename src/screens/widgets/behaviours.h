#pragma once

#include "core/prelude.h"

/// Small components that scenes and templates put on their objects.
namespace pellora {

/// Colours the image or text on its object from the core's theme tables.
class ApplyTheme final : public Component {
public:
    std::string key = "main";

    void apply();
    Color get_color() const;
    Color get_text_color() const;
    std::shared_ptr<Font> get_font() const;

protected:
    void start() override { apply(); }
};

/// Turns its object by `degree` about one of its own axes, every so many frames.
class LoadingIconSpin : public Component {
public:
    float degree;
    int counter = 0;

protected:
    LoadingIconSpin(float step, Vec3 axis, int frames) : degree(step), axis_(axis), frames_(frames) {}
    void update() override;

private:
    Vec3 axis_;
    int frames_;
};

struct LoadingIconRotation final : LoadingIconSpin {
    LoadingIconRotation() : LoadingIconSpin(-9, axis::forward, 1) {}
};

struct LoadingIconRotationSmooth final : LoadingIconSpin {
    LoadingIconRotationSmooth() : LoadingIconSpin(22.5f, axis::forward, 1) {}
};

struct LoadingIconRotationY final : LoadingIconSpin {
    LoadingIconRotationY() : LoadingIconSpin(-22.5f, axis::up, 5) {}
};

/// Keeps its rectangle over another one.
class FollowBoundingBox final : public Component {
public:
    Handle<RectTransform> target;

protected:
    void update() override;
};

/// Copies another object's local rotation, and whether its image shows.
class FollowParent final : public Component {
public:
    Handle<SceneObject> parent;
    Handle<RawImage> parent_raw_image, raw_image;

protected:
    void late_update() override;
};

/// Lets the pointer reach the world canvas on its object through the main camera.
class CanvasButtonBehaviour final : public Component {
protected:
    void start() override;
};

}  // namespace pellora
