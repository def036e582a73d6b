#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraMedia;
class PelloraProject;

/// The view of a record in a grid. The record owns it.
class PelloraGridCell : public Object {
public:
    Handle<SceneObject> gameobject;

    /// `reference_weight` is the index of the cell straight ahead plus one half; `reference_index` its whole part.
    virtual void on_update(int reference_index, float reference_weight) {}
    virtual void on_destroy();
};

struct GridData {
    Handle<PelloraGridCell> instance;
    int index = 0;
    bool active = true;
};

/// A cell's state. It stays until it names a `next` one.
class GridState : public std::enable_shared_from_this<GridState> {
public:
    virtual ~GridState() = default;

    std::shared_ptr<GridState> next;

    virtual void init() {}
    virtual std::shared_ptr<GridState> execute(GridData& data) { return next ? next : shared_from_this(); }
    virtual void notify(std::string_view message) {}
};

class GridStateIdle final : public GridState {};

/// A cell on the ring: sixteen make a turn, and those away from the front fade out.
class RingCell : public PelloraGridCell {
public:
    static constexpr float step_degrees = 22.5f;

    std::shared_ptr<GridState> state;
    GridData data;
    /// The position on the ring; 0 is straight ahead, and higher ones lie to the right.
    int index = -1;
    Handle<SceneObject> parent, button;
    /// How many cells away from the front one is hidden.
    int visibility_range = 4;

    /// Builds the cell's objects, hidden. `index`, `parent` and the model must be set.
    void on_init();
    void on_update(int reference_index, float reference_weight) override;
    void update_text(const std::string& text);

protected:
    /// Names `button` after its event, binds the model to it, and shows the model's label and picture.
    virtual void init_contents(RawImage* icon) = 0;

private:
    void init_gameobject();
    void init_position();
    void update_visibility(int reference_index, float reference_weight);
    void update_transparency(float alpha);
};

class PelloraMediaCell final : public RingCell {
public:
    /// Also runs `on_init`.
    PelloraMediaCell(int index, PelloraMedia& model, SceneObject& parent);

    Handle<PelloraMedia> model;

private:
    void init_contents(RawImage* icon) override;
};

class PelloraProjectCell final : public RingCell {
public:
    /// Also runs `on_init`.
    PelloraProjectCell(int index, PelloraProject& model, SceneObject& parent);

    Handle<PelloraProject> model;

private:
    void init_contents(RawImage* icon) override;
};

}  // namespace pellora
