#pragma once

#include "core/prelude.h"
#include "engine/ui/controls.h"

// Immediate-mode GUI for both eyes: it is drawn into a texture, which quads in the scene show.

namespace pellora {

class OberlakeHead;

/// Draws the GUI for the `OberlakeGUIWindow`s below its object.
class OberlakeGUI final : public Component {
public:
    /// The GUI's code; it runs while the GUI is visible.
    static inline Listeners<> onGUICallback;
    static inline bool isGUIVisible = false;

    Color background = Color::clear;

    /// Only in stereo.
    static bool IsGUIVisible();
    /// The viewer's trigger, unless the GUI takes it.
    static bool OberlakeTriggered();
    /// Whether GUI code should draw now: within the callbacks, or straight to the screen while stereo is off.
    static bool OKToDraw(const Component* component);

    /// Makes the texture anew, at the screen's size.
    void Create();

protected:
    void start() override { Create(); }
    void late_update() override;
    void draw_gui() override;

private:
    static inline bool okToDraw_ = false;

    std::shared_ptr<Texture> guiScreen_;
};

/// Shows a part of the GUI on the quad of its object, which also needs a mesh collider.
class OberlakeGUIWindow final : public Component {
public:
    /// In fractions of the GUI.
    Rect rect{0, 0, 1, 1};

    void Create(std::shared_ptr<Texture> target);

protected:
    void late_update() override;
    void live_changed(bool live) override;
};

/// Sits beside an `OberlakeGUI` and draws a pointer on it.
class OberlakeGUIMouse final : public Component {
public:
    /// When set, the pointer shows only while its gaze meets a window.
    Handle<OberlakeHead> head;
    std::shared_ptr<Texture> pointerImage;
    /// In pixels; zero for the picture's own.
    Vec2 pointerSize;
    /// The point of the picture that points, from its top left.
    Vec2 pointerSpot;

    /// The pixel of the GUI that the gaze meets, from the top left.
    std::optional<Size> gazed_pixel() const;
    void DrawPointerImage() const;

protected:
    void late_update() override;

private:
    bool pointerVisible_ = false;
};

}  // namespace pellora
