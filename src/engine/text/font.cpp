#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <map>
#include <unordered_map>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/text/distance_field.h"
#include "engine/text/layout_characters.h"

namespace engine {
namespace {

const std::filesystem::path font_folder = "/usr/share/fonts/truetype";
/// The default family, by weight (regular, bold) and slant (upright, italic).
constexpr const char* family_files[2][2] = {
    {"crosextra/Carlito-Regular.ttf", "crosextra/Carlito-Italic.ttf"},
    {"crosextra/Carlito-Bold.ttf", "crosextra/Carlito-BoldItalic.ttf"},
};
/// Where characters that a face lacks are looked for, in turn, by weight: a bold text falls back to bold faces where
/// there are any. The scripts that read from the right are drawn letter by letter, and Adlam so only from its face of
/// letters that stand alone. The faces of mathematical signs and symbols come last, for the signs that no other face
/// draws, such as most mirror images of the mathematical ones.
constexpr const char* fallback_files[2][14] = {
    {"crosextra/Carlito-Regular.ttf", "noto/NotoSansArabic-Regular.ttf", "noto/NotoSansHebrew-Regular.ttf",
     "noto/NotoSansSyriac-Regular.ttf", "noto/NotoSansThaana-Regular.ttf", "noto/NotoSansNKo-Regular.ttf",
     "noto/NotoSansAdlamUnjoined-Regular.ttf", "noto/NotoSansSamaritan-Regular.ttf", "noto/NotoSansMandaic-Regular.ttf",
     "noto/NotoSans-Regular.ttf", "wqy/wqy-microhei.ttc", "noto/NotoSansMath-Regular.ttf",
     "noto/NotoSansSymbols-Regular.ttf", "noto/NotoSansSymbols2-Regular.ttf"},
    {"crosextra/Carlito-Bold.ttf", "noto/NotoSansArabic-Bold.ttf", "noto/NotoSansHebrew-Bold.ttf",
     "noto/NotoSansSyriac-Regular.ttf", "noto/NotoSansThaana-Bold.ttf", "noto/NotoSansNKo-Regular.ttf",
     "noto/NotoSansAdlamUnjoined-Bold.ttf", "noto/NotoSansSamaritan-Regular.ttf", "noto/NotoSansMandaic-Regular.ttf",
     "noto/NotoSans-Bold.ttf", "wqy/wqy-microhei.ttc", "noto/NotoSansMath-Regular.ttf", "noto/NotoSansSymbols-Bold.ttf",
     "noto/NotoSansSymbols2-Regular.ttf"},
};
/// Lines of the form:  "arrow_back": e5c4,
constexpr const char* icon_names_file = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

/// Outlines are rasterised this much finer than their distance field.
constexpr int oversampling = 2;

bool is_icon(char32_t character) {
    return character >= 0xE000 && character <= 0xF8FF;
}

std::map<std::string, char32_t, std::less<>> read_icon_names() {
    std::map<std::string, char32_t, std::less<>> names;
    const auto text = files::read(icon_names_file);
    for (const std::string& line : split(text ? *text : "", "\n")) {
        const auto pieces = split(line, "\"");
        if (pieces.size() != 3 || !pieces[2].starts_with(':')) continue;
        names[pieces[1]] = static_cast<char32_t>(std::strtoul(pieces[2].c_str() + 1, nullptr, 16));
    }
    return names;
}

}  // namespace

struct Font::Face {
    /// Null for a font that is not installed; it then has no characters.
    std::unique_ptr<FT_FaceRec, decltype(&FT_Done_Face)> face{nullptr, FT_Done_Face};
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<char32_t, float> advances;
    /// What `font_with` found.
    std::unordered_map<char32_t, Font*> owners;
    /// What `styled` found, by 2 × bold + italic.
    std::array<Font*, 4> styled{};

    FT_UInt index_of(char32_t character) const { return face ? FT_Get_Char_Index(face.get(), character) : 0; }
    float in_ems(FT_Long units) const { return static_cast<float>(units) / face->units_per_EM; }
    Glyph render(char32_t character) const;
};

namespace {

/// Fonts are few, and stay open for the rest of the process.
struct Library {
    Library() { FT_Init_FreeType(&freetype); }
    ~Library() {
        fonts.clear();
        FT_Done_FreeType(freetype);
    }

    FT_Library freetype = nullptr;
    std::map<std::filesystem::path, std::shared_ptr<Font>> fonts;
};

Library& library() {
    static Library instance;
    return instance;
}

}  // namespace

Glyph Font::Face::render(char32_t character) const {
    Glyph glyph;
    if (!face || is_invisible(character)) return glyph;
    if (FT_Load_Glyph(face.get(), index_of(character), FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const Size covered(slot->bitmap.width, slot->bitmap.rows);
    if (covered.x == 0 || covered.y == 0) return glyph;

    constexpr int margin = Glyph::spread * oversampling;
    glyph.size = (covered + 2 * margin + oversampling - 1) / oversampling;
    const Size fine = glyph.size * oversampling;
    std::vector<std::uint8_t> coverage(fine.x * fine.y);
    for (int y = 0; y < covered.y; ++y) {
        const std::uint8_t* row = slot->bitmap.buffer + (covered.y - 1 - y) * slot->bitmap.pitch;
        std::copy_n(row, covered.x, &coverage[(y + margin) * fine.x + margin]);
    }
    glyph.field = distance_field(coverage, fine, oversampling, Glyph::spread);

    constexpr float em = Glyph::pixels_per_em * oversampling;
    const Vec2 corner = Vec2(slot->bitmap_left, slot->bitmap_top - covered.y) - float{margin};
    glyph.area = Rect::between(corner / em, (corner + Vec2(fine)) / em);
    return glyph;
}

std::shared_ptr<Font> Font::regular() {
    static const std::weak_ptr<Font> font = installed(family_files[0][0]);
    return font.lock();
}

std::shared_ptr<Font> Font::bold() {
    static const std::weak_ptr<Font> font = installed(family_files[1][0]);
    return font.lock();
}

std::shared_ptr<Font> Font::icons() {
    static const std::weak_ptr<Font> font = installed("material-design-icons-iconfont/MaterialIcons-Regular.ttf");
    return font.lock();
}

std::shared_ptr<Font> Font::installed(const std::filesystem::path& file) {
    const std::filesystem::path path = font_folder / file;
    if (!from_file(path)) {
        log::error("The font ", path, " is not installed");
        library().fonts[path] = std::make_shared<Font>(std::make_unique<Face>());
    }
    return library().fonts[path];
}

std::shared_ptr<Font> Font::from_file(const std::filesystem::path& file) {
    if (const auto open = library().fonts.find(file); open != library().fonts.end()) return open->second;
    FT_Face opened = nullptr;
    if (FT_New_Face(library().freetype, file.c_str(), 0, &opened)) return nullptr;
    auto face = std::make_unique<Face>();
    face->face.reset(opened);
    if (!FT_IS_SCALABLE(opened) || FT_Set_Pixel_Sizes(opened, 0, Glyph::pixels_per_em * oversampling)) return nullptr;
    return library().fonts[file] = std::make_shared<Font>(std::move(face));
}

std::string Font::icon(std::string_view name) {
    static const auto names = read_icon_names();
    if (const auto found = names.find(name); found != names.end()) return to_utf8({&found->second, 1});
    if (!name.empty()) log::error("There is no icon named \"", name, "\"");
    return {};
}

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}

Font::~Font() = default;

Font& Font::styled(bool bold, bool italic) {
    // Asked for by every stretch of a marked-up text, so each face is looked for once.
    Font*& found = face_->styled[2 * bold + italic];
    if (found) return *found;
    found = this;
    for (const int weight : {0, 1}) {
        for (const int slant : {0, 1}) {
            if (installed(family_files[weight][slant]).get() == this)
                found = installed(family_files[weight | bold][slant | italic]).get();
        }
    }
    return *found;
}

bool Font::is_bold() const {
    return face_->face && face_->face->style_flags & FT_STYLE_FLAG_BOLD;
}

bool Font::is_italic() const {
    return face_->face && face_->face->style_flags & FT_STYLE_FLAG_ITALIC;
}

Font& Font::font_with(char32_t character) {
    // Asked for by every character that a layout spaces its lines for, so each is looked for once.
    const auto [entry, is_new] = face_->owners.try_emplace(character, this);
    if (!is_new) return *entry->second;
    if (is_icon(character) && icons()->face_->index_of(character)) return *(entry->second = icons().get());
    if (face_->index_of(character) || is_invisible(character)) return *this;
    for (const char* file : fallback_files[is_bold()]) {
        if (Font& font = *installed(file); font.face_->index_of(character)) return *(entry->second = &font);
    }
    return *this;
}

const Glyph& Font::glyph(char32_t character) {
    const auto [entry, is_new] = face_->glyphs.try_emplace(character);
    if (is_new) {
        Font& owner = font_with(character);
        entry->second = owner.face_->render(character);
        entry->second.advance = advance(character);
        entry->second.italic = owner.is_italic();
    }
    return entry->second;
}

float Font::advance(char32_t character) {
    const auto [entry, is_new] = face_->advances.try_emplace(character);
    if (is_new && !is_invisible(character)) {
        const Face& owner = *font_with(character).face_;
        FT_Fixed units = 0;
        if (!FT_Get_Advance(owner.face.get(), owner.index_of(character), FT_LOAD_NO_SCALE, &units)) {
            entry->second = owner.in_ems(units);
        }
    }
    return entry->second;
}

float Font::kerning(char32_t left, char32_t right) const {
    FT_Vector offset{};
    FT_Face face = face_->face.get();
    if (!face || !FT_HAS_KERNING(face)) return 0;
    FT_Get_Kerning(face, face_->index_of(left), face_->index_of(right), FT_KERNING_UNSCALED, &offset);
    return face_->in_ems(offset.x);
}

float Font::ascent() const {
    return face_->face ? face_->in_ems(face_->face->ascender) : 1;
}

float Font::line_height() const {
    return face_->face ? face_->in_ems(face_->face->ascender - face_->face->descender) : 1;
}

}  // namespace engine
