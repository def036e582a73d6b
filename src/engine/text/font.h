#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// A glyph as a field of distances to its outline, so that it is crisp at any size. Lengths are in ems.
struct Glyph {
    static constexpr int pixels_per_em = 56, spread = 7;

    float advance = 0;
    /// Whether it comes from an italic face, and so needs no slant of its own.
    bool italic = false;
    /// Where the field lies, from the pen on the baseline.
    Rect area;
    /// One byte a pixel, rows from the bottom up: 128 on the outline, 0 at `spread` pixels outside.
    Size size;
    std::vector<std::uint8_t> field;
};

/// A typeface. Characters that it lacks come from the fallbacks of its weight: Latin, the scripts that read from the
/// right, East Asian and icons. Text is drawn character by character from left to right, as `TextLayout` places it.
/// Main thread only.
class Font {
public:
    static std::shared_ptr<Font> regular();
    static std::shared_ptr<Font> bold();
    static std::shared_ptr<Font> icons();
    /// Null when the file is no font.
    static std::shared_ptr<Font> from_file(const std::filesystem::path& file);

    /// The text that shows the icon of that name (the Material set: "home", "play_arrow"); empty when unknown.
    static std::string icon(std::string_view name);

    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    ~Font();

    /// The face of the default family with at least this weight and slant; this font itself when it is of another
    /// family, which leaves bold and italic to whoever draws it.
    Font& styled(bool bold, bool italic);

    /// Lives as long as the font.
    const Glyph& glyph(char32_t character);
    /// In ems.
    float advance(char32_t character);
    /// How much closer two characters drawn side by side stand, `left` on the left, in ems: from the kerning table of
    /// the face that draws both, and 0 when two faces draw them.
    float kerning(char32_t left, char32_t right);
    /// Whether `kerning` may be other than 0: whether a face that this font draws from has a kerning table.
    bool kerns();
    /// For a letter and the combining marks written after it, `cluster`, where each mark stands from the pen of the
    /// letter, in ems, until the next call. Where the face that draws the letter draws a mark too and places it by its
    /// anchors (mark to base, and mark to mark for a mark stacked on another), it stands there; else its ink is centred
    /// over the letter's ink, and one drawn above the letter or below it clears the letter and the marks before it on
    /// that side.
    std::span<const Vec2> mark_offsets(std::u32string_view cluster);
    float ascent() const;
    float line_height() const;
    /// The font that draws `character`: this one, or the first fallback of its weight that has it.
    Font& font_with(char32_t character);

private:
    /// One of the system's fonts, by its file in the TrueType folder ("noto/NotoSans-Regular.ttf"). When that is not
    /// installed, the error is logged and the font has no characters of its own.
    static std::shared_ptr<Font> installed(const std::filesystem::path& file);
    bool is_bold() const;
    bool is_italic() const;

    std::unique_ptr<Face> face_;
};

}  // namespace engine
