#include "rtl/rtl.h"

#include <algorithm>

#include "engine/text/text_layout.h"
#include "rtl/shaping.h"

namespace pellora::RTL {
namespace {

using Line = std::u32string;
using LineView = std::u32string_view;

/// Each opening sign stands before its mirror image.
constexpr LineView block_signs = U"()<>[]{}«»";
constexpr LineView brackets = U"()[]{}«»";
constexpr LineView sentence_marks = U".,:;!?\u060C\u061B\u061F";
constexpr float wrap_margin = 4;

bool is_one_of(LineView set, char32_t c) {
    return set.find(c) != LineView::npos;
}

char32_t ReverseBlockSign(char32_t c) {
    const auto position = block_signs.find(c);
    return position == LineView::npos ? c : block_signs[position ^ 1];
}

/// As it is seen when it is read from the right.
Line mirrored(LineView text) {
    Line seen(text.rbegin(), text.rend());
    std::ranges::transform(seen, seen.begin(), ReverseBlockSign);
    return seen;
}

/// The name of God has a ligature of its own. Both words are in reading order.
Line with_ligature(Line word) {
    const bool has_alef = word.starts_with(U'\uFE8D') || word.starts_with(U'\uFE83');
    const LineView rest = LineView(word).substr(has_alef ? 1 : 0);
    if (rest != U"\uFEDF\uFEE0\uFEEA" && rest != U"\uFEDF\uFEE0\uFE94") return word;
    return has_alef ? U"\uFE8D\uFDF2" : U"\uFDF2";
}

/// A word with right-to-left letters, as it is seen. Latin and numbers within it keep reading from the left.
Line ModifyMixedWord(LineView word) {
    const auto reads_from_left = [](char32_t c) { return !is_rtl_letter(c) && !IsPunctuationMarks(c); };
    Line seen;
    for (auto begin = word.begin(); begin != word.end();) {
        const auto latin = std::find_if(begin, word.end(), reads_from_left);
        seen.insert(0, mirrored({begin, latin}));
        begin = std::find_if(latin, word.end(), is_rtl_letter);
        while (begin != latin && IsPunctuationMarks(begin[-1])) --begin;
        seen.insert(0, LineView(latin, begin));
    }
    return seen;
}

/// Neighbouring words that read in one direction, in reading order.
struct Run {
    bool rtl = false;
    Line text;
};

/// The pieces between single blanks. A surplus blank between two directions is an empty run.
std::vector<Run> split_into_runs(LineView line) {
    std::vector<Run> runs;
    std::size_t blanks = 0;
    for (std::size_t begin = 0; begin <= line.size();) {
        const std::size_t end = std::min(line.find(U' ', begin), line.size());
        const Line word = with_ligature(Line(line.substr(begin, end - begin)));
        begin = end + 1;
        if (word.empty()) {
            ++blanks;
            continue;
        }
        const bool rtl = std::ranges::any_of(word, [](char32_t c) { return is_rtl_letter(c) || IsRTLNumber(c); });
        if (!runs.empty() && runs.back().rtl == rtl) {
            runs.back().text.append(blanks + 1, U' ').append(word);
        } else {
            runs.resize(runs.size() + blanks);
            runs.push_back({rtl, word});
        }
        blanks = 0;
    }
    runs.resize(runs.size() + blanks);
    return runs;
}

/// Right-to-left words, as they are seen. Numbers and formulas among them stay as written.
Line rtl_words(LineView text) {
    Line seen;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find(U' ', begin), text.size());
        const LineView word = text.substr(begin, end - begin);
        const bool is_formula = std::ranges::any_of(word, IsRTLNumber) && std::ranges::none_of(word, is_rtl_letter);
        if (begin > 0) seen.insert(0, 1, U' ');
        seen.insert(0, is_formula ? Line(word) : ModifyMixedWord(word));
        begin = end + 1;
    }
    return seen;
}

/// The marks at the ends of a run that belong to the sentence around it.
struct Framed {
    LineView before, inner, after;
};

/// Those are brackets whose partner lies outside and, with `with_sentence_marks`, a final comma, full stop or the like.
Framed split_off_frame(LineView run, bool with_sentence_marks) {
    const auto lacks_partner = [run](char32_t c) {
        return is_one_of(brackets, c) && std::ranges::count(run, c) > std::ranges::count(run, ReverseBlockSign(c));
    };
    std::size_t begin = 0, end = run.size();
    while (begin < end && lacks_partner(run[begin])) ++begin;
    for (std::size_t at = end; at > begin && IsPunctuationMarks(run[at - 1]); --at) {
        const char32_t mark = run[at - 1];
        if (lacks_partner(mark) || (with_sentence_marks && at == end && is_one_of(sentence_marks, mark))) end = at - 1;
    }
    return {run.substr(0, begin), run.substr(begin, end - begin), run.substr(end)};
}

Line as_seen(const Run& run, bool isLTRContext, bool is_last) {
    if (run.rtl != isLTRContext) return run.rtl ? rtl_words(run.text) : run.text;
    // A run against the line's direction. At the end of a line, Latin keeps its own full stop.
    const auto [before, inner, after] = split_off_frame(run.text, run.rtl || !is_last);
    if (run.rtl) return Line(before) + rtl_words(inner) + Line(after);
    return mirrored(after) + Line(inner) + mirrored(before);
}

std::string ConvertLine(std::string_view line, NumberFormat numberFormat, bool isLTRContext) {
    const std::vector<Run> runs = split_into_runs(shape(to_utf32(line), numberFormat));
    std::vector<std::string> pieces;
    for (const Run& run : runs) pieces.push_back(to_utf8(as_seen(run, isLTRContext, &run == &runs.back())));
    if (!isLTRContext) std::ranges::reverse(pieces);
    std::string seen = join(pieces, " ");
    if (seen.ends_with(' ') && !line.ends_with(' ')) seen.pop_back();
    return seen;
}

/// Pieces of the line, still unshaped and in reading order, without the blanks at which it was broken.
std::vector<std::string> BreakAtWordWrap(std::string_view line, float width, TextStyle style,
                                         NumberFormat numberFormat) {
    Font& font = style.font ? *style.font : *Font::regular();
    const float blank = font.advance(U' ') * style.size;
    std::vector<std::string> pieces;
    float used = 0;
    for (const std::string& word : split(line, " ")) {
        const float needed = TextLayout(to_utf8(shape(to_utf32(word), numberFormat)), font, {style.size}).size.x;
        used += blank + needed;
        if (pieces.empty() || (used > width && !word.empty())) {
            pieces.push_back(word);
            used = needed;
        } else {
            pieces.back() += " " + word;
        }
    }
    return pieces;
}

}  // namespace

std::vector<std::string> SplitIntoLine(std::string_view text) {
    return split(replace_all(text, "\r\n", "\n"), "\n");
}

std::string Convert(std::string_view originalText, NumberFormat numberFormat, bool isLTRContext) {
    std::vector<std::string> lines = SplitIntoLine(originalText);
    for (std::string& line : lines) line = ConvertLine(line, numberFormat, isLTRContext);
    return join(lines, "\n");
}

std::string ConvertWordWrap(std::string_view originalText, float rtlWidth, TextStyle rtlStyle,
                            NumberFormat numberFormat, bool isLTRContext) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitIntoLine(originalText)) {
        for (const std::string& piece : BreakAtWordWrap(line, rtlWidth - wrap_margin, rtlStyle, numberFormat)) {
            lines.push_back(ConvertLine(piece, numberFormat, isLTRContext));
        }
    }
    return join(lines, "\n");
}

}  // namespace pellora::RTL
