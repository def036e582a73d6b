/*
 * Replays a list of commands as OpenGL calls, in order. A target command picks the framebuffer and
 * viewport for the clears and draws after it, and a draw sets its own program, uniforms, blending,
 * culling and depth state. With multisampling on, the screen is drawn into an offscreen buffer,
 * which `run` resolves into the window at the end if a command touched it. The constructor already
 * makes OpenGL calls, so a context must be current by then.
 */
#include "engine/render/gpu.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/base/strings.h"
#include "engine/host/host.h"

namespace engine {
namespace {

/// The main texture has the units before this one.
constexpr int first_extra_unit = 3;

void set_enabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

void set_state(const Material& material, const Mat4& model) {
    set_enabled(GL_BLEND, material.blend != Material::Blend::None);
    const GLenum behind = material.blend == Material::Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    // Alpha has its own factors, so that it adds up as coverage: 0.5 drawn over 0.5 gives 0.5 +
    // 0.5 * (1 - 0.5) = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, behind, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    set_enabled(GL_CULL_FACE, material.cull != Material::Cull::None);
    glCullFace(material.cull == Material::Cull::Front ? GL_FRONT : GL_BACK);
    // A mirroring model matrix, such as a scale of (-1, 1, 1), reverses the winding of its
    // triangles, so the front face is swapped to match.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
    // OpenGL writes no depth while the depth test is disabled. Writing without testing therefore
    // keeps it enabled and lets everything pass with `GL_ALWAYS`.
    set_enabled(GL_DEPTH_TEST, material.depth_test || material.depth_write);
    glDepthFunc(material.depth_test ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(material.depth_write);
}

// Visits a uniform's value and makes the call that fits its type. The setters of one draw share
// `next_unit` by reference, so each texture they set gets a unit of its own; a null texture
// becomes `fallback`.
struct UniformSetter {
    GLint location;
    int& next_unit;
    const Texture& fallback;

    void operator()(int value) const { glUniform1i(location, value); }
    void operator()(float value) const { glUniform1f(location, value); }
    void operator()(Vec2 value) const { glUniform2fv(location, 1, &value.x); }
    void operator()(Vec3 value) const { glUniform3fv(location, 1, &value.x); }
    void operator()(Vec4 value) const { glUniform4fv(location, 1, &value.x); }
    void operator()(const Mat4& value) const { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value)); }
    void operator()(const std::vector<Vec4>& values) const {
        if (!values.empty()) glUniform4fv(location, static_cast<GLsizei>(values.size()), &values[0].x);
    }
    void operator()(const std::shared_ptr<Texture>& value) const {
        const Texture& texture = value ? *value : fallback;
        texture.storage().bind(texture, next_unit);
        glUniform1i(location, next_unit++);
    }
};

// Attaches the new buffer to the framebuffer bound at the time, so the caller binds that first.
// The caller must also keep the returned name, whose destructor deletes the buffer.
gl::Name multisampled_buffer(int samples, GLenum format, GLenum attachment, Size size) {
    gl::Name buffer = gl::new_renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

// The scissor test cuts blits too, so it must be off here; clearing turns it on only for its own
// call. Both bindings stay changed afterwards.
void blit(GLuint from, GLuint to, Size size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

Gpu::Gpu()
    : white_(Texture::solid(Color::white)), ui_vertex_array_(gl::new_vertex_array()), ui_buffer_(gl::new_buffer()) {
    // Rows of uploaded pixels are tightly packed; the default of 4 would expect padding after a
    // row of, say, 3 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);

    glBindVertexArray(ui_vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_buffer_);
    // Must match the order and sizes of `UiVertex`'s fields, as the offsets are summed from it: 0,
    // 12, 20, 36, 44 and 60 bytes.
    constexpr std::pair<Attribute, int> layout[] = {{Position, 3}, {Uv, 2},    {VertexColor, 4},
                                                    {Local, 2},    {Shape, 4}, {Edge, 2}};
    std::size_t offset = 0;
    for (const auto& [location, floats] : layout) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
        offset += floats * sizeof(float);
    }
}

bool Gpu::is_software() {
    const std::string name = to_lower(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return contains(name, "llvmpipe") || contains(name, "softpipe") || contains(name, "swiftshader");
}

bool Gpu::set_samples(int samples) {
    // Zero means off. A request for 1 gives 0, and 8 where the limit is 4 gives 4.
    samples = samples < 2 || is_software() ? 0 : std::min(samples, gl::integer(GL_MAX_SAMPLES));
    if (std::exchange(samples_, samples) == samples) return false;
    // Frees the old buffers and empties the size, so `screen_framebuffer` builds new ones with the
    // new count, or returns 0, the window, when it is off.
    multisampled_ = {};
    return true;
}

void Gpu::run(const std::vector<Command>& commands) {
    for (const Command& command : commands) std::visit([this](const auto& step) { execute(step); }, command);
    // The exchange stands first so that the flag is reset even without multisampling.
    if (std::exchange(screen_touched_, false) && samples_ > 0) resolve_screen();
}

Bitmap Gpu::read(Texture* target) {
    Bitmap bitmap(target ? target->size() : screen::size());
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->storage().framebuffer(*target) : 0);
    glReadPixels(0, 0, bitmap.width(), bitmap.height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.row(0));
    // Makes the screen's pixels opaque by setting every fourth byte, from byte 3 on. A render
    // target keeps the alpha it was drawn with.
    for (std::size_t at = 3; !target && at < bitmap.row_bytes() * bitmap.height(); at += 4) bitmap.row(0)[at] = 255;
    return bitmap;
}

GLuint Gpu::screen_framebuffer() {
    screen_touched_ = true;
    if (const Size size = screen::size(); samples_ > 0 && multisampled_.size != size) {
        multisampled_ = {.size = size, .framebuffer = gl::new_framebuffer(), .resolved = Texture::render_target(size)};
        // Bound before the two buffers are made, because they attach themselves to the current
        // framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer);
        multisampled_.color = multisampled_buffer(samples_, GL_RGBA8, GL_COLOR_ATTACHMENT0, size);
        multisampled_.depth = multisampled_buffer(samples_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, size);
    }
    return multisampled_.framebuffer;
}

void Gpu::resolve_screen() {
    // In two steps, because samples resolve only into their own format, and the window's may be another.
    const GLuint resolved = multisampled_.resolved->storage().framebuffer(*multisampled_.resolved);
    blit(multisampled_.framebuffer, resolved, multisampled_.size);
    blit(resolved, 0, multisampled_.size);
}

void Gpu::execute(const TargetCommand& command) {
    glBindFramebuffer(GL_FRAMEBUFFER, command.texture ? command.texture->storage().framebuffer(*command.texture)
                                                      : screen_framebuffer());
    // Rounds the edges and takes the size from them, so that neighbouring viewports meet: an edge
    // at 100.4 becomes 100 for both. An inverted rectangle gets size 0, as OpenGL rejects negative
    // sizes.
    const Size min(glm::round(command.viewport.min())),
        size = glm::max(Size(glm::round(command.viewport.max())) - min, 0);
    glViewport(min.x, min.y, size.x, size.y);
    glScissor(min.x, min.y, size.x, size.y);
}

void Gpu::execute(const ClearCommand& command) {
    if (const auto color = command.color) glClearColor(color->r, color->g, color->b, color->a);
    // `glClear` obeys the depth mask, which an earlier draw may have turned off. It ignores the
    // viewport, so the scissor rectangle set with the target limits it instead.
    glDepthMask(GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    glClear((command.color ? GL_COLOR_BUFFER_BIT : 0) | (command.depth ? GL_DEPTH_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

void Gpu::execute(const DrawCommand& command) {
    const Material& material = command.material;
    if (!material.shader) return;
    const Texture& texture = material.main_texture ? *material.main_texture : *white_;
    const bool is_video = texture.storage().kind == Texture::Storage::Kind::Video;
    const auto& program =
        material.shader->storage().program(command.variant | (is_video ? unsigned{Shader::Storage::Video} : 0));
    if (!program.id) return;

    // Comes before `set_uniforms`, since `glUniform` calls act on the program in use.
    glUseProgram(program.id);
    texture.storage().bind(texture, 0);
    set_uniforms(program, command);
    set_state(material, command.model);
    command.mesh ? command.mesh->storage().draw(command.mesh->data(), command.submesh)
                 : draw_vertices(command.vertices);
}

void Gpu::set_uniforms(const Shader::Storage::Program& program, const DrawCommand& command) {
    const Material& material = command.material;
    int next_unit = first_extra_unit;
    const auto setter = [&](std::string_view name) {
        return UniformSetter{program.location(name), next_unit, *white_};
    };

    setter("u_model")(command.model);
    setter("u_view_projection")(command.viewpoint.view_projection);
    setter("u_camera_position")(command.viewpoint.position);
    setter("u_color")(material.color.vec4());
    setter("u_texture_transform")(Vec4(material.texture_scale, material.texture_offset));
    setter("u_clip")(command.clip);
    if (program.location("u_yuv_to_rgb") >= 0) {
        // Points these samplers at units 1 and 2, which lie between the main texture's unit 0 and
        // the first extra one.
        setter("u_texture_u")(1);
        setter("u_texture_v")(2);
        setter("u_yuv_to_rgb")(material.main_texture->storage().yuv_to_rgb);
    }
    // The material comes second, so its value wins over a global of the same name. Names that the
    // program lacks have a negative location and are skipped, so their textures take up no unit.
    for (const Uniforms* uniforms : {command.globals.get(), &material.uniforms}) {
        for (const auto& [name, value] : *uniforms) {
            if (const UniformSetter set = setter(name); set.location >= 0) std::visit(set, value);
        }
    }
}

void Gpu::draw_vertices(const std::vector<UiVertex>& vertices) {
    glBindVertexArray(ui_vertex_array_);
    // Binding the vertex array does not bind this buffer for uploads, so that is done separately.
    // `glBufferData` then replaces the whole content, and the attribute layout from the
    // constructor stays valid because it refers to the same buffer object.
    glBindBuffer(GL_ARRAY_BUFFER, ui_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace engine
