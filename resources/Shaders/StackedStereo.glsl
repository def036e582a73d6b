// One mesh for both eyes: the left eye sees the upper half of the texture, the right eye the lower.

#ifdef VERTEX
uniform int _Eye;
out vec2 v_uv;

void main() {
    gl_Position = clip_position(a_position);
    v_uv = main_uv(vec2(a_uv.x, (a_uv.y + float(1 - _Eye)) * 0.5));
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;

void main() {
    o_color = sample_main(v_uv) * u_color;
}
#endif
