// A solid that needs no lights: its colour, brighter from above, with a glow along its outline.

#ifdef VERTEX
out vec3 v_normal;
out vec3 v_to_eye;

void main() {
    gl_Position = clip_position(a_position);
    v_normal = mat3(u_model) * a_normal;
    v_to_eye = u_camera_position - (u_model * vec4(a_position, 1.0)).xyz;
}
#endif

#ifdef FRAGMENT
uniform vec4 _RimColor;
in vec3 v_normal;
in vec3 v_to_eye;

void main() {
    vec3 normal = normalize(v_normal);
    float edge = 1.0 - abs(dot(normal, normalize(v_to_eye)));
    o_color = vec4(mix(u_color.rgb * (1.1 + 0.5 * normal.y), _RimColor.rgb, edge * edge), 1.0);
}
#endif
