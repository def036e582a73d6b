#pragma once

#include "screens/download/download_counter.h"

namespace pellora {

/// A panel that stands on the sphere and faces the viewer. It is hidden until it is opened.
class StickPanel : public Object {
public:
    using Action = std::function<void()>;

    /// The panel's object; null once destroyed.
    Handle<SceneObject> opened;
    Vec3 position;
    Action on_next, on_cancel;
    Handle<Text> text;

    void close();
    virtual void destroy();

protected:
    /// (u, v) is a point of the panorama, each 0..1.
    StickPanel(float u, float v);

    void create_panel(std::string_view path, SceneObject* parent);
    void bind_button(std::string_view name, Action action);
    /// Keeps the callbacks, and shows the panel. False when it is gone or was shown already.
    bool show(Action next, Action cancel);
    /// Closes the panel, then runs `action` when it is set.
    void finish(Action action);
};

/// A yes or no question.
class PelloraDialog : public StickPanel {
public:
    PelloraDialog(float u, float v, SceneObject* parent);

    virtual void open(const CacheFileRequest& request, Action next, Action cancel) {}
    virtual void on_yes();
    virtual void on_no();
    /// Answers by the name of the pressed object's parent.
    void on_focus_button_pressed(SceneObject* pressed);

private:
    void create(SceneObject* parent);
};

/// Asks whether a request may be downloaded; yes also allows the mobile network.
class PelloraDialogDownload final : public PelloraDialog {
public:
    using PelloraDialog::PelloraDialog;

    /// In bytes.
    std::int64_t total_size = 0;

    void open(const CacheFileRequest& request, Action next, Action cancel) override;
    void on_yes() override;
};

/// Downloads a request and shows how far it is.
class PelloraProgress final : public StickPanel, public DownloadCounter {
public:
    PelloraProgress(float u, float v, SceneObject* parent);

    Handle<Slider> download_slider;

    void open(const CacheFileRequest& request, Action next, Action cancel);
    /// For its owner to call each frame.
    void update();
    void on_download_cancel();
    void on_focus_button_pressed(SceneObject* pressed);
    bool should_ask_download() const { return true; }

private:
    void create(SceneObject* parent);
    void update_ui();
};

}  // namespace pellora
