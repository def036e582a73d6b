#pragma once

#include "core/prelude.h"

// Looking around with a finger or the left mouse button. A drag that begins on a screen canvas is left to it.

namespace pellora {

/// Follows one finger, or the mouse while its left button is held.
class TouchDrag {
public:
    /// Call once in a frame. The pixels moved since the last; none in the frames in which a drag begins and ends.
    std::optional<Vec2> follow();
    bool in_progress() const { return oldTouchPosition_.has_value(); }
    void cancel() { oldTouchPosition_.reset(); }

    /// Of the first finger, else of the mouse.
    static Vec2 position();

private:
    std::optional<Vec2> oldTouchPosition_;
};

/// Turns its object by dragging, and lets it coast after a flick.
class OberlakeTouchRoot : public Component {
public:
    float amplify = 5;
    /// The yaw and pitch so far, in degrees.
    float diff_x = 0, diff_y = 0;
    /// The pixels of the drag's last frame; zero once the object has come to rest.
    Vec2 last_diff;
    float dump = 0.95f;

    /// Forgets the drag, its angles and what is left of a flick, so that a new scene starts still.
    void reset();
    /// Turns as a drag of that many pixels does.
    virtual void apply_rotation(Vec2 pixels) = 0;

protected:
    void late_update() override { lookat_by_touch(); }
    void lookat_by_touch();

private:
    void apply_acceleration();

    TouchDrag drag_;
    int last_touched_time_ = 0;
};

/// For the root of a scene: in yaw and pitch. Off on the standalone headsets unless the project asks for it.
class OberlakeTouchLookRoot final : public OberlakeTouchRoot {
public:
    /// Keeps it on there too.
    bool use_for_3d_model = false;
    /// When set, this is turned the other way instead, and the scene stays level.
    Handle<SceneObject> viewer;

    void apply_rotation(Vec2 pixels) override;

protected:
    void start() override;
    void late_update() override;
};

/// In yaw only.
class OberlakeTouchRotateRoot final : public OberlakeTouchRoot {
public:
    void apply_rotation(Vec2 pixels) override;
};

/// For a head: turns it directly, without coasting, while the gyroscope is off.
class OberlakeTouchLook final : public Component {
public:
    float amplify = 5;

protected:
    void late_update() override;

private:
    TouchDrag drag_;
};

/// Lets two fingers, or the wheel, change the field of view of the camera on its object.
class OberlakeTouchPinch final : public Component {
public:
    /// Degrees per pixel.
    float perspectiveZoomSpeed = 0.25f;
    /// Scaled along, so that they keep their size on the screen.
    Handle<SceneObject> focus1, focus2;

    static float focus_scale(float field_of_view) { return field_of_view / 60 * 0.8f; }

protected:
    void start() override;
    void update() override;
};

/// Adds up the drags on a standalone headset's touchpad, to be read in a debugger.
class OberlakeTouchDebug final : public Component {
public:
    static inline Handle<OberlakeTouchDebug> instance;

    float amplify = 0.1f;
    float diff_x = 3.3f, diff_y = 0;
    Vec2 last_diff;

protected:
    void start() override;
    void late_update() override;

private:
    TouchDrag drag_;
};

}  // namespace pellora
