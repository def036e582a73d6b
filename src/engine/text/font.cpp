#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <hb-ft.h>
#include <hb.h>

#include <array>
#include <map>
#include <optional>
#include <span>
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

/// Lets a cluster be looked for by a view of it.
struct ClusterHash {
    using is_transparent = void;
    std::size_t operator()(std::u32string_view cluster) const { return std::hash<std::u32string_view>()(cluster); }
};

}  // namespace

struct Font::Face {
    /// Null for a font that is not installed; it then has no characters.
    std::unique_ptr<FT_FaceRec, decltype(&FT_Done_Face)> face{nullptr, FT_Done_Face};
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<char32_t, float> advances;
    /// What `font_with` found.
    std::unordered_map<char32_t, Font*> owners;
    /// What `ink` found.
    std::unordered_map<char32_t, Rect> inks;
    /// Where the marks of a cluster stand, by the cluster: its letter, then its marks. A cluster of more marks than
    /// any text has is not kept: its marks go into `scratch_offsets`.
    std::unordered_map<std::u32string, std::vector<Vec2>, ClusterHash, std::equal_to<>> mark_offsets;
    std::vector<Vec2> scratch_offsets;
    /// What `styled` found, by 2 × bold + italic.
    std::array<Font*, 4> styled{};
    /// Whether this font or one that it falls back to has a kerning table, once asked.
    std::optional<bool> kerns;
    /// The same face, for HarfBuzz to place marks by its anchors, in font units; made when it is first needed.
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> shaping{nullptr, hb_font_destroy};

    FT_UInt index_of(char32_t character) const { return face ? FT_Get_Char_Index(face.get(), character) : 0; }
    float in_ems(FT_Long units) const { return static_cast<float>(units) / face->units_per_EM; }
    Glyph render(char32_t character) const;
    hb_font_t* harfbuzz();
    /// The box around what the character's outline covers, from its pen, in ems; empty for one without an outline.
    Rect ink(char32_t character);
    /// The offsets, from the pen of `base`, of those of `marks` that this face's own anchors place on it, with `base`
    /// and the marks all drawn from this face.
    void anchor(char32_t base, std::u32string_view marks, std::span<std::optional<Vec2>> offsets);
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

/// HarfBuzz's tables of Unicode, except that no character is composed of others or split into them: it is given the
/// very characters that are drawn, each glyph by glyph.
hb_unicode_funcs_t* drawn_characters() {
    static hb_unicode_funcs_t* const funcs = [] {
        hb_unicode_funcs_t* made = hb_unicode_funcs_create(hb_unicode_funcs_get_default());
        hb_unicode_funcs_set_compose_func(
            made,
            [](hb_unicode_funcs_t*, hb_codepoint_t, hb_codepoint_t, hb_codepoint_t*, void*) -> hb_bool_t {
                return false;
            },
            nullptr, nullptr);
        hb_unicode_funcs_set_decompose_func(
            made,
            [](hb_unicode_funcs_t*, hb_codepoint_t, hb_codepoint_t*, hb_codepoint_t*, void*) -> hb_bool_t {
                return false;
            },
            nullptr, nullptr);
        hb_unicode_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

/// The features that change glyphs, or move letters rather than marks, all off: shaping is the application's, and
/// HarfBuzz only places marks. What it is left with are the features of mark positioning: mark, mkmk, abvm, blwm.
const std::vector<hb_feature_t>& positioning_marks_only() {
    static const std::vector<hb_feature_t> features = [] {
        std::vector<hb_feature_t> off;
        for (const char* tag : {"ccmp", "locl", "rvrn", "rlig", "liga", "clig", "calt", "rclt", "dlig", "hlig",
                                "isol", "init", "medi", "med2", "fina", "fin2", "fin3", "stch", "mset", "ltra",
                                "ltrm", "rtla", "rtlm", "frac", "numr", "dnom", "kern", "dist", "curs"}) {
            off.push_back({hb_tag_from_string(tag, -1), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
        }
        return off;
    }();
    return features;
}

/// Past this many marks on one letter, the rest are centred on it: no text has as many (Unicode's stream-safe text
/// has at most 30), and a run of them costs no more than its length.
constexpr std::size_t most_marks_placed = 30;

}  // namespace

hb_font_t* Font::Face::harfbuzz() {
    if (!shaping && face) {
        hb_face_t* tables = hb_ft_face_create_referenced(face.get());
        shaping.reset(hb_font_create(tables));
        hb_face_destroy(tables);
        hb_font_set_scale(shaping.get(), face->units_per_EM, face->units_per_EM);
    }
    return shaping.get();
}

Rect Font::Face::ink(char32_t character) {
    const auto [entry, is_new] = inks.try_emplace(character);
    hb_glyph_extents_t extents{};
    if (is_new && harfbuzz() && hb_font_get_glyph_extents(harfbuzz(), index_of(character), &extents)) {
        entry->second = Rect::between(Vec2(in_ems(extents.x_bearing), in_ems(extents.y_bearing + extents.height)),
                                      Vec2(in_ems(extents.x_bearing + extents.width), in_ems(extents.y_bearing)));
    }
    return entry->second;
}

void Font::Face::anchor(char32_t base, std::u32string_view marks, std::span<std::optional<Vec2>> offsets) {
    if (!harfbuzz()) return;
    std::u32string cluster(1, base);
    cluster += marks;
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_set_unicode_funcs(buffer.get(), drawn_characters());
    // Each glyph keeps the character that it is, whatever order the marks are put in.
    hb_buffer_set_cluster_level(buffer.get(), HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(cluster.data()),
                        static_cast<int>(cluster.size()), 0, static_cast<int>(cluster.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    const std::vector<hb_feature_t>& features = positioning_marks_only();
    hb_shape(harfbuzz(), buffer.get(), features.data(), static_cast<unsigned int>(features.size()));

    // Each character must be one glyph, the very one that is drawn for it.
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    if (count != cluster.size()) return;
    std::vector<std::optional<Vec2>> origins(cluster.size());
    std::vector<bool> attached(cluster.size());
    Vec2 pen(0);
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned int character = infos[i].cluster;
        if (character >= cluster.size() || origins[character] || infos[i].codepoint != index_of(cluster[character]))
            return;
        const hb_glyph_position_t& position = positions[i];
        origins[character] = pen + Vec2(position.x_offset, position.y_offset);
        pen += Vec2(position.x_advance, position.y_advance);
        // A mark that no anchor attaches is left where it was, with no offset; or, when HarfBuzz took its own width
        // away, back by that width.
        const hb_position_t own_width = hb_font_get_glyph_h_advance(harfbuzz(), infos[i].codepoint);
        attached[character] = position.y_offset != 0 || (position.x_offset != 0 && position.x_offset != -own_width);
    }
    // HarfBuzz puts the glyphs in the order in which they are seen; an anchor's place is the same either way.
    for (std::size_t k = 1; k < cluster.size(); ++k) {
        if (attached[k]) offsets[k - 1] = (*origins[k] - *origins[0]) / static_cast<float>(face->units_per_EM);
    }
}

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

bool Font::kerns() {
    if (!face_->kerns) {
        const auto has_table = [](const Font& font) {
            return font.face_->face && FT_HAS_KERNING(font.face_->face.get());
        };
        face_->kerns = has_table(*this) || has_table(*icons());
        for (const char* file : fallback_files[is_bold()]) face_->kerns = *face_->kerns || has_table(*installed(file));
    }
    return *face_->kerns;
}

float Font::kerning(char32_t left, char32_t right) {
    if (!kerns()) return 0;
    Font& owner = font_with(left);
    const FT_Face face = owner.face_->face.get();
    if (&font_with(right) != &owner || !face || !FT_HAS_KERNING(face)) return 0;
    FT_Vector offset{};
    FT_Get_Kerning(face, owner.face_->index_of(left), owner.face_->index_of(right), FT_KERNING_UNSCALED, &offset);
    return owner.face_->in_ems(offset.x);
}

std::span<const Vec2> Font::mark_offsets(std::u32string_view cluster) {
    if (cluster.size() <= 1) return {};
    const bool kept = cluster.size() <= most_marks_placed + 1;
    if (kept) {
        if (const auto known = face_->mark_offsets.find(cluster); known != face_->mark_offsets.end()) {
            return known->second;
        }
    }
    const char32_t base = cluster.front();
    const std::u32string_view marks = cluster.substr(1);
    Font& owner = font_with(base);
    std::vector<std::optional<Vec2>> anchored(marks.size());
    // The marks that the base's face draws too, up to the first that another face draws.
    std::size_t own = 0;
    while (own < std::min(marks.size(), most_marks_placed) && &font_with(marks[own]) == &owner) ++own;
    if (own > 0) owner.face_->anchor(base, marks.substr(0, own), std::span(anchored).first(own));

    // The others are centred on the base's ink, or on its room when it has none. One that is drawn above the middle
    // of the base, or below it, clears the base and the marks before it on that side, as far as it does not already.
    const Rect base_ink = owner.face_->ink(base);
    const Vec2 middle = base_ink.width > 0 ? base_ink.centre() : Vec2(advance(base) / 2, 0);
    constexpr float gap = 0.05f;
    // How far the ink of the base and of the marks on it reaches upwards and downwards so far.
    float top = base_ink.max().y, bottom = base_ink.min().y;
    std::vector<Vec2> offsets(marks.size());
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const Rect ink = font_with(marks[k]).face_->ink(marks[k]);
        if (anchored[k]) {
            offsets[k] = *anchored[k];
        } else if (ink.width > 0) {
            offsets[k].x = middle.x - ink.centre().x;
            if (k < most_marks_placed && ink.min().y > middle.y) offsets[k].y = std::max(0.0f, top + gap - ink.min().y);
            if (k < most_marks_placed && ink.max().y < middle.y)
                offsets[k].y = std::min(0.0f, bottom - gap - ink.max().y);
        }
        if (ink.height <= 0) continue;
        const float low = ink.min().y + offsets[k].y, high = ink.max().y + offsets[k].y;
        if (low > middle.y) top = std::max(top, high);
        if (high < middle.y) bottom = std::min(bottom, low);
    }
    if (!kept) return face_->scratch_offsets = std::move(offsets);
    return face_->mark_offsets.emplace(std::u32string(cluster), std::move(offsets)).first->second;
}

float Font::ascent() const {
    return face_->face ? face_->in_ems(face_->face->ascender) : 1;
}

float Font::line_height() const {
    return face_->face ? face_->in_ems(face_->face->ascender - face_->face->descender) : 1;
}

}  // namespace engine
