/*
 * Reads markup into text with runs of style in one pass from left to right, and cuts such text
 * short. The parser gathers plain characters until a tag or a character reference begins, and
 * writes them in the style of the tags open so far before that tag changes it. OpenTags keeps what
 * is open, and Writer appends the characters and merges neighbours of equal style. Runs count code
 * points while the text is stored as UTF-8, so a run's ends are no byte offsets into it.
 */
#include "engine/text/styled_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/strings.h"
#include "engine/text/layout_characters.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, char32_t> named_characters[] = {
    {"amp", U'&'},   {"lt", U'<'},    {"gt", U'>'},    {"quot", U'"'},  {"apos", U'\''}, {"hellip", U'…'},
    {"ndash", U'–'}, {"mdash", U'—'}, {"lsquo", U'‘'}, {"rsquo", U'’'}, {"ldquo", U'“'}, {"rdquo", U'”'},
};

// Names are in lower case, since parse_color lowers what it is given before it compares.
constexpr std::pair<std::string_view, std::uint32_t> named_colors[] = {
    {"black", 0x000000},   {"white", 0xffffff},  {"red", 0xff0000},    {"lime", 0x00ff00}, {"green", 0x008000},
    {"blue", 0x0000ff},    {"yellow", 0xffff00}, {"cyan", 0x00ffff},   {"aqua", 0x00ffff}, {"magenta", 0xff00ff},
    {"fuchsia", 0xff00ff}, {"silver", 0xc0c0c0}, {"gray", 0x808080},   {"grey", 0x808080}, {"maroon", 0x800000},
    {"olive", 0x808000},   {"navy", 0x000080},   {"purple", 0x800080}, {"teal", 0x008080}, {"orange", 0xffa500},
};

/// The names of U+00A0 to U+00FF, in order: the accented letters and signs of Western European languages.
constexpr std::string_view latin_1_names[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
constexpr char32_t first_latin_1_name = 0xA0;

constexpr char32_t ellipsis = U'…';
constexpr char32_t largest_code_point = 0x10FFFF;

bool is_surrogate(std::uint32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

/// A colour name, "#rgb", "#rrggbb", or the six digits alone.
std::optional<Color> parse_color(std::string_view text) {
    const std::string name = to_lower(trim(text));
    for (const auto& [known, rgb] : named_colors) {
        if (name == known) return Color::hex(rgb);
    }
    std::string digits = name.starts_with('#') ? name.substr(1) : name;
    // Has to come before std::stoul, which throws on text without digits. An empty string passes
    // here and is turned away by its length below.
    if (!std::ranges::all_of(digits, [](unsigned char c) { return std::isxdigit(c); })) return std::nullopt;
    // Each digit stands for two equal ones: "#f80" becomes "ff8800".
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6) return std::nullopt;
    return Color::hex(static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16)));
}

/// The value of an attribute of a tag's inside, quoted or not; none when it has no such attribute.
std::optional<std::string> attribute(std::string_view inside, std::string_view wanted) {
    // The lambda below moves this position on, so each skip begins where the one before it
    // stopped.
    std::size_t at = 0;
    const auto skip = [&](auto is_skipped) {
        while (at < inside.size() && is_skipped(static_cast<unsigned char>(inside[at]))) ++at;
    };
    // Hides the is_blank of layout_characters.h within this function: here it is the white space
    // of a tag, and the slash.
    const auto is_blank = [](unsigned char c) { return std::isspace(c) || c == '/'; };
    const auto in_name = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    skip(in_name);  // the tag's own name
    while (at < inside.size()) {
        skip(is_blank);
        const std::size_t name_begin = at;
        skip(in_name);
        const std::string name = to_lower(inside.substr(name_begin, at - name_begin));
        // A character that begins no name, such as a stray quote, is stepped over; without this
        // the loop would stay on it for ever.
        if (name.empty()) ++at;
        skip(is_blank);
        if (at >= inside.size() || inside[at] != '=') continue;
        ++at;
        skip(is_blank);
        std::size_t value_begin = at, value_end;
        if (at < inside.size() && (inside[at] == '"' || inside[at] == '\'')) {
            // A value whose closing quote is missing runs to the end of the tag, and the position
            // past that end stops the loop.
            value_end = std::min(inside.find(inside[at], at + 1), inside.size());
            ++value_begin;
            at = value_end + 1;
        } else {
            skip([](unsigned char c) { return !std::isspace(c); });
            value_end = at;
        }
        // Only the name read is lowered, so `wanted` must be given in lower case. The first
        // attribute of that name wins.
        if (name == wanted) return std::string(inside.substr(value_begin, value_end - value_begin));
    }
    return std::nullopt;
}

/// The character of a reference that begins at `at` with "&", and its length; none when it is no known one.
std::optional<std::pair<char32_t, std::size_t>> character_reference(std::string_view text, std::size_t at) {
    constexpr std::size_t longest = 10;
    // Only as far as the longest reference reaches, so that a text of many "&" is read once.
    const std::size_t found = text.substr(at, longest + 1).find(';');
    if (found == std::string_view::npos) return std::nullopt;
    const std::size_t end = at + found;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    const std::size_t length = end - at + 1;
    if (name.starts_with('#')) {
        const bool is_hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string digits(name.substr(is_hex ? 2 : 1));
        const auto is_digit = [is_hex](unsigned char c) { return is_hex ? std::isxdigit(c) : std::isdigit(c); };
        if (digits.empty() || !std::ranges::all_of(digits, is_digit)) return std::nullopt;
        // Cannot overflow: the ";" is at most ten characters after the "&", which leaves room for
        // eight decimal or seven hexadecimal digits.
        const std::uint32_t code = static_cast<std::uint32_t>(std::stoul(digits, nullptr, is_hex ? 16 : 10));
        // One that names no character stands for nothing.
        const bool names_one = code > 0 && code <= largest_code_point && !is_surrogate(code);
        // Zero tells the parser to drop the reference and write nothing, whereas no result at all
        // makes it keep the "&" as text.
        return std::pair{names_one ? char32_t{code} : char32_t{0}, length};
    }
    for (const auto& [known, character] : named_characters) {
        if (name == known) return std::pair{character, length};
    }
    // The place in the table gives the code: "eacute" is at index 73, and 0xA0 + 73 is 0xE9. Case
    // matters, as "Eacute" is another letter.
    for (std::size_t i = 0; i < std::size(latin_1_names); ++i) {
        if (name == latin_1_names[i]) return std::pair{static_cast<char32_t>(first_latin_1_name + i), length};
    }
    return std::nullopt;
}

/// What the open tags ask for. Each <font> is closed by the next </font>, also one that sets no colour.
class OpenTags {
public:
    void open(const std::string& name, std::string_view inside) {
        if (name == "font") {
            const auto wanted = attribute(inside, "color");
            const auto color = wanted ? parse_color(*wanted) : std::nullopt;
            // A tag without a colour that can be read repeats the colour around it, so that its
            // own </font> takes away that copy and not the outer colour. In <font
            // color="red"><font>a</font>b</font> both letters are red.
            colors_.push_back(color ? color : colors_.empty() ? std::nullopt : colors_.back());
        }
        if (int* depth = depth_of(name)) ++*depth;
    }
    void close(const std::string& name) {
        if (name == "font" && !colors_.empty()) colors_.pop_back();
        // Depths are counted so that in <b><b>x</b>y</b> the y is still bold. A closing tag with
        // nothing open leaves the depth at 0, so the next opening tag still takes effect.
        if (int* depth = depth_of(name)) *depth = std::max(0, *depth - 1);
    }
    StyledText::Style style() const {
        return {bold_ > 0, italic_ > 0, underline_ > 0, colors_.empty() ? std::nullopt : colors_.back()};
    }

private:
    int* depth_of(const std::string& name) {
        return name == "b" ? &bold_ : name == "i" ? &italic_ : name == "u" ? &underline_ : nullptr;
    }

    int bold_ = 0, italic_ = 0, underline_ = 0;
    // One entry for each open <font>, the innermost last; an entry without a value keeps the
    // colour of the whole text.
    std::vector<std::optional<Color>> colors_;
};

/// Appends characters in a style, joining the runs of equal styles.
class Writer {
public:
    void add(std::u32string_view characters, const StyledText::Style& style) {
        if (characters.empty()) return;
        // A new run starts empty at the current count and is stretched below to take in the
        // characters, so runs follow each other without gaps.
        if (result_.runs.empty() || result_.runs.back().style != style) result_.runs.push_back({count_, count_, style});
        count_ += static_cast<int>(characters.size());
        result_.runs.back().end = count_;
        result_.text += to_utf8(characters);
    }
    // Moves the result out, so a writer is finished once, after its last characters.
    StyledText finish() { return std::move(result_); }

private:
    StyledText result_;
    int count_ = 0;
};

}  // namespace

// For "a<b>c</b>", the "a" is written plain when <b> is met and the "c" bold when </b> is met,
// which gives the text "ac" with the runs 0 to 1 and 1 to 2.
StyledText StyledText::parse(std::string_view markup) {
    Writer writer;
    OpenTags tags;
    std::size_t plain_begin = 0;
    // Writes what has been passed over since `plain_begin` in the style of this moment, so it has
    // to run before a tag is opened or closed.
    const auto flush = [&](std::size_t end) {
        writer.add(to_utf32(markup.substr(plain_begin, end - plain_begin)), tags.style());
    };
    for (std::size_t at = 0; at < markup.size();) {
        if (markup[at] == '&') {
            if (const auto reference = character_reference(markup, at)) {
                flush(at);
                if (reference->first) writer.add({&reference->first, 1}, tags.style());
                plain_begin = at += reference->second;
                continue;
            }
        }
        if (markup[at] == '<') {
            // A tag is "<" and a letter, or "</" and a letter, up to the next ">" on the same line.
            const bool closes = at + 1 < markup.size() && markup[at + 1] == '/';
            const std::size_t name_begin = at + (closes ? 2 : 1);
            // Stopping at another "<" leaves the first one as text: in "<b <i>x" the "<b " is kept
            // and <i> is the tag.
            const std::size_t end = markup.find_first_of("<>\n", name_begin);
            if (name_begin < markup.size() && std::isalpha(static_cast<unsigned char>(markup[name_begin])) &&
                end != std::string_view::npos && markup[end] == '>') {
                flush(at);
                const std::string_view inside = markup.substr(name_begin, end - name_begin);
                const auto name_end = std::ranges::find_if_not(inside, [](unsigned char c) { return std::isalnum(c); });
                const std::string name = to_lower({inside.begin(), name_end});
                // An empty tag such as <br/> opens nothing.
                if (name == "br") writer.add(U"\n", tags.style());
                if (closes) tags.close(name);
                if (!closes && !inside.ends_with('/')) tags.open(name, inside);
                plain_begin = at = end + 1;
                continue;
            }
        }
        ++at;
    }
    flush(markup.size());
    return writer.finish();
}

StyledText StyledText::plain(std::string_view text) {
    Writer writer;
    writer.add(to_utf32(text), {});
    return writer.finish();
}

// Of " ab cd" with a count of 4, the blanks at both ends of " ab " go, which leaves "ab…". Blanks
// at the beginning thus use up the count, and the ellipsis is added even when nothing is cut off.
StyledText StyledText::shortened(std::size_t count) const {
    const std::u32string codes = to_utf32(text);
    std::size_t first = 0, kept = std::min(count, codes.size());
    while (kept > 0 && is_blank(codes[kept - 1])) --kept;
    while (first < kept && is_blank(codes[first])) ++first;
    Writer writer;
    for (const Run& run : runs) {
        // The part of the run that lies within what is kept; a run wholly outside comes out empty
        // or reversed and is passed over.
        const std::size_t begin = std::max<std::size_t>(run.begin, first), end = std::min<std::size_t>(run.end, kept);
        if (begin < end) writer.add(std::u32string_view(codes).substr(begin, end - begin), run.style);
    }
    // With the style of the last character kept, the ellipsis joins its run. When nothing is kept,
    // it stands alone in the plain style.
    writer.add({&ellipsis, 1}, kept > 0 ? style_at(static_cast<int>(kept) - 1) : Style());
    return writer.finish();
}

StyledText::Style StyledText::style_at(int index) const {
    // The first run that ends after the index holds it, because runs are in order and without
    // gaps; past the last one the style is plain.
    const auto run = std::ranges::find_if(runs, [index](const Run& run) { return index < run.end; });
    return run == runs.end() ? Style() : run->style;
}

}  // namespace engine
