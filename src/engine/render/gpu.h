#pragma once

#include "engine/render/commands.h"
#include "engine/render/storage.h"

namespace engine {

/// Carries out recorded commands with OpenGL ES.
class Gpu {
public:
    Gpu();

    /// Whether the "GPU" is a program, for which every pixel counts.
    static bool is_software();

    void run(const std::vector<Command>& commands);
    /// Of a render target, or with null of the screen.
    Bitmap read(Texture* target);
    /// True when that changes how the screen is drawn.
    bool set_samples(int samples);

private:
    /// The screen is drawn here, and then resolved, while it is anti-aliased.
    struct Multisampled {
        Size size;
        gl::Name framebuffer, color, depth;
        std::shared_ptr<Texture> resolved;
    };

    void execute(const TargetCommand& command);
    void execute(const ClearCommand& command);
    void execute(const DrawCommand& command);
    void set_uniforms(const Shader::Storage::Program& program, const DrawCommand& command);
    void draw_vertices(const std::vector<UiVertex>& vertices);
    GLuint screen_framebuffer();
    void resolve_screen();

    std::shared_ptr<Texture> white_;
    gl::Name ui_vertex_array_, ui_buffer_;
    int samples_ = 0;
    Multisampled multisampled_;
    bool screen_touched_ = false;
};

}  // namespace engine
