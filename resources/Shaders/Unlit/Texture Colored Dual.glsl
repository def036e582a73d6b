// The main texture blended towards a second one, x colour.

#ifdef VERTEX
out vec2 v_uv;

void main() {
    gl_Position = clip_position(a_position);
    v_uv = main_uv(a_uv);
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
uniform sampler2D _BlendTex;
uniform float _Blend;

void main() {
    o_color = mix(sample_main(v_uv), texture(_BlendTex, v_uv), _Blend) * u_color;
}
#endif
