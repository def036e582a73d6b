// Texture x colour x vertex colour, under the scene's lights and mirroring its surroundings.

#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
out vec3 v_normal;
out vec3 v_position;

void main() {
    gl_Position = clip_position(a_position);
    v_position = (u_model * vec4(a_position, 1.0)).xyz;
    v_uv = main_uv(a_uv);
    v_color = a_color * u_color;
    // The cofactors stand in for the inverse, which an object that is scaled flat does not have.
    mat3 m = mat3(u_model);
    v_normal = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * a_normal);
    if (determinant(m) < 0.0) v_normal = -v_normal;
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in vec3 v_normal;
in vec3 v_position;

uniform float _Metallic;
uniform float _Glossiness;
uniform vec4 _RimColor;
// w: whether there is a picture in u_reflection.
uniform vec4 u_ambient;
uniform sampler2D u_reflection;
// For each light: its place (w = 1) or the way to it (w = 0); its colour and 1 / range; its axis and cos(cone).
uniform vec4 u_lights[12];
uniform int u_light_count;

vec3 surroundings(vec3 direction) {
    if (u_ambient.w == 0.0) return mix(vec3(0.35), vec3(0.9, 0.95, 1.0), smoothstep(-0.4, 0.5, direction.y));
    vec2 uv = vec2(atan(direction.x, direction.z) / 6.2832, asin(clamp(direction.y, -1.0, 1.0)) / 3.1416) + 0.5;
    return textureLod(u_reflection, uv, 0.0).rgb;
}

void main() {
    vec4 base = sample_main(v_uv) * v_color;
    vec3 to_eye = normalize(u_camera_position - v_position);
    vec3 normal = normalize(v_normal);
    if (dot(normal, to_eye) < -0.2) normal = -normal;
    vec3 mirrored = reflect(-to_eye, normal);

    vec3 diffuse = u_ambient.rgb;
    vec3 highlight = vec3(0.0);
    float sharpness = exp2(1.0 + 7.0 * _Glossiness);
    for (int i = 0; i < u_light_count; ++i) {
        vec4 place = u_lights[3 * i], color = u_lights[3 * i + 1], cone = u_lights[3 * i + 2];
        vec3 to_light = place.xyz - v_position * place.w;
        float fade = max(1.0 - length(to_light) * color.w * place.w, 0.0);
        to_light = normalize(to_light);
        vec3 light = color.rgb * fade * fade * smoothstep(cone.w, cone.w + 0.03, dot(cone.xyz, -to_light));
        float facing = max(dot(normal, to_light), 0.0);
        diffuse += light * facing;
        highlight += light * min(4.0 * facing, 1.0) * pow(max(dot(mirrored, to_light), 0.0), sharpness);
    }

    // A rough metal shows little of what is around it, and is drawn like paint.
    float mirror = _Glossiness * _Glossiness * mix(0.08, 1.0, _Metallic);
    vec3 tint = mix(vec3(1.0), base.rgb, _Metallic);
    vec3 color = mix(base.rgb * diffuse, tint * surroundings(mirrored), mirror) + tint * highlight * _Glossiness * 0.5;
    float edge = 1.0 - max(dot(normal, to_eye), 0.0);
    o_color = vec4(mix(color, _RimColor.rgb, _RimColor.a * edge), base.a);
}
#endif
