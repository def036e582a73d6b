// Read before every shader. Uniforms of a material, and globals, are declared by the shader that uses them.

precision highp float;

uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec4 u_color;
// The main texture's scale (xy) and offset (zw).
uniform vec4 u_texture_transform;

#ifdef VERTEX

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_normal;

vec4 clip_position(vec3 position) {
    return u_view_projection * (u_model * vec4(position, 1.0));
}

vec2 main_uv(vec2 uv) {
    return uv * u_texture_transform.xy + u_texture_transform.zw;
}

#else

out vec4 o_color;

uniform sampler2D u_texture;

// The main texture, whether it is a picture or a video's planes.
#ifdef VIDEO
uniform sampler2D u_texture_u;
uniform sampler2D u_texture_v;
uniform mat4 u_yuv_to_rgb;

vec4 sample_main(vec2 uv) {
    vec2 at = vec2(uv.x, 1.0 - uv.y);
    return u_yuv_to_rgb * vec4(texture(u_texture, at).r, texture(u_texture_u, at).r, texture(u_texture_v, at).r, 1.0);
}
#else
vec4 sample_main(vec2 uv) {
    return texture(u_texture, uv);
}
#endif

#endif
