// Flakes that face the camera. A corner's position is where its flake starts, its normal the velocity, and its uv
// which corner it is and when the flake is born.

precision highp int;
uniform int u_shape;
const int drop = 0, star = 1, paper = 2;

#ifdef VERTEX
uniform float u_time;
// Lifetime, gravity and size.
uniform vec3 u_flight;
out vec2 v_corner;
out vec4 v_color;

void main() {
    float age = u_time - a_uv.y, progress = age / u_flight.x;
    float seed = fract(dot(a_normal, vec3(127.1, 311.7, 74.7)));
    mat3 axes = mat3(normalize(u_model[0].xyz), normalize(u_model[1].xyz), normalize(u_model[2].xyz));
    vec3 centre = u_model[3].xyz + axes * (a_position + a_normal * age) - vec3(0.0, u_flight.y * age * age / 2.0, 0.0);

    v_corner = vec2(mod(a_uv.x, 2.0), floor(a_uv.x / 2.0)) * 2.0 - 1.0;
    vec2 offset = v_corner * u_flight.z / 2.0;
    if (u_shape == paper) offset.y *= 0.6 * cos(age * (5.0 + 5.0 * seed));
    float turn = u_shape == drop ? 0.0 : 6.283 * seed + age * (seed - 0.5) * 8.0;
    offset = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * offset;
    if (progress < 0.0 || progress > 1.0) offset = vec2(0.0);

    vec3 away = normalize(centre - u_camera_position);
    vec3 right = normalize(cross(vec3(0.001, 1.0, 0.0), away));
    gl_Position = u_view_projection * vec4(centre + right * offset.x + cross(away, right) * offset.y, 1.0);
    v_color = vec4(a_color.rgb, a_color.a * clamp(4.0 * (1.0 - progress), 0.0, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_corner;
in vec4 v_color;

void main() {
    vec2 p = abs(v_corner);
    float reach = u_shape == drop ? length(p) : u_shape == star ? sqrt(p.x) + sqrt(p.y) - 0.15 : 0.0;
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.8, 1.0, reach)));
}
#endif
