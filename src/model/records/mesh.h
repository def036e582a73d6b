#pragma once

#include "model/records/base_3d.h"
#include "model/records/base_reader.h"

namespace pellora {

/// A 3D model in a scene, without a button of its own.
class PelloraMesh : public PelloraBase3d {
public:
    std::string type = "mesh";
    std::string material_name;

    std::string get_class_name() const override { return "mesh"; }
    std::shared_ptr<PelloraBaseReader> create_reader() const override;
    void create(SceneObject* parent) override;
};

class PelloraMeshReader : public PelloraBaseReader {
public:
    std::string type = "mesh";
    bool use_label = true;
    float offset_x = 0, offset_y = 0, offset_x_view = 0, offset_y_view = 0;
    float offset_x_ratio = 0, offset_y_ratio = 50;
    std::string icon_thumbnail_path, icon_contents_path;
    bool icon_streaming = false;
    float icon_size = 100, size = 80;
};

}  // namespace pellora
