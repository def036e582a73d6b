#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace engine::gl {

/// Counts the contexts made and lost, so that a resource which outlives its context does not touch a later one.
inline int context_serial = 0;

/// Owns one OpenGL object.
class Name {
public:
    using Delete = void (*)(GLsizei, const GLuint*);

    Name() = default;
    Name(GLuint id, Delete release) : id_(id), release_(release), context_(context_serial) {}
    Name(void (*generate)(GLsizei, GLuint*), Delete release) : Name(0u, release) { generate(1, &id_); }
    Name(Name&& other) noexcept { *this = std::move(other); }
    Name& operator=(Name&& other) noexcept {
        std::swap(id_, other.id_);
        std::swap(release_, other.release_);
        std::swap(context_, other.context_);
        return *this;
    }
    ~Name() {
        if (id_ && context_ == context_serial) release_(1, &id_);
    }

    operator GLuint() const { return id_; }
    /// Whether it belongs to the context that is current, and so may still be used.
    bool is_live() const { return id_ && context_ == context_serial; }

private:
    GLuint id_ = 0;
    Delete release_ = nullptr;
    int context_ = 0;
};

inline Name new_texture() {
    return {glGenTextures, glDeleteTextures};
}
inline Name new_buffer() {
    return {glGenBuffers, glDeleteBuffers};
}
inline Name new_vertex_array() {
    return {glGenVertexArrays, glDeleteVertexArrays};
}
inline Name new_framebuffer() {
    return {glGenFramebuffers, glDeleteFramebuffers};
}
inline Name new_renderbuffer() {
    return {glGenRenderbuffers, glDeleteRenderbuffers};
}

inline int integer(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

}  // namespace engine::gl
