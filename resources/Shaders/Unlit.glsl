// Texture x colour x vertex colour.

#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;

void main() {
    gl_Position = clip_position(a_position);
    v_uv = main_uv(a_uv);
    v_color = a_color * u_color;
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;

void main() {
    o_color = sample_main(v_uv) * v_color;
}
#endif
