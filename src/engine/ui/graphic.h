#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/text/text_layout.h"

namespace engine {

class RectTransform;
class UiBatch;

/// Something drawn in its object's rectangle, on the canvas above it. Fields may be set at any time.
class Graphic : public Component {
public:
    Color color = Color::white;
    /// Whether it catches the pointer, hiding what lies behind from it.
    bool raycast_target = false;
    /// Replaces the shader "UI" and adds uniforms; see "Shaders/ui_base.glsl".
    std::shared_ptr<Material> material;

    /// The object's rectangle, added when it has none.
    RectTransform& rect() const;
    virtual void draw(UiBatch& batch) = 0;

protected:
    void awake() override { rect(); }
};

/// A smooth shape: a box, rounded box, disc, frame, ring or shadow, optionally textured and partly filled.
class Image final : public Cloneable<Image, Graphic> {
public:
    enum class Fill { Whole, Horizontal, Vertical, Radial };
    /// A corner radius that makes a disc of a square and a pill of any other rectangle.
    static constexpr float round = 1e6f;

    std::shared_ptr<Texture> sprite;
    float corner_radius = 0;
    /// Above zero only an outline of this width is drawn.
    float border_width = 0;
    /// The edge fades out over this distance to either side.
    float softness = 0;
    /// When set, the colour runs from `color` at the top to this at the bottom.
    std::optional<Color> bottom_color;
    /// From the left, from the bottom, or clockwise from the top.
    Fill fill = Fill::Whole;
    float fill_amount = 1;

    void draw(UiBatch& batch) override;
};

/// A picture or video. Without a texture it draws nothing.
class RawImage final : public Cloneable<RawImage, Graphic> {
public:
    enum class Fit { Stretch, Contain, Cover };

    std::shared_ptr<Texture> texture;
    Rect uv_rect{0, 0, 1, 1};
    Fit fit = Fit::Stretch;
    float corner_radius = 0;

    void draw(UiBatch& batch) override;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Cloneable<Text, Graphic> {
public:
    /// What happens to text that is too large for the rectangle.
    enum class Overflow {
        Spill,
        /// Ends with "…".
        Ellipsis,
        /// Gets smaller, down to half its size, and then ends with "…".
        Shrink,
    };

    std::string text;
    /// Null for the default font.
    std::shared_ptr<Font> font;
    float font_size = 16;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    Overflow overflow = Overflow::Spill;
    float line_spacing = 1;
    /// A soft halo that keeps the text legible over a picture.
    Color outline_color = Color::clear;
    /// Reads `text` as markup (see `StyledText::parse`): bold, italic, underlined and coloured stretches.
    bool rich_text = false;

    /// What it reads: `text` without its markup.
    std::string shown_text() const;
    /// The width on unbroken lines.
    float preferred_width() const;
    /// The height at the rectangle's width.
    float preferred_height() const;
    /// The size when wrapped at `max_width`.
    Vec2 measure(float max_width) const;
    /// The top of a caret before that code point, in the object's space: where a character typed there appears.
    Vec2 caret_position(int index);

    void draw(UiBatch& batch) override;

private:
    /// What `text` reads as, read again only when it or `rich_text` change.
    struct Reading {
        std::string text;
        bool rich_text = false;
        StyledText styled;
        /// Counts the readings, so that what depends on one need not keep a copy of the text.
        int count = 0;
    };
    /// What a lay-out of the whole text depends on.
    struct Inputs {
        int reading = -1;
        std::shared_ptr<Font> font;
        const TextShaper* shaper = nullptr;
        float font_size = 0, line_spacing = 0;
        std::optional<float> width;
        bool operator==(const Inputs&) const = default;
    };
    /// What the drawn lay-out depends on besides.
    struct Room {
        Inputs whole;
        Vec2 size;
        Overflow overflow = Overflow::Spill;
        bool operator==(const Room&) const = default;
    };

    Font& face() const;
    const StyledText& styled() const;
    TextLayout lay_out(const StyledText& shown, float size, std::optional<float> width) const;
    Inputs inputs(std::optional<float> width) const;
    /// All of the text at `font_size`, laid out again only when that depends on something else than last time.
    std::shared_ptr<const TextLayout> whole_laid_out(std::optional<float> width) const;
    void refresh_layout();
    /// Where the alignment puts the text in the rectangle, from 0 (left, top) to 1 (right, bottom).
    Vec2 towards() const;
    /// Where the top left corner of the layout stands for that line: where the alignment puts the line's left, and the
    /// top of the text.
    Vec2 line_origin(const TextLayout::Line& line) const;

    // Measuring and drawing read the text and lay it out once for each change, however often they are asked.
    mutable Reading reading_;
    mutable Inputs measured_for_;
    mutable std::shared_ptr<const TextLayout> measured_;
    Room laid_out_for_;
    /// Often the one just measured in the rectangle, shared rather than laid out again.
    std::shared_ptr<const TextLayout> layout_;
    float shown_size_ = 0;
};

}  // namespace engine
