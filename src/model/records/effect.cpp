#include "model/records/effect.h"

#include "engine/reflect/reflect.h"
#include "model/files/file.h"

namespace pellora {

REFLECT(PelloraEffect, PelloraBase3d);
REFLECT(PelloraEffectReader, PelloraBaseReader);

void PelloraEffect::apply() {
    if (audio0) audio0->play_audio();
}

}  // namespace pellora
