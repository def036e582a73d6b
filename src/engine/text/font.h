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
    /// Where HarfBuzz puts one code of a run, in ems.
    struct Placed {
        /// How far it moves the pen, its kerning with the code that it stands beside included; 0 for a mark.
        float advance = 0;
        /// A letter's from the pen; a mark's from its letter's, where `attached`.
        Vec2 offset;
        /// For a mark: whether the face's anchors put it on its letter (mark to base, or mark to mark).
        bool attached = false;
    };
    /// For each code of `run`, which this face draws all of, where HarfBuzz puts it with this face's kerning and mark
    /// features (every feature that changes glyphs off, since the shaper has already chosen the drawn forms), read
    /// from the left or, for `rtl`, from the right. A mark stands on the code before it in `run` that is no mark. Lives
    /// until the next call.
    std::span<const Placed> positions(std::u32string_view run, bool rtl);
    /// Whether this face itself has a glyph for `character` that shows it: one with ink, unless it is a character
    /// that is drawn as nothing (a blank, a format character, a Hangul filler).
    bool draws(char32_t character);
    /// The first face that draws every code of `cluster`, a letter and its marks: the one that draws the letter, then
    /// the fallbacks of this font's weight in their order; null when none does.
    Font* font_with_all(std::u32string_view cluster);
    /// The box around the ink of `character` as it is drawn, from its pen, in ems; empty for one without ink.
    Rect ink(char32_t character);
    float ascent() const;
    float line_height() const;
    /// The font that draws `character`: this one when it draws it, or else the first fallback of its weight that
    /// does, the fallbacks taken in the order that suits what the character is: the East Asian face first for East
    /// Asian scripts and their punctuation, the faces of mathematical signs and symbols first for signs.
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
