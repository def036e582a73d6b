#pragma once

// What textures, meshes and shaders keep on the GPU. Each is uploaded when it is first drawn.

#include <map>
#include <optional>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

/// The attribute locations of "common.glsl" and "ui_base.glsl".
enum Attribute : GLuint { Position, Uv, VertexColor, Normal, Local, Shape, Edge };

struct Texture::Storage {
    enum class Kind { Picture, Video, Target, Glyphs };

    Storage() = default;
    Storage(const Storage&) = delete;
    /// Keeps a panorama's texture for the next picture of its size.
    ~Storage();

    /// Uploads what is waiting, and binds the texture (a video's three planes) from `unit` on.
    void bind(const Texture& texture, int unit);
    /// Uploads up to `byte_budget` more of the waiting bitmap; true once all of it is there.
    bool upload_rows(std::size_t byte_budget);
    /// Whether the storage for a new panorama is still being made off the frame, so that its upload waits.
    bool awaits_storage();
    GLuint framebuffer(const Texture& texture);
    /// Writes one-byte pixels into a `Glyphs` texture.
    void write_glyph(Size texture_size, Size corner, Size size, const std::uint8_t* field);

    Kind kind = Kind::Picture;
    /// Since the last frame that showed it.
    bool changed = true;
    /// A target that only serves to draw the screen.
    bool transient = false;
    Bitmap bitmap;
    int uploaded_rows = 0;
    std::optional<VideoFrame> frame;
    Mat4 yuv_to_rgb;

private:
    /// Scales a bitmap beyond the largest texture down.
    void fit_limit();
    void allocate(int plane, Size size, GLenum format, bool mipmaps);
    void upload_frame();

    std::array<gl::Name, 3> planes_;
    std::array<Size, 3> plane_sizes_;
    GLenum format_ = 0;
    bool mipmaps_ = false;
    gl::Name framebuffer_, depth_;
};

struct Mesh::Storage {
    void draw(const MeshData& data, int submesh);

private:
    gl::Name vertex_array_;
    std::vector<gl::Name> buffers_;
};

struct Shader::Storage {
    /// Bits that each define a macro of that name, in capitals, for one variant of the program.
    enum Variant : unsigned { Video = 1, Glyphs = 2, Plain = 4, Radial = 8 };

    struct Program {
        /// Zero when it did not compile.
        gl::Name id;
        std::map<std::string, GLint, std::less<>> uniforms;

        GLint location(std::string_view name) const;
    };
    const Program& program(unsigned variant);

    std::string name, source;

private:
    std::map<unsigned, Program> programs_;
};

/// Gives pictures from `Texture::decode_async` their share of this frame. True while more is waiting.
bool upload_decoded_textures();

}  // namespace engine
