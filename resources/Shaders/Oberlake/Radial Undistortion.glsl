// Bends one eye's picture into the barrel that the viewer's lens stretches straight again.

// From tangents off the lens's axis to the viewport, as scale (xy) and negated centre (zw): for the field seen
// through the lens, and for the same field on the screen.
uniform vec4 _Projection;
uniform vec4 _Unprojection;
// The lens takes a radius r to r (1 + x r^2 + y r^4).
uniform vec4 _Distortion;

#ifdef VERTEX
out vec2 v_tangents;

void main() {
    gl_Position = clip_position(a_position);
    v_tangents = (a_uv + _Unprojection.zw) / _Unprojection.xy;
}
#endif

#ifdef FRAGMENT
in vec2 v_tangents;

void main() {
    float r2 = dot(v_tangents, v_tangents);
    // The eye's camera looks straight ahead, so the middle of its picture belongs on the lens's axis.
    vec2 from_middle = v_tangents * (1.0 + (_Distortion.x + _Distortion.y * r2) * r2) * _Projection.xy;
    float outwards = max(abs(from_middle.x), abs(from_middle.y));
    float inside = clamp((0.5 - outwards) * 300.0, 0.0, 1.0);
    o_color = vec4(textureLod(u_texture, from_middle + 0.5, 0.0).rgb * inside, 1.0);
}
#endif
