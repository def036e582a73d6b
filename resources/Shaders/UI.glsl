#ifdef VERTEX
vec3 place(vec3 position) {
    return position;
}
#endif

#include "ui_base"
