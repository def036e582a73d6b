#include "engine/text/text_layout.h"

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
    /// Whether any of the faces has kerning.
    bool kerns;

    Styling(const StyledText& text, std::size_t count, Font& font)
        : faces(count, &font), styles(count), kerns(font.kerns()) {
        for (const StyledText::Run& run : text.runs) {
            Font& face = font.styled(run.style.bold, run.style.italic);
            kerns = kerns || face.kerns();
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
    std::vector<float> steps;
    /// How much closer each code stands to the one before it that is no mark, where the two stand side by side as
    /// they are seen; empty where no face kerns.
    std::vector<float> kerns;
    /// For a combining mark, the code before it that it is drawn on, its letter: the first before it that is no mark.
    /// -1 for every other code, and for a mark that begins the paragraph.
    std::vector<int> bases;
    /// For a mark on a letter, where it is drawn from the pen of its letter; empty where there is none.
    std::vector<Vec2> offsets;

    int size() const { return static_cast<int>(codes.size()); }
    bool is_mark(int k) const { return bases[k] >= 0; }
    float kern(int k) const { return kerns.empty() ? 0 : kerns[k]; }
};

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
    const auto face_of = [&](int k) -> Font& { return *styling.faces[result.sources[k]]; };
    // Each letter's marks stand on it, where its face places them, and take no room.
    for (int k = 0; k < count;) {
        const char32_t code = result.codes[k];
        int end = k + 1;
        while (end < count && is_mark(result.codes[end])) result.bases[end++] = k;
        result.steps[k] = face_of(k).advance(code == '\t' ? ' ' : code) * size;
        if (end > k + 1) {
            result.offsets.resize(count);
            const std::span<const Vec2> offsets =
                face_of(k).mark_offsets(std::u32string_view(result.codes).substr(k, end - k));
            for (int m = k + 1; m < end; ++m) result.offsets[m] = offsets[m - k - 1] * size;
        }
        k = end;
    }

    // Kerning, between letters of one face with only marks between them, as they stand side by side when seen: in the
    // order in which they are read where that is from the left, and the other way round where it is from the right.
    if (!styling.kerns) return result;
    result.kerns.resize(count);
    std::vector<TextShaper::Paragraph::Seen> seen;
    for (int k = 1, before = 0; k < count; ++k) {
        if (result.is_mark(k)) continue;
        const int left = std::exchange(before, k);
        if (is_blank(result.codes[left]) || is_blank(result.codes[k]) || &face_of(left) != &face_of(k)) continue;
        const float forwards = face_of(k).kerning(result.codes[left], result.codes[k]);
        const float backwards = drawn ? face_of(k).kerning(result.codes[k], result.codes[left]) : 0;
        if (forwards == 0 && backwards == 0) continue;
        // Only a paragraph that kerns asks for the direction of each code, from its order as a single line.
        if (drawn && seen.empty()) {
            seen.assign(count, {-1, false});
            for (const TextShaper::Paragraph::Seen code : drawn->order(0, count)) seen[code.index] = code;
        }
        const bool rtl = drawn && seen[k].rtl;
        if (!drawn || (seen[left].index >= 0 && seen[k].index >= 0 && seen[left].rtl == rtl)) {
            result.kerns[k] = (rtl ? backwards : forwards) * size;
        }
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
        width += paragraph.steps[i] + (i > begin ? paragraph.kern(i) : 0);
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
        if (is_blank(code) || is_invisible(code)) continue;
        Font& face = styling.faces[paragraph.sources[k]]->font_with(code);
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
        const auto add = [&](char32_t code, Vec2 pen, float advance, int source, bool rtl) {
            characters.push_back({code, pen, advance, styling.faces[source], styling.styles[source], source, rtl});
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
            // Where each code of the line went among the characters, and the last letter placed, unless a blank or a
            // mark came after it.
            std::vector<int> placed(content_end - begin, -1);
            int letter_before = -1;
            const auto place = [&](int k, bool rtl) {
                const char32_t code = paragraph.codes[k];
                if (is_blank(code)) {
                    letter_before = -1;
                } else if (!paragraph.is_mark(k)) {
                    // Kerned with the letter that stands on its left, when a face draws both.
                    if (styling.kerns && letter_before >= 0 &&
                        characters[letter_before].face == styling.faces[paragraph.sources[k]]) {
                        Character& left = characters[letter_before];
                        const float kern = left.face->kerning(left.code, code) * style.size;
                        left.advance += kern;
                        pen.x += kern;
                    }
                    letter_before = static_cast<int>(characters.size());
                }
                placed[k - begin] = static_cast<int>(characters.size());
                add(code, pen, paragraph.steps[k], paragraph.sources[k], rtl);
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
            for (int k = begin; !paragraph.offsets.empty() && k < content_end; ++k) {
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
