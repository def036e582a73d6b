#pragma once

#include <list>
#include <memory>

#include "engine/base/object.h"
#include "engine/scene/routine.h"

namespace engine {

class Camera;
class SceneObject;

/// Behaviour or data on a scene object, which owns it. Made by `SceneObject::add`.
class Component : public Object {
public:
    Component() = default;
    /// Copies only whether it is enabled.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    /// Not yet there in the constructor: set up in `awake`.
    SceneObject& object() const { return *object_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool is_live() const;

    /// Takes this component off its object at the end of the frame. It gets no more frame callbacks.
    void remove();
    bool is_removed() const { return removed_; }

    /// Runs `routine` up to its first wait. It rests while the object is inactive and ends with the component.
    void start_routine(Routine routine);

protected:
    /// Once, as soon as the object is active; in a scene or template, when all of it has been built.
    virtual void awake() {}
    /// Once, before the first `update`.
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    /// Before the camera on this object draws its frame; switching the camera off skips that.
    virtual void pre_cull() {}
    /// Before any camera draws the renderer on this object.
    virtual void will_render(Camera& camera) {}
    /// After the cameras and canvases: the place for `gui::` and `graphics::` calls.
    virtual void draw_gui() {}
    /// Whenever `is_live` changes, from `awake` on.
    virtual void live_changed(bool live) {}
    virtual void application_paused(bool paused) {}
    virtual void application_focused(bool focused) {}
    virtual void application_quitting() {}
    /// Before it is destroyed, if it ever awoke. Whatever is destroyed along with it is still there.
    virtual void dispose() {}

    /// What `SceneObject::clone` puts on the copy; null leaves this component out. See `Cloneable`.
    virtual std::unique_ptr<Component> copy() const { return nullptr; }

private:
    friend class SceneObject;
    friend class World;

    void refresh_live();
    void resume_routines(Routine::Stage stage);

    SceneObject* object_ = nullptr;
    std::list<Routine> routines_;
    bool enabled_ = true, awoken_ = false, started_ = false, was_live_ = false, removed_ = false, disposed_ = false;
};

/// Base for a component that `SceneObject::clone` copies, by its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
protected:
    std::unique_ptr<Component> copy() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
