#pragma once

#include "core/prelude.h"

// Small components that act only where a model carries them.
namespace pellora {

/// Lets a hand take the object of `grab_point`, which stays wherever it is let go.
void make_movable(Collider& grab_point);

/// Makes its object movable, if that is drawn.
class ColliderApply final : public Cloneable<ColliderApply> {
public:
    /// Returns the object's collider, or a new one of its mesh; null when it has no renderer.
    static Collider* apply(SceneObject& object);

protected:
    void start() override { apply(object()); }
};

/// Makes its object and each one below it movable.
class ColliderApplyRecursive final : public Cloneable<ColliderApplyRecursive> {
public:
    static void apply(SceneObject& object);
    static void apply_recursively(SceneObject& root) { root.walk(apply); }

protected:
    void start() override { apply_recursively(object()); }
};

/// Turns the light on its object down to a dim one from above.
class DisableOnInteractiveMode final : public Cloneable<DisableOnInteractiveMode> {
protected:
    void start() override;
};

/// Makes its object glide to `parent`, and from then on follow it.
class ParentConstraintBehaviour final : public Cloneable<ParentConstraintBehaviour> {
public:
    /// Without `force`, the same parent changes nothing.
    void ChangeParent(SceneObject* new_parent, bool force);

    Handle<SceneObject> parent;
    bool in_transition = true;
    Vec3 start_position;
    Quat start_rotation;
    /// What `weight` gains in each frame.
    float speed = 0.03f;
    float weight = 0;

protected:
    void start() override { ChangeParent(parent, true); }
    void update() override;

private:
    void transition();
    void constraint();
};

/// A turntable.
class Rotate final : public Cloneable<Rotate> {
protected:
    void update() override;
};

/// Swells and shrinks its object's mesh along the normals.
class GeometricScale final : public Cloneable<GeometricScale> {
public:
    void detect();
    void apply() { detect(); }

    int z_repeat = 1;

protected:
    void start() override { detect(); }
    void update() override { detect(); }
};

class LightMapData final : public Cloneable<LightMapData> {
public:
    /// No renderer has a light map, so the last two keep these values.
    struct RendererInfo {
        Handle<Renderer> renderer;
        int lightmapIndex = -1;
        Vec4 lightmapOffsetScale{1, 1, 0, 0};
    };

    void GetInfo();

    RendererInfo m_RendererInfo;
};

}  // namespace pellora
