#pragma once

// The record of a frame. Commands are plain values, so two frames can be compared.

#include <optional>
#include <variant>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

/// Where the commands after it draw.
struct TargetCommand {
    /// Null for the screen.
    std::shared_ptr<Texture> texture;
    /// In pixels.
    Rect viewport;

    bool operator==(const TargetCommand&) const = default;
};

/// Clears the viewport.
struct ClearCommand {
    std::optional<Color> color;
    bool depth = false;

    bool operator==(const ClearCommand&) const = default;
};

/// A corner of a canvas's quad; "ui_base.glsl" says what the fields mean.
struct UiVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
    Vec2 local;
    Vec4 shape;
    Vec2 edge;

    bool operator==(const UiVertex&) const = default;
};

struct Viewpoint {
    Mat4 view_projection;
    Vec3 position;

    bool operator==(const Viewpoint&) const = default;
};

/// Draws one sub-mesh, or else `vertices` as triangles.
struct DrawCommand {
    Material material;
    Mat4 model;
    Viewpoint viewpoint;
    std::shared_ptr<Mesh> mesh;
    int submesh = 0;
    std::vector<UiVertex> vertices;
    /// Bits of `Shader::Storage::Variant`.
    unsigned variant = 0;
    Vec4 clip;
    /// Filled in when it is recorded.
    std::shared_ptr<const Uniforms> globals;

    bool operator==(const DrawCommand& other) const;
};

using Command = std::variant<TargetCommand, ClearCommand, DrawCommand>;

}  // namespace engine
