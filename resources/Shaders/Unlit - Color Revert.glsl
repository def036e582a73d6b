// One plain colour, for a mesh that is seen from inside.

#include "Oberlake/SolidColor"
