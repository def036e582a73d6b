// One eye's copy of a canvas, moved sideways. A positive offset makes it seem nearer.

#ifdef VERTEX
uniform int _StereoEnabled;
uniform int _ForceRightEnabled;
uniform float _StereoOffset;

vec3 place(vec3 position) {
    float side = _ForceRightEnabled == 1 ? -1.0 : 1.0;
    return position + vec3(_StereoEnabled == 1 ? side * _StereoOffset : 0.0, 0.0, 0.0);
}
#endif

#include "ui_base"
