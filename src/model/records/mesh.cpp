#include "model/records/mesh.h"

#include "engine/reflect/reflect.h"

namespace pellora {

REFLECT(PelloraMesh, PelloraBase3d, FIELD(type), FIELD(material_name));
REFLECT(PelloraMeshReader, PelloraBaseReader, FIELD(type), FIELD(use_label), FIELD(offset_x), FIELD(offset_y),
        FIELD(offset_x_view), FIELD(offset_y_view), FIELD(offset_x_ratio), FIELD(offset_y_ratio),
        FIELD(icon_thumbnail_path), FIELD(icon_contents_path), FIELD(icon_streaming), FIELD(icon_size), FIELD(size));

std::shared_ptr<PelloraBaseReader> PelloraMesh::create_reader() const {
    return std::make_shared<PelloraMeshReader>();
}

}  // namespace pellora
