#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace engine {
namespace {

bool is_blank(char32_t code) {
    return code == ' ' || code == '\t' || code == '\r' || code == 0x3000 || ends_line(code);
}

bool is_east_asian(char32_t code) {
    return (code >= 0x2E80 && code <= 0xD7AF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

bool may_break_between(char32_t before, char32_t after) {
    constexpr std::u32string_view never_first = U"、。，．！？）」』ー,.!?)";
    if (is_blank(after) || never_first.find(after) != std::u32string_view::npos) return false;
    return is_blank(before) || before == '-' || is_east_asian(before) || is_east_asian(after);
}

/// The text's code points, each with the face that draws it and how far it moves the pen.
struct Faced {
    std::u32string codes;
    std::vector<Font*> faces;
    std::vector<StyledText::Style> styles;
    std::vector<float> steps;
};

Faced faced(const StyledText& text, Font& font, float size) {
    Faced result{to_utf32(text.text), {}, {}, {}};
    const std::u32string& codes = result.codes;
    result.faces.assign(codes.size(), &font);
    result.styles.resize(codes.size());
    for (const StyledText::Run& run : text.runs) {
        Font& face = font.styled(run.style.bold, run.style.italic);
        const int end = std::min(run.end, static_cast<int>(codes.size()));
        for (int i = run.begin; i < end; ++i) result.faces[i] = &face, result.styles[i] = run.style;
    }
    result.steps.resize(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (ends_line(codes[i])) continue;
        Font& face = *result.faces[i];
        const bool same_face = i + 1 < codes.size() && result.faces[i + 1] == &face;
        result.steps[i] =
            (face.advance(codes[i] == '\t' ? ' ' : codes[i]) + (same_face ? face.kerning(codes[i], codes[i + 1]) : 0)) *
            size;
    }
    return result;
}

/// Where the line that starts at `begin` ends.
int line_end(const Faced& text, int begin, const TextLayout::Style& style) {
    const std::u32string& codes = text.codes;
    constexpr float rounding = 0.01f;
    float width = 0;
    int last_break = begin;
    for (int i = begin; i < std::ssize(codes); ++i) {
        if (ends_line(codes[i])) return i + 1;
        if (i > begin && may_break_between(codes[i - 1], codes[i])) last_break = i;
        width += text.steps[i];
        if (style.wrap_width && width > *style.wrap_width + rounding && i > begin && !is_blank(codes[i])) {
            return last_break > begin ? last_break : i;
        }
    }
    return static_cast<int>(codes.size());
}

}  // namespace

bool ends_line(char32_t code) {
    constexpr char32_t next_line = 0x0085, line_separator = 0x2028, paragraph_separator = 0x2029;
    // The information separators between files, groups and records end paragraphs too.
    constexpr char32_t first_information_separator = 0x1C, last_information_separator = 0x1E;
    return code == '\n' || code == next_line || code == line_separator || code == paragraph_separator ||
           (code >= first_information_separator && code <= last_information_separator);
}

TextLayout::TextLayout(std::string_view text, Font& font, Style style)
    : TextLayout(StyledText::plain(text), font, style) {}

TextLayout::TextLayout(const StyledText& text, Font& font, Style style)
    : line_height(font.line_height() * style.size * style.line_spacing), ascent(font.ascent() * style.size) {
    const Faced styled = faced(text, font, style.size);
    const std::u32string& codes = styled.codes;
    characters.reserve(codes.size());
    for (int begin = 0;;) {
        Line line{begin, line_end(styled, begin, style), 0};
        end_pen_ = {0, -ascent - line_height * static_cast<float>(lines.size())};
        for (int i = line.begin; i < line.end; ++i) {
            const float advance = styled.steps[i];
            characters.push_back({codes[i], end_pen_, advance, styled.faces[i], styled.styles[i]});
            end_pen_.x += advance;
            if (!is_blank(codes[i])) line.width = end_pen_.x;
        }
        lines.push_back(line);
        size.x = std::max(size.x, line.width);
        const bool opens_another = line.end > line.begin && ends_line(codes[line.end - 1]);
        if (line.end == std::ssize(codes) && !opens_another) break;
        begin = line.end;
    }
    size.y = font.line_height() * style.size + line_height * static_cast<float>(lines.size() - 1);
}

Vec2 TextLayout::caret_position(int index) const {
    return (index < std::ssize(characters) ? characters[std::max(index, 0)].pen : end_pen_) + Vec2(0, ascent);
}

}  // namespace engine
