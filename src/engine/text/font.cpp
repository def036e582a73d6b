#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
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
/// Indices into `fallback_files` for each kind of character, in the order in which they are tried.
constexpr int east_asian_order[] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13};
constexpr int mathematical_order[] = {11, 12, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int symbol_order[] = {12, 13, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int default_order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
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

/// The scripts of East Asia, and the punctuation, signs and forms of width made for them.
bool is_east_asian(char32_t character) {
    switch (hb_unicode_script(hb_unicode_funcs_get_default(), character)) {
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_HANGUL:
        case HB_SCRIPT_BOPOMOFO: return true;
        default:
            return (character >= 0x2E80 && character <= 0x33FF) || (character >= 0xFE30 && character <= 0xFE4F) ||
                   (character >= 0xFF00 && character <= 0xFFEF);
    }
}

/// The order in which the fallbacks are tried for a character, by what it is.
std::span<const int> fallback_order(char32_t character) {
    if (is_east_asian(character)) return east_asian_order;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
        case HB_UNICODE_GENERAL_CATEGORY_MATH_SYMBOL: return mathematical_order;
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_SYMBOL: return symbol_order;
        default: return default_order;
    }
}

/// Whether a glyph for the character must have ink to show it: all but blanks, separators, controls, format
/// characters and the characters that fonts draw as blanks of their own.
bool needs_ink(char32_t character) {
    constexpr char32_t blank_like[] = {0x115F, 0x1160, 0x2800, 0x3164, 0xFFA0};
    if (is_invisible(character) || is_blank(character) ||
        std::ranges::find(blank_like, character) != std::end(blank_like))
        return false;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
        case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_SURROGATE: return false;
        default: return true;
    }
}

/// Lets a cluster be looked for by a view of it.
struct ClusterHash {
    using is_transparent = void;
    std::size_t operator()(std::u32string_view cluster) const { return std::hash<std::u32string_view>()(cluster); }
};

}  // namespace

using Placed = Font::Placed;

struct Font::Face {
    /// Null for a font that is not installed; it then has no characters.
    std::unique_ptr<FT_FaceRec, decltype(&FT_Done_Face)> face{nullptr, FT_Done_Face};
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<char32_t, float> advances;
    /// What `font_with` found.
    std::unordered_map<char32_t, Font*> owners;
    /// What `ink` found.
    std::unordered_map<char32_t, Rect> inks;
    /// What `positions` found for the runs that are short enough to come again, by the direction (0 from the left,
    /// 1 from the right) followed by the run; a longer run's positions go into `scratch_positions`.
    std::unordered_map<std::u32string, std::vector<Placed>, ClusterHash, std::equal_to<>> positions;
    std::vector<Placed> scratch_positions;
    /// The key that `positions` looks for, kept so that looking costs no memory of its own.
    std::u32string key;
    /// What `font_with_all` found, for as many clusters as runs are kept.
    std::unordered_map<std::u32string, Font*, ClusterHash, std::equal_to<>> owners_of_all;
    /// What `styled` found, by 2 × bold + italic.
    std::array<Font*, 4> styled{};
    /// The same face, for HarfBuzz to place letters and marks, in font units; made when it is first needed.
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> shaping{nullptr, hb_font_destroy};
    /// For each lookup of the face's features of mark positioning, the glyphs that it places or places others on;
    /// read when a run with marks is first placed.
    std::optional<std::vector<std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)>>> mark_lookups;

    FT_UInt index_of(char32_t character) const { return face ? FT_Get_Char_Index(face.get(), character) : 0; }
    float in_ems(FT_Long units) const { return static_cast<float>(units) / face->units_per_EM; }
    Glyph render(char32_t character) const;
    hb_font_t* harfbuzz();
    /// The box around what the character's outline covers, from its pen, in ems; empty for one without an outline.
    Rect ink(char32_t character);
    /// Where HarfBuzz puts each code of `run`, all drawn from this face.
    std::vector<Placed> shape(std::u32string_view run, bool rtl);
    /// The origin of each code of `run` as HarfBuzz places it with these features, in font units, and how far each
    /// moves the pen; empty where a code is not drawn as the one glyph of its own.
    std::vector<std::pair<Vec2, float>> origins(std::u32string_view run, bool rtl,
                                                const std::vector<hb_feature_t>& features);
    /// Whether a lookup of mark positioning may place the glyph of `mark` on that of `base`.
    bool may_attach(char32_t base, char32_t mark);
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

/// The features that change glyphs, or join letters, all off: shaping is the application's, and HarfBuzz only places
/// what it is given. What it is left with are kerning (kern, dist) and the features of mark positioning (mark, mkmk,
/// abvm, blwm).
const std::vector<hb_feature_t>& positioning_only() {
    static const std::vector<hb_feature_t> features = [] {
        std::vector<hb_feature_t> off;
        for (const char* tag : {"ccmp", "locl", "rvrn", "rlig", "liga", "clig", "calt", "rclt", "dlig",
                                "hlig", "isol", "init", "medi", "med2", "fina", "fin2", "fin3", "stch",
                                "mset", "ltra", "ltrm", "rtla", "rtlm", "frac", "numr", "dnom", "curs"}) {
            off.push_back({hb_tag_from_string(tag, -1), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
        }
        return off;
    }();
    return features;
}

/// The same, and the features of mark positioning off as well: where a mark stands that no anchor attaches.
const std::vector<hb_feature_t>& kerning_only() {
    static const std::vector<hb_feature_t> features = [] {
        std::vector<hb_feature_t> off = positioning_only();
        for (const char* tag : {"mark", "mkmk", "abvm", "blwm"})
            off.push_back({hb_tag_from_string(tag, -1), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
        return off;
    }();
    return features;
}

/// The runs of one face that are kept, once placed, are as short as words.
constexpr std::size_t longest_kept_run = 64;
/// Runs kept by one face before they are all forgotten, so that a text edited for long holds no more.
constexpr std::size_t most_kept_runs = 20'000;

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

std::vector<std::pair<Vec2, float>> Font::Face::origins(std::u32string_view run, bool rtl,
                                                        const std::vector<hb_feature_t>& features) {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_set_unicode_funcs(buffer.get(), drawn_characters());
    // Each glyph keeps the character that it is, whatever order the marks are put in.
    hb_buffer_set_cluster_level(buffer.get(), HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(run.data()), static_cast<int>(run.size()),
                        0, static_cast<int>(run.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_buffer_set_direction(buffer.get(), rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(harfbuzz(), buffer.get(), features.data(), static_cast<unsigned int>(features.size()));

    // Each character must be one glyph, the very one that is drawn for it.
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    if (count != run.size()) return {};
    std::vector<std::pair<Vec2, float>> placed(run.size());
    std::vector<bool> seen(run.size());
    Vec2 pen(0);
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned int k = infos[i].cluster;
        if (k >= run.size() || seen[k] || infos[i].codepoint != index_of(run[k])) return {};
        seen[k] = true;
        const hb_glyph_position_t& position = positions[i];
        placed[k] = {pen + Vec2(position.x_offset, position.y_offset), static_cast<float>(position.x_advance)};
        pen.x += static_cast<float>(position.x_advance);
    }
    return placed;
}

bool Font::Face::may_attach(char32_t base, char32_t mark) {
    if (!mark_lookups) {
        mark_lookups.emplace();
        hb_face_t* tables = hb_font_get_face(harfbuzz());
        std::array<hb_tag_t, 5> features = {HB_TAG('m', 'a', 'r', 'k'), HB_TAG('m', 'k', 'm', 'k'),
                                            HB_TAG('a', 'b', 'v', 'm'), HB_TAG('b', 'l', 'w', 'm'), HB_TAG_NONE};
        const std::unique_ptr<hb_set_t, decltype(&hb_set_destroy)> lookups(hb_set_create(), hb_set_destroy);
        hb_ot_layout_collect_lookups(tables, HB_OT_TAG_GPOS, nullptr, nullptr, features.data(), lookups.get());
        for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups.get(), &lookup);) {
            auto& glyphs = mark_lookups->emplace_back(hb_set_create(), hb_set_destroy);
            hb_ot_layout_lookup_collect_glyphs(tables, HB_OT_TAG_GPOS, lookup, nullptr, glyphs.get(), nullptr, nullptr);
        }
    }
    const hb_codepoint_t base_glyph = index_of(base), mark_glyph = index_of(mark);
    return std::ranges::any_of(*mark_lookups, [&](const auto& glyphs) {
        return hb_set_has(glyphs.get(), base_glyph) && hb_set_has(glyphs.get(), mark_glyph);
    });
}

std::vector<Placed> Font::Face::shape(std::u32string_view run, bool rtl) {
    std::vector<Placed> placed(run.size());
    const float em = face ? static_cast<float>(face->units_per_EM) : 1;
    const std::vector<std::pair<Vec2, float>> kerned =
        harfbuzz() ? origins(run, rtl, positioning_only()) : std::vector<std::pair<Vec2, float>>();
    if (kerned.empty()) {
        // Where HarfBuzz cannot place the run glyph for glyph, each code stands as its face alone puts it.
        for (std::size_t k = 0; k < run.size(); ++k) {
            FT_Fixed units = 0;
            if (!is_mark(run[k]) && face && !FT_Get_Advance(face.get(), index_of(run[k]), FT_LOAD_NO_SCALE, &units))
                placed[k].advance = in_ems(units);
        }
        return placed;
    }
    // The pen of each letter, from which its offset is measured: where the pen stands when it is drawn.
    std::vector<float> pens(run.size());
    float pen = 0;
    const auto order = [&](std::size_t i) { return rtl ? run.size() - 1 - i : i; };
    for (std::size_t i = 0; i < run.size(); ++i) {
        // HarfBuzz sets the glyphs from the left; from the right, the run's codes come in reverse.
        const std::size_t k = order(i);
        pens[k] = pen;
        pen += kerned[k].second;
    }
    bool marked = false;
    for (std::size_t k = 0; k < run.size(); ++k) {
        if (is_mark(run[k])) {
            marked = true;
            continue;
        }
        placed[k] = {.advance = kerned[k].second / em, .offset = (kerned[k].first - Vec2(pens[k], 0)) / em};
    }
    if (!marked) return placed;

    // A mark stands where the face's anchors put it on its letter, or on the mark before it: where HarfBuzz moves it
    // from where it stands without them. A mark that no anchor attaches stays at the pen: past its letter when read
    // from the left, which no face means, but at the letter's own origin when read from the right, where an anchor at
    // no offset puts it too; there it is attached where a lookup of the face places the one on the other. Every other
    // mark is left to be placed by its kind.
    const std::vector<std::pair<Vec2, float>> unmarked = origins(run, rtl, kerning_only());
    for (std::size_t k = 0, letter = run.size(); k < run.size(); ++k) {
        if (!is_mark(run[k])) {
            letter = k;
            continue;
        }
        if (letter == run.size()) continue;
        const Vec2 offset = kerned[k].first - kerned[letter].first;
        const bool moved = unmarked.empty() || offset != unmarked[k].first - unmarked[letter].first;
        if (moved || (rtl && (may_attach(run[letter], run[k]) || (k > letter + 1 && may_attach(run[k - 1], run[k])))))
            placed[k] = {.offset = offset / em, .attached = true};
    }
    return placed;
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
    if (is_invisible(character) || draws(character)) return *this;
    const std::span<const int> order = fallback_order(character);
    for (const int fallback : order) {
        if (Font& font = *installed(fallback_files[is_bold()][fallback]); font.draws(character))
            return *(entry->second = &font);
    }
    // Where no face shows it, the first that has it at all draws it.
    if (face_->index_of(character)) return *this;
    for (const int fallback : order) {
        if (Font& font = *installed(fallback_files[is_bold()][fallback]); font.face_->index_of(character))
            return *(entry->second = &font);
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

bool Font::draws(char32_t character) {
    if (!face_->index_of(character)) return false;
    if (!needs_ink(character)) return true;
    const Rect ink = face_->ink(character);
    return ink.width > 0 || ink.height > 0;
}

Font* Font::font_with_all(std::u32string_view cluster) {
    if (cluster.empty()) return this;
    if (const auto known = face_->owners_of_all.find(cluster); known != face_->owners_of_all.end())
        return known->second;
    if (face_->owners_of_all.size() >= most_kept_runs) face_->owners_of_all.clear();
    Font*& found = face_->owners_of_all[std::u32string(cluster)];
    const auto draws_all = [&](Font& font) {
        return std::ranges::all_of(cluster, [&](char32_t code) { return font.draws(code); });
    };
    Font& letter = font_with(cluster.front());
    if (draws_all(letter)) return found = &letter;
    for (const char* file : fallback_files[is_bold()]) {
        if (Font& font = *installed(file); &font != &letter && draws_all(font)) return found = &font;
    }
    return nullptr;
}

Rect Font::ink(char32_t character) {
    return font_with(character).face_->ink(character);
}

std::span<const Placed> Font::positions(std::u32string_view run, bool rtl) {
    if (run.size() > longest_kept_run) return face_->scratch_positions = face_->shape(run, rtl);
    std::u32string& key = face_->key;
    key.assign(1, rtl ? 1 : 0);
    key += run;
    if (const auto known = face_->positions.find(key); known != face_->positions.end()) return known->second;
    if (face_->positions.size() >= most_kept_runs) face_->positions.clear();
    return face_->positions.emplace(key, face_->shape(run, rtl)).first->second;
}

float Font::ascent() const {
    return face_->face ? face_->in_ems(face_->face->ascender) : 1;
}

float Font::line_height() const {
    return face_->face ? face_->in_ems(face_->face->ascender - face_->face->descender) : 1;
}

}  // namespace engine
