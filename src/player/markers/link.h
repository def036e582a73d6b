#pragma once

#include "model/records/base_3d.h"
#include "model/records/base_reader.h"

namespace pellora {

/// The marker that leads to its `destination`, or home when it has none.
class PelloraLink final : public PelloraBase3d {
public:
    std::string type = "link";
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    std::string icon_thumbnail_path, icon_contents_path;
    bool icon_streaming = false;
    /// Only carried: the button goes by the marker's own `label_size`, which this hides.
    int label_size = 20;
    /// False shows the destination's label.
    bool label_override = false;

    /// A link home, at the viewer's feet.
    static std::shared_ptr<PelloraLink> add_home(PelloraMedia& scene);

    std::string get_class_name() const override { return "link"; }
    std::shared_ptr<PelloraBaseReader> create_reader() const override;
    void create(SceneObject* parent) override;
    SceneObject* create_link(Vec3 position, SceneObject* parent) override;
    void on_next() override;
    void do_preload() override;
    void on_active_action(SceneObject& target, FocusData& focus) override;
    void on_inactive_action(SceneObject& target, FocusData& focus) override;
    /// Writes its own label, not the destination's that it shows.
    void fill(PelloraBaseReader& reader) const override;

private:
    /// The label it had before it showed its destination's.
    std::optional<std::string> own_label_;
};

class PelloraLinkReader final : public PelloraBase3dReader {
public:
    PelloraLinkReader() { offset_y_ratio = 50; }

    std::string type = "link";
    bool use_label = true;
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    std::string icon_thumbnail_path, icon_contents_path;
    bool icon_streaming = false;
    float icon_size = 100;
    int label_size = 20;
    bool label_override = false;
};

}  // namespace pellora
