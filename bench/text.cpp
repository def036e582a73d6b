// How the passes over one line of text grow with its length. A cue, a label or a title is as long as its file makes
// it, so every pass should be linear: a line ten times as long should take about ten times as long.

#include <malloc.h>

#include <functional>

#include "bench/tools.h"
#include "engine/base/strings.h"
#include "engine/text/styled_text.h"
#include "engine/text/text_layout.h"
#include "player/timed/subtitle.h"
#include "rtl/arabic_text_util.h"
#include "rtl/bidi.h"
#include "rtl/shaping.h"

namespace pellora::bench {
namespace {

constexpr std::size_t short_line = 10'000, long_line = 100'000;

/// A line of `length` characters.
using Shape = std::u32string (*)(std::size_t length);

std::u32string repeated(std::u32string_view piece, std::size_t length) {
    std::u32string line;
    while (line.size() < length) line += piece;
    line.resize(length);
    return line;
}

/// `first`, then `filling` until the line is long enough.
std::u32string filled(std::u32string_view first, char32_t filling, std::size_t length) {
    std::u32string line(first);
    line.resize(length, filling);
    return line;
}

/// Half of it opens, then an Arabic word, then the other half closes.
std::u32string nested(char32_t opening, char32_t closing, std::size_t length) {
    const std::u32string_view word = U"مرحبا";
    const std::size_t depth = (length - word.size()) / 2;
    return std::u32string(depth, opening) + std::u32string(word) + std::u32string(depth, closing);
}

constexpr std::pair<std::string_view, Shape> shapes[] = {
    {"an ordinary sentence", [](std::size_t n) { return repeated(U"قال John في 2024: «نعم» (مرحباً) 3.5% - ", n); }},
    {"one long word", [](std::size_t n) { return repeated(U"بت", n); }},
    {"unclosed override codes", [](std::size_t n) { return repeated(U"{\\i1 word ", n); }},
    {"ampersands", [](std::size_t n) { return repeated(U"&", n); }},
    {"unclosed tags", [](std::size_t n) { return repeated(U"<b word ", n); }},
    {"marks on one letter", [](std::size_t n) { return filled(U"ب", U'\u064E', n); }},
    {"nested embeddings", [](std::size_t n) { return nested(U'\u202B', U'\u202C', n); }},
    {"digits after a letter", [](std::size_t n) { return filled(U"ب ", U'1', n); }},
    {"nested isolates", [](std::size_t n) { return nested(U'\u2067', U'\u2069', n); }},
    {"isolates in a row", [](std::size_t n) { return repeated(U"\u2066a\u2069ب", n); }},
    {"brackets", [](std::size_t n) { return repeated(U"(ب) ", n); }},
    {"marks between words", [](std::size_t n) { return repeated(U"abc\u200Fب\u200E", n); }},
    {"paragraph separators", [](std::size_t n) { return repeated(U"ب abc\u2029", n); }},
};

/// One pass over a line, which the label of a subtitle or a title goes through. It hands back what it made, so that
/// the caller chooses when that is freed.
using Made = std::shared_ptr<const void>;
using Pass = Made (*)(const std::u32string& line);

template <class T>
Made made(T&& result) {
    return std::make_shared<const std::decay_t<T>>(std::forward<T>(result));
}

Font& font() {
    static const std::shared_ptr<Font> regular = Font::regular();
    return *regular;
}

constexpr float font_size = 32, label_width = 1200;

/// The order step alone: each paragraph's levels, and the line that it makes ordered by them.
Made order(const std::u32string& line) {
    std::vector<std::vector<std::size_t>> orders;
    for (std::size_t begin = 0; begin <= line.size();) {
        std::size_t end = begin;
        while (end < line.size() && !ends_line(line[end])) ++end;
        const std::u32string_view paragraph = std::u32string_view(line).substr(begin, end - begin);
        const std::vector<RTL::BidiClass> classes = RTL::bidi_classes(paragraph);
        orders.push_back(
            RTL::line_order(classes, RTL::line_levels(classes, RTL::paragraph_levels(paragraph, classes, 1), 1)));
        begin = end + std::max<std::size_t>(line_end_length(line, end), 1);
    }
    return made(std::move(orders));
}

constexpr std::pair<std::string_view, Pass> passes[] = {
    {"override codes", [](const std::u32string& line) { return made(subtitle_markup(to_utf8(line))); }},
    {"markup", [](const std::u32string& line) { return made(StyledText::parse(to_utf8(line))); }},
    {"shaping", [](const std::u32string& line) { return made(RTL::shape(line, RTL::NumberFormat::Context)); }},
    {"order", order},
    {"arranging",
     [](const std::u32string& line) {
         return made(TextLayout(to_utf8(line), font(), {.size = font_size, .shaper = &ArabicTextUtil::shaper()}));
     }},
    {"wrapping",
     [](const std::u32string& line) {
         return made(TextLayout(to_utf8(line), font(), {font_size, label_width, 1, true, &ArabicTextUtil::shaper()}));
     }},
    {"layout",
     [](const std::u32string& line) {
         return made(TextLayout(to_utf8(line), font(), {font_size, label_width}));
     }},
};

struct Growth {
    /// Processor seconds for one pass over the longer line.
    double at_long = 0;
    /// How many times as long as over the shorter line.
    double growth = 0;
};

/// Under load a pass's time drifts by as much as half within a second, as other programs share the processor's cores
/// and caches, and now and then a single run is slowed further by an interruption. So each round times the longer
/// line once between two halves of as many runs of the shorter one as it is shorter, and the growth is the median of
/// the rounds' ratios: the two lengths are always compared in the same state of the machine, a drift during a round
/// weighs on both alike, and a lone slow round moves the figure no more than any other. One run of each beforehand
/// touches the memory that the rounds then reuse.
Growth growth_of(Pass pass, const std::u32string& shorter, const std::u32string& longer) {
    constexpr int least_rounds = 11, most_rounds = 41;
    constexpr double enough = 0.3;
    const std::size_t repeats = longer.size() / shorter.size();
    // What the shorter line's runs make is kept until the last of them, and freed in the time measured, so that
    // they fill and free as much memory as the longer line's one run does. Were each freed at once, the next would
    // reuse its memory while it is still in the processor's cache, and only the longer line's run would wait for
    // memory further away.
    const auto timed = [pass](const std::u32string& line, std::size_t times) {
        std::vector<Made> kept;
        kept.reserve(times);
        const double start = thread_cpu();
        for (std::size_t i = 0; i < times; ++i) kept.push_back(pass(line));
        kept.clear();
        return thread_cpu() - start;
    };
    timed(longer, 1), timed(shorter, 1);
    std::vector<double> at_long, ratios;
    double spent = 0;
    for (int round = 0; round < most_rounds && (round < least_rounds || spent < enough); ++round) {
        const double before = timed(shorter, repeats / 2), longer_seconds = timed(longer, 1);
        const double shorter_seconds = before + timed(shorter, repeats - repeats / 2);
        at_long.push_back(longer_seconds);
        ratios.push_back(longer_seconds / shorter_seconds * static_cast<double>(repeats));
        spent += longer_seconds + shorter_seconds;
    }
    return {median(at_long), median(ratios)};
}

}  // namespace

void text(const Display&) {
    constexpr double growth_goal = 12;
    // Both lengths reuse the memory of the runs before them: otherwise only the longer one's blocks would go back to
    // the system after each run, and its runs would also measure the system clearing them again.
    constexpr int kept_bytes = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, kept_bytes / 8);
    mallopt(M_TRIM_THRESHOLD, kept_bytes);
    for (const auto& [shape, make] : shapes) {
        const std::u32string shorter = make(short_line), longer = make(long_line);
        double worst = 0;
        std::string worst_pass, times;
        for (const auto& [name, pass] : passes) {
            const auto [at_long, growth] = growth_of(pass, shorter, longer);
            times += concat(times.empty() ? "" : ", ", name, " ", milliseconds(at_long), " (", format_fixed(growth, 1),
                            "x)");
            if (growth > worst) worst = growth, worst_pass = name;
        }
        report(concat("10,000 to 100,000 characters: ", shape), concat(format_fixed(worst, 1), "x (", worst_pass, ")"),
               concat("at 100,000: ", times), "about 10x, at most 12x", worst <= growth_goal);
    }
}

}  // namespace pellora::bench
