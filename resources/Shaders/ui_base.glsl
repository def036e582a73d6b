// The graphics of a canvas. Vertices are in the canvas's space. A shader that includes this file first defines, in its
// vertex half, `vec3 place(vec3 position)`, which may move them.

#ifdef VERTEX
layout(location = 4) in vec2 a_local;  // from the shape's centre
layout(location = 5) in vec4 a_shape;  // half width, half height, corner radius, border width
layout(location = 6) in vec2 a_edge;   // softness, fraction of the turn that is filled
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec2 v_uv;
VARYING vec2 v_position;
VARYING vec2 v_local;
VARYING vec4 v_color;
flat VARYING vec4 v_shape;
flat VARYING vec2 v_edge;

#ifdef VERTEX
void main() {
    gl_Position = clip_position(place(a_position));
    v_uv = a_uv;
    v_position = a_position.xy;
    v_local = a_local;
    v_color = a_color * u_color;
    v_shape = a_shape;
    v_edge = a_edge;
}
#endif

#ifdef FRAGMENT
uniform vec4 u_clip;  // the corners of what may be drawn on

// How many of `v_local`'s units one pixel covers.
float pixel_size() {
    vec2 dx = dFdx(v_local), dy = dFdy(v_local);
    return sqrt(0.5 * (dot(dx, dx) + dot(dy, dy))) + 1e-6;
}

#if defined(GLYPHS)
// `v_local` counts spreads of the distance field; a soft glyph is the halo around it.
vec4 paint() {
    float inside = texture(u_texture, v_uv).r * 2.0 - 1.0;
    float crisp = clamp(inside / pixel_size() + 0.55, 0.0, 1.0);
    return vec4(1.0, 1.0, 1.0, v_edge.x > 0.0 ? smoothstep(-0.95, -0.1, inside) : crisp);
}
#elif defined(PLAIN)
vec4 paint() {
    return sample_main(v_uv);
}
#else
vec4 paint() {
    vec2 beyond = abs(v_local) - v_shape.xy + v_shape.z;
    float outside = length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - v_shape.z;
    if (v_shape.w > 0.0) outside = max(outside, -outside - v_shape.w);

    float pixel = pixel_size();
    float coverage = clamp(0.5 - outside / max(pixel, 2.0 * v_edge.x), 0.0, 1.0);
    if (v_edge.x > 0.0) coverage = smoothstep(0.0, 1.0, coverage);
#ifdef RADIAL
    float turn = atan(-v_local.x, -v_local.y) / 6.2831853 + 0.5;
    coverage *= clamp((v_edge.y - turn) * 6.2831853 * length(v_local) / pixel, 0.0, 1.0);
#endif
    return sample_main(v_uv) * vec4(1.0, 1.0, 1.0, coverage);
}
#endif

void main() {
    vec2 within = step(u_clip.xy, v_position) * step(v_position, u_clip.zw);
    o_color = paint() * v_color;
    o_color.a *= within.x * within.y;
}
#endif
