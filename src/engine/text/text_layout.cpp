#include "engine/text/text_layout.h"

#include <hb.h>

#include <algorithm>
#include <span>
#include <utility>

#include "engine/base/strings.h"

namespace engine {
namespace {

bool is_east_asian(char32_t code) {
    return (code >= 0x2E80 && code <= 0xD7AF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

bool may_break_between(char32_t before, char32_t after) {
    constexpr std::u32string_view never_first = U"、。，．！？）」』ー,.!?)";
    if (is_blank(after) || never_first.find(after) != std::u32string_view::npos) return false;
    return is_blank(before) || before == '-' || is_east_asian(before) || is_east_asian(after);
}

/// The face and style of each code point of a text.
struct Styling {
    std::vector<Font*> faces;
    std::vector<StyledText::Style> styles;

    Styling(const StyledText& text, std::size_t count, Font& font) : faces(count, &font), styles(count) {
        for (const StyledText::Run& run : text.runs) {
            Font& face = font.styled(run.style.bold, run.style.italic);
            const int end = std::min(run.end, static_cast<int>(count));
            for (int i = run.begin; i < end; ++i) faces[i] = &face, styles[i] = run.style;
        }
    }
};

/// One paragraph as it is drawn, in reading order, each code with what it stands for and how far it moves the pen.
struct Measured {
    std::u32string codes;
    /// Code points of the whole text.
    std::vector<int> sources;
    /// Kerning included.
    std::vector<float> steps;
    /// For a combining mark, the code before it that it is drawn on, its letter: the first before it that is no mark.
    /// -1 for every other code, and for a mark that begins the paragraph.
    std::vector<int> bases;
    /// For a mark on a letter, where it is drawn from the pen of its letter; for a letter, how far from the pen
    /// HarfBuzz moves it.
    std::vector<Vec2> offsets;
    /// The face that draws each code; null for a mark that is drawn as part of its letter, composed with it.
    std::vector<Font*> faces;

    int size() const { return static_cast<int>(codes.size()); }
    bool is_mark(int k) const { return bases[k] >= 0; }
    bool is_drawn(int k) const { return faces[k] != nullptr; }
};

/// Past this many marks on one letter, the rest are centred on it: no text has as many (Unicode's stream-safe text
/// has at most 30), and a run of them costs no more than its length.
constexpr int most_marks_placed = 30;

/// The canonical combining class of a mark.
int combining_class(char32_t code) {
    return hb_unicode_combining_class(hb_unicode_funcs_get_default(), code);
}

/// Where each mark of a letter that no anchor places stands from the pen of its letter, in ems, by the kind of mark
/// that it is: an overlay across the letter's middle; a mark attached below (cedilla, ogonek) at its foot; one attached
/// above on the right (horn) or a kana voicing mark at its upper right; any other centred on the letter's ink, and,
/// when drawn above the middle of the letter or below it, clear of the letter and the marks before it on that side.
void place_by_kind(Measured& paragraph, int letter, int end, std::span<const char> anchored) {
    constexpr int overlay = 1, kana_voicing = 8, attached_below = 202, attached_above_right = 216;
    constexpr char32_t ogonek = 0x0328;
    // How far a mark above or below stands clear of the ink before it on its side, and how far one attached below
    // reaches into its letter.
    constexpr float gap = 0.05f, overlap = 0.02f;
    Font& face = *paragraph.faces[letter];
    const char32_t code = paragraph.codes[letter];
    const Rect base_ink = face.ink(code);
    const bool inked = base_ink.width > 0;
    const Vec2 middle = inked ? base_ink.centre() : Vec2(face.advance(code) / 2, 0);
    // How far the ink of the letter and of the marks on it reaches upwards and downwards so far.
    float top = base_ink.max().y, bottom = base_ink.min().y;
    for (int k = letter + 1; k < end; ++k) {
        if (!paragraph.is_drawn(k)) continue;
        const Rect ink = paragraph.faces[k]->ink(paragraph.codes[k]);
        Vec2& offset = paragraph.offsets[k];
        if (!anchored[k - letter]) offset = Vec2(0);
        if (!anchored[k - letter] && ink.width > 0) {
            const bool placed = k - letter <= most_marks_placed;
            const int kind = placed ? combining_class(paragraph.codes[k]) : 0;
            offset.x = middle.x - ink.centre().x;
            if (kind == overlay) {
                offset.y = middle.y - ink.centre().y;
            } else if (kind == attached_below && inked) {
                if (paragraph.codes[k] == ogonek) offset.x = base_ink.max().x - ink.max().x;
                offset.y = base_ink.min().y + overlap - ink.max().y;
            } else if ((kind == attached_above_right || kind == kana_voicing) && inked) {
                offset.x = base_ink.max().x - ink.width / 3 - ink.min().x;
                offset.y = base_ink.max().y - (kind == kana_voicing ? ink.height : ink.height / 2) - ink.min().y;
            } else if (placed && ink.min().y > middle.y) {
                offset.y = std::max(0.0f, top + gap - ink.min().y);
            } else if (placed && ink.max().y < middle.y) {
                offset.y = std::min(0.0f, bottom - gap - ink.max().y);
            }
        }
        if (ink.height <= 0) continue;
        const float low = ink.min().y + offset.y, high = ink.max().y + offset.y;
        if (low > middle.y) top = std::max(top, high);
        if (high < middle.y) bottom = std::min(bottom, low);
    }
}

/// Each letter with its marks drawn from one face, as that face means them. Where the letter's face has the
/// character that the letter and some of its marks compose (as Unicode composes them), that is drawn, and those marks
/// are part of it. The marks left are drawn from the first face that draws the letter and all of them: the letter's
/// own, else the first of the fallbacks; where no face does, the letter stays with its face and each mark with its own.
void choose_faces(Measured& paragraph, const Styling& styling) {
    const int count = paragraph.size();
    static hb_unicode_funcs_t* const unicode = hb_unicode_funcs_get_default();
    for (int k = 0; k < count;) {
        int end = k + 1;
        while (end < count && paragraph.bases[end] == k) ++end;
        Font& family = *styling.faces[paragraph.sources[k]];
        const char32_t letter = paragraph.codes[k];
        Font& letter_face = family.font_with(letter);
        paragraph.faces[k] = &letter_face;
        for (int m = k + 1; m < end; ++m) paragraph.faces[m] = &family.font_with(paragraph.codes[m]);
        if (end == k + 1 || is_blank(letter) || is_invisible(letter)) {
            k = end;
            continue;
        }
        // Canonical composition: a mark joins the letter unless a mark before it that stays is of its class or
        // higher, or of none.
        const int last = std::min(end, k + 1 + most_marks_placed);
        char32_t composed = letter;
        int blocking = 0;
        std::u32string cluster;
        for (int m = k + 1; m < last; ++m) {
            const char32_t mark = paragraph.codes[m];
            const int kind = combining_class(mark);
            hb_codepoint_t joined = 0;
            // A mark of a style of its own, such as a colour, stays a mark of its own.
            const bool alike = styling.styles[paragraph.sources[m]] == styling.styles[paragraph.sources[k]];
            if (alike && (blocking == 0 || blocking < kind) && hb_unicode_compose(unicode, composed, mark, &joined) &&
                letter_face.draws(joined)) {
                composed = joined;
                paragraph.faces[m] = nullptr;
            } else {
                blocking = kind == 0 ? 256 : std::max(blocking, kind);
                cluster += mark;
            }
        }
        paragraph.codes[k] = composed;
        if (cluster.empty()) {
            k = end;
            continue;
        }
        Font* all = family.font_with_all(composed + cluster);
        if (!all && composed != letter) {
            // No face draws what is left of the cluster: one that draws the whole of it as written draws it.
            const std::u32string written = paragraph.codes.substr(k + 1, last - k - 1);
            if ((all = family.font_with_all(letter + written))) {
                paragraph.codes[k] = letter;
                cluster = written;
            }
        }
        if (all) {
            for (int m = k; m < last; ++m) paragraph.faces[m] = all;
        } else if (paragraph.codes[k] != letter) {
            // The composed letter stays, and each other mark comes from its own face.
            for (int m = k + 1; m < last; ++m) {
                if (paragraph.faces[m]) paragraph.faces[m] = &family.font_with(paragraph.codes[m]);
            }
        }
        k = end;
    }
}

/// Whether HarfBuzz places code k of a paragraph, in a run of the codes of its face: whether it is drawn, and no blank.
bool positioned(const Measured& paragraph, int k) {
    const char32_t code = paragraph.codes[k];
    return paragraph.is_drawn(k) && !is_blank(code) && !is_invisible(code);
}

Measured measured(const std::u32string& text, TextShaper::Span paragraph, const TextShaper::Paragraph* drawn,
                  const Styling& styling, float size) {
    Measured result;
    if (drawn) {
        result.codes = drawn->codes;
        result.sources.reserve(drawn->sources.size());
        for (const int source : drawn->sources) result.sources.push_back(paragraph.begin + source);
    } else {
        result.codes = text.substr(paragraph.begin, paragraph.end - paragraph.begin);
        result.sources.resize(result.codes.size());
        for (int k = 0; k < result.size(); ++k) result.sources[k] = paragraph.begin + k;
    }
    const int count = result.size();
    result.steps.resize(count);
    result.bases.assign(count, -1);
    result.offsets.resize(count);
    result.faces.resize(count);
    // Each letter's marks stand on it and take no room.
    bool marked = false;
    for (int k = 0; k < count;) {
        int end = k + 1;
        while (end < count && is_mark(result.codes[end])) result.bases[end++] = k;
        marked = marked || end > k + 1;
        k = end;
    }
    if (marked) {
        choose_faces(result, styling);
    } else {
        for (int k = 0; k < count; ++k) result.faces[k] = &styling.faces[result.sources[k]]->font_with(result.codes[k]);
    }

    // The direction in which each code is seen, for a paragraph that the shaper ordered.
    std::vector<bool> rightwards;
    if (drawn) {
        rightwards.assign(count, false);
        for (const TextShaper::Paragraph::Seen code : drawn->order(0, count)) rightwards[code.index] = code.rtl;
    }
    const auto rtl = [&](int k) { return drawn && rightwards[k]; };
    // The marks beyond the most that are placed on one letter are left out of its run, and centred on it.
    const auto in_run = [&](int k) {
        return positioned(result, k) && (!result.is_mark(k) || k - result.bases[k] <= most_marks_placed);
    };

    // Each run of one face and direction, between blanks, as HarfBuzz places it: kerned, and with the marks that the
    // face's anchors attach on their letters.
    std::vector<char> anchored(count);
    std::u32string run;
    std::vector<int> run_codes;
    for (int k = 0; k < count;) {
        if (!in_run(k)) {
            if (result.is_drawn(k) && !result.is_mark(k)) {
                const char32_t code = result.codes[k];
                result.steps[k] = styling.faces[result.sources[k]]->advance(code == '\t' ? ' ' : code) * size;
            }
            ++k;
            continue;
        }
        run.clear();
        run_codes.clear();
        Font& face = *result.faces[k];
        int end = k;
        for (; end < count; ++end) {
            if (!result.is_drawn(end) && result.is_mark(end)) continue;
            if (!in_run(end) || result.faces[end] != &face || rtl(end) != rtl(k)) break;
            run += result.codes[end];
            run_codes.push_back(end);
        }
        const std::span<const Font::Placed> placed = face.positions(run, rtl(k));
        for (std::size_t i = 0; i < run_codes.size(); ++i) {
            const int code = run_codes[i];
            if (!result.is_mark(code)) {
                result.steps[code] = placed[i].advance * size;
                result.offsets[code] = placed[i].offset * size;
            } else if (placed[i].attached) {
                result.offsets[code] = placed[i].offset;
                anchored[code] = true;
            }
        }
        k = end;
    }

    // The other marks by their kind, and every mark's offset in pixels.
    if (!marked) return result;
    for (int k = 0; k < count;) {
        int end = k + 1;
        while (end < count && result.bases[end] == k) ++end;
        if (end > k + 1) {
            place_by_kind(result, k, end, std::span<const char>(anchored).subspan(k, end - k));
            for (int m = k + 1; m < end; ++m) result.offsets[m] *= size;
        }
        k = end;
    }
    return result;
}

/// Where the line of a paragraph that starts at `begin` ends.
int line_end(const Measured& paragraph, int begin, const TextLayout::Style& style) {
    constexpr float rounding = 0.01f;
    const std::u32string& codes = paragraph.codes;
    float width = 0;
    int last_break = begin;
    for (int i = begin; i < paragraph.size(); ++i) {
        // A mark stays on its letter.
        if (paragraph.is_mark(i)) continue;
        if (i > begin) {
            const int before = paragraph.is_mark(i - 1) ? paragraph.bases[i - 1] : i - 1;
            if (may_break_between(codes[before], codes[i])) last_break = i;
        }
        width += paragraph.steps[i];
        if (style.wrap_width && width > *style.wrap_width + rounding && i > begin && !is_blank(codes[i])) {
            if (last_break > begin) return last_break;
            if (style.break_words) return i;
        }
    }
    return paragraph.size();
}

/// How much more room than the layout's font the faces that draw the codes [begin, end) of a paragraph need above and
/// below their baseline, in pixels.
struct Reach {
    float above = 0, below = 0;
};

Reach reach_of(const Measured& paragraph, int begin, int end, const Styling& styling, Font& font, float size) {
    const float ascent = font.ascent(), descent = font.line_height() - ascent;
    Reach reach;
    // Neighbours are mostly of one face.
    const Font* measured = &font;
    for (int k = begin; k < end; ++k) {
        const char32_t code = paragraph.codes[k];
        if (is_blank(code) || is_invisible(code) || !paragraph.is_drawn(k)) continue;
        Font& face = *paragraph.faces[k];
        if (&face == measured) continue;
        measured = &face;
        reach.above = std::max(reach.above, (face.ascent() - ascent) * size);
        reach.below = std::max(reach.below, (face.line_height() - face.ascent() - descent) * size);
    }
    return reach;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, Font& font, Style style)
    : TextLayout(StyledText::plain(text), font, style) {}

TextLayout::TextLayout(const StyledText& text, Font& font, Style style) {
    const std::u32string codes = to_utf32(text.text);
    const Styling styling(text, codes.size(), font);
    characters.reserve(codes.size());

    // A line end closes its paragraph; a text that ends with one opens another, empty one.
    std::vector<TextShaper::Span> paragraphs;
    for (std::size_t begin = 0;;) {
        std::size_t end = begin;
        while (end < codes.size() && !ends_line(codes[end])) ++end;
        paragraphs.push_back({static_cast<int>(begin), static_cast<int>(end)});
        if (end == codes.size()) break;
        begin = end + line_end_length(codes, end);
    }
    // Each line stands as far below the one before it as the font alone puts it, and further by what taller faces in
    // either of them need between their baselines.
    const float font_height = font.line_height() * style.size, ascent = font.ascent() * style.size;
    const float line_height = font_height * style.line_spacing;
    float lowered = 0, below_last = 0;

    const TextShaper* shaping = style.shaper ? style.shaper : shaper;
    const std::vector<std::unique_ptr<TextShaper::Paragraph>> shaped =
        shaping ? shaping->shape(codes, paragraphs) : std::vector<std::unique_ptr<TextShaper::Paragraph>>();

    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const TextShaper::Span span = paragraphs[p];
        const TextShaper::Paragraph* drawn = p < shaped.size() ? shaped[p].get() : nullptr;
        const Measured paragraph = measured(codes, span, drawn, styling, style.size);
        const bool leftwards = drawn && drawn->rtl();
        const auto add = [&](char32_t code, Vec2 pen, float advance, int source, bool rtl, Font* drawing = nullptr) {
            // A character that its family would draw from another face than the one its cluster is drawn from is
            // drawn from that face itself.
            Font* face = styling.faces[source];
            if (drawing && drawing != face && &face->font_with(code) != drawing) face = drawing;
            characters.push_back({code, pen, advance, face, styling.styles[source], source, rtl});
        };

        const std::size_t first_line = lines.size();
        for (int begin = 0;;) {
            const int end = line_end(paragraph, begin, style);
            const bool last = end == paragraph.size();
            int blanks = end;
            while (blanks > begin && is_blank(paragraph.codes[blanks - 1])) --blanks;
            // The blanks that a line was broken at follow it. Those that end a paragraph keep their place in its order,
            // where it reads on to, and take no room either: they hang out of the line there.
            const int content_end = last ? end : blanks;
            float hanging = 0;
            for (int k = blanks; k < content_end; ++k) hanging += paragraph.steps[k];

            const Reach reach = reach_of(paragraph, begin, content_end, styling, font, style.size);
            // The first line stands lower by what its faces need above the font, so that the layout's size holds
            // their ink too.
            lowered += lines.empty() ? reach.above
                                     : (font_height + below_last + reach.above) * style.line_spacing - line_height;
            below_last = reach.below;

            Line line{.begin = static_cast<int>(characters.size()),
                      .text_begin = begin == 0 ? span.begin : paragraph.sources[begin],
                      .text_end =
                          last ? span.end + static_cast<int>(line_end_length(codes, span.end)) : paragraph.sources[end],
                      .width = 0,
                      .block = 0,
                      .top = -line_height * static_cast<float>(lines.size()) - lowered};
            Vec2 pen(leftwards ? -hanging : 0, line.top - ascent);
            // Where each code of the line went among the characters; a mark composed with its letter goes nowhere.
            std::vector<int> placed(content_end - begin, -1);
            const auto place = [&](int k, bool rtl) {
                const char32_t code = paragraph.codes[k];
                if (!paragraph.is_drawn(k)) return;
                placed[k - begin] = static_cast<int>(characters.size());
                add(code, pen + paragraph.offsets[k], paragraph.steps[k], paragraph.sources[k], rtl,
                    paragraph.faces[k]);
                pen.x += paragraph.steps[k];
                if (!is_blank(code)) line.width = pen.x;
            };
            if (drawn) {
                for (const TextShaper::Paragraph::Seen seen : drawn->order(begin, content_end)) {
                    place(seen.index, seen.rtl);
                }
            } else {
                for (int k = begin; k < content_end; ++k) place(k, false);
            }
            line.end = static_cast<int>(characters.size());
            // Each mark stands on the letter that it was written after, wherever the order of the line put it.
            for (int k = begin; k < content_end; ++k) {
                const int letter = paragraph.bases[k];
                if (letter < begin || placed[k - begin] < 0 || placed[letter - begin] < 0) continue;
                Character& mark = characters[placed[k - begin]];
                mark.base = placed[letter - begin];
                mark.pen = characters[mark.base].pen + paragraph.offsets[k];
            }

            // The blanks that the line was broken at, and the paragraph's line end, stand where the paragraph reads on
            // to, out of the line's room: to the right of a line read from the left, to the left of one read from the
            // right.
            if (leftwards) pen.x = -hanging;
            for (int k = content_end; k < end; ++k) {
                const float step = paragraph.steps[k];
                if (leftwards) pen.x -= step;
                add(paragraph.codes[k], pen, step, paragraph.sources[k], leftwards);
                if (!leftwards) pen.x += step;
            }
            if (last) {
                for (int k = span.end; k < line.text_end; ++k) add(codes[k], pen, 0, k, leftwards);
            }
            line.tail_end = static_cast<int>(characters.size());
            line.block = line.width;
            lines.push_back(line);
            size.x = std::max(size.x, line.width);
            if (last) break;
            begin = end;
        }

        // The lines of a paragraph that reads from the right line up on their right side where a label is aligned to
        // the left.
        if (!leftwards) continue;
        const auto own_lines = std::span(lines).subspan(first_line);
        const float widest = std::ranges::max(own_lines, {}, &Line::width).width;
        for (Line& line : own_lines) line.block = widest;
    }
    // As far below the last line as its faces reach.
    size.y = -lines.back().top + font_height + below_last;
}

std::size_t TextLayout::line_of(int index) const {
    const auto line = std::ranges::partition_point(lines, [index](const Line& line) { return line.text_end <= index; });
    return line == lines.end() ? lines.size() - 1 : static_cast<std::size_t>(line - lines.begin());
}

Vec2 TextLayout::caret_position(int index) const {
    if (lines.empty()) return {};
    const std::size_t number = line_of(index);
    const Line& line = lines[number];
    // The character that stands for the one at `index`, else the last one before it, else the first one after it.
    const Character *at = nullptr, *before = nullptr, *after = nullptr;
    for (int i = line.begin; i < line.tail_end; ++i) {
        const Character& character = characters[i];
        if (character.source == index) {
            at = &character;
        } else if (character.source < index) {
            if (!before || character.source > before->source) before = &character;
        } else if (!after || character.source < after->source) {
            after = &character;
        }
    }
    return {caret_x(at, before, after), line.top};
}

float TextLayout::caret_x(const Character* at, const Character* before, const Character* after) const {
    // A mark has no edges of its own: whatever is typed before it or after it goes after its letter.
    const auto trailing = [this](const Character& c) {
        const Character& letter = c.base >= 0 ? characters[c.base] : c;
        return letter.rtl ? letter.pen.x : letter.pen.x + letter.advance;
    };
    const auto leading = [&](const Character& c) {
        if (c.base >= 0) return trailing(c);
        return c.rtl ? c.pen.x + c.advance : c.pen.x;
    };
    return at ? leading(*at) : before ? trailing(*before) : after ? leading(*after) : 0;
}

std::vector<float> TextLayout::caret_positions(const Line& line) const {
    const int first = line.text_begin, count = line.text_end - first + 1;
    // For each code point, the first and the last character that stand for it.
    std::vector<int> first_of(count, -1), last_of(count, -1);
    for (int i = line.begin; i < line.tail_end; ++i) {
        const int k = characters[i].source - first;
        if (k < 0 || k >= count) continue;
        if (first_of[k] < 0) first_of[k] = i;
        last_of[k] = i;
    }
    // The character that stands for each code point, else the first of the nearest one before it, else of the nearest
    // one after it, as `caret_position` chooses them.
    std::vector<int> before(count, -1), after(count, -1);
    for (int k = 1; k < count; ++k) before[k] = first_of[k - 1] >= 0 ? first_of[k - 1] : before[k - 1];
    for (int k = count - 2; k >= 0; --k) after[k] = first_of[k + 1] >= 0 ? first_of[k + 1] : after[k + 1];
    const auto character = [this](int i) { return i >= 0 ? &characters[i] : nullptr; };
    std::vector<float> carets(count);
    for (int k = 0; k < count; ++k)
        carets[k] = caret_x(character(last_of[k]), character(before[k]), character(after[k]));
    return carets;
}

std::string TextLayout::seen_text(const Line& line) const {
    std::u32string seen;
    for (int i = line.begin; i < line.end; ++i) {
        if (is_shown(characters[i].code)) seen += characters[i].code;
    }
    return to_utf8(seen);
}

}  // namespace engine
