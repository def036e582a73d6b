#pragma once

#include "core/prelude.h"

// What the configurator adds to the tagged nodes. Each treats its object and all below it when it starts.
namespace pellora {

class FaceScoringManager;

/// Unlit and opaque.
class ApplyBackground final : public Component {
public:
    void apply_logo(SceneObject& root);

protected:
    void start() override { apply_logo(object()); }
};

/// Unlit and see-through.
class ApplyLogo final : public Component {
public:
    void apply_logo(SceneObject& root);

protected:
    void start() override { apply_logo(object()); }
};

/// Customers, drawn like logos.
class ApplyCharacter final : public Component {
public:
    void apply_character(SceneObject& root);

    /// Its children are the products.
    Handle<SceneObject> dynamic_root;

protected:
    void start() override { apply_character(object()); }
};

/// The products' finish; their colliders are their own business.
class ApplyColliderDynamic final : public Component {
public:
    void apply_collider(SceneObject& root);

protected:
    void start() override { apply_collider(object()); }
};

/// Furniture that products rest on.
class ApplyColliderStatic final : public Component {
public:
    void apply(SceneObject& root);

protected:
    void start() override { apply(object()); }
};

/// Shows on its object what the object's name asks for: a counter, the clock or a label.
class ApplyUI final : public Component {
public:
    Handle<FaceScoringManager> face_scoring_manager;
    Handle<SceneObject> balloon;
    Handle<Text> text;
    Handle<Image> image;

protected:
    void start() override;
    /// Late, after the game's own late update has counted this frame, which it does first: the configurator adds
    /// the manager before its displays.
    void late_update() override;
};

/// Destroys its object when the particles on it have run their course.
class EffectDestroyAfterDuration final : public Component {
public:
    float duration_in_seconds = -1;
    int start_at_in_milliseconds = 0;
    bool start_destroying = false;

protected:
    void start() override;
    void update() override;
};

}  // namespace pellora
