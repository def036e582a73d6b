#pragma once

#include <cstddef>
#include <string_view>

/// The characters that steer how text is laid out rather than being drawn: the ends of lines, the blanks that lines
/// break at, and the invisible format characters. Font, layout and the ordering of lines all ask these.
namespace engine {

/// A line feed, a carriage return, the next line (U+0085), the separators of files, groups and records (U+001C to
/// U+001E), the line separator (U+2028) or the paragraph separator (U+2029): its line ends after it.
bool ends_line(char32_t code);

/// How many characters the line end at `at` takes: 2 for a carriage return and a line feed, which end one line
/// together, 1 for any other line end, 0 where no line ends.
std::size_t line_end_length(std::u32string_view text, std::size_t at);

/// A space, a tab, the ideographic space or a line end: a line may break after it, and its room is not counted at the
/// end of a line.
bool is_blank(char32_t code);

/// Drawn as nothing: the controls and line ends, and the format characters that only steer (the directional marks,
/// embeddings, overrides and isolates, the joiners, the soft hyphen, the byte order mark, the variation selectors and
/// the other characters that Unicode says to ignore where they cannot be shown). All but the tab, which a layout gives
/// the room of a space, take no room either.
bool is_invisible(char32_t code);

/// A combining mark that takes no room (Unicode's nonspacing and enclosing marks): it is drawn on the letter written
/// before it, wherever the order of a line puts it.
bool is_mark(char32_t code);

/// Kept when a line is written out as the text that it shows: whatever is drawn, and the tab.
bool is_shown(char32_t code);

}  // namespace engine
