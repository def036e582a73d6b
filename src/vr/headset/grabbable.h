#pragma once

#include "core/prelude.h"
#include "vr/headset/headset_runtime.h"

namespace pellora {

/// Lets a hand pick its object up. A held body is kinematic; let go, it is what it was before.
class Grabbable final : public Component {
public:
    Grabbable() = default;
    explicit Grabbable(Collider& grab_point);

    /// Where it can be taken. A hand lets go when there are none left.
    std::vector<Handle<Collider>> grab_points;

    bool is_grabbed() const { return grabbed_; }
    void grab();
    /// A body flies on at `velocity`.
    void release(Vec3 velocity = {});

protected:
    void dispose() override { release(); }

private:
    bool grabbed_ = false, was_kinematic_ = false;
};

/// A hand: it takes the nearest `Grabbable` when it closes, and carries it until it opens.
class Grabber final : public Component {
public:
    explicit Grabber(HeadsetRuntime::Hand hand) : hand_(hand) {}

protected:
    void update() override;
    void live_changed(bool live) override;

private:
    void take();
    void carry();
    void let_go();

    HeadsetRuntime::Hand hand_;
    bool gripping_ = false;
    Handle<Grabbable> held_;
    /// Of what it holds, in the hand's axes.
    Vec3 offset_;
    Quat turn_;
    Vec3 velocity_;
};

}  // namespace pellora
