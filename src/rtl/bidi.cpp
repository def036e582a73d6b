#include "rtl/bidi.h"

#include <algorithm>
#include <span>

namespace pellora::RTL {
namespace {

using enum BidiClass;
using Level = int;

/// The deepest embedding that is obeyed; deeper ones are counted and ignored.
constexpr Level max_depth = 125;
/// Brackets are paired while no more than this many are open.
constexpr std::size_t max_open_brackets = 63;

bool is_rtl_level(Level level) {
    return level % 2 == 1;
}

BidiClass direction_of(Level level) {
    return is_rtl_level(level) ? R : L;
}

bool is_isolate_initiator(BidiClass type) {
    return type == LRI || type == RLI || type == FSI;
}

/// Left out of the resolution of the types, and of the line as it is seen.
bool is_removed(BidiClass type) {
    return type == LRE || type == RLE || type == LRO || type == RLO || type == PDF || type == BN;
}

bool is_neutral_or_isolate(BidiClass type) {
    return type == B || type == S || type == WS || type == ON || is_isolate_initiator(type) || type == PDI;
}

/// L or R, counting numbers as R; nothing for a neutral.
std::optional<BidiClass> strong_direction(BidiClass type) {
    if (type == L) return L;
    if (type == R || type == AL || type == EN || type == AN) return R;
    return std::nullopt;
}

/// The direction of the first strong letter outside isolates, when there is one, up to the end of the paragraph.
std::optional<BidiClass> first_strong(std::span<const BidiClass> types) {
    std::size_t isolates = 0;
    for (const BidiClass type : types) {
        if (type == B) break;
        if (is_isolate_initiator(type)) {
            ++isolates;
        } else if (type == PDI) {
            if (isolates > 0) --isolates;
        } else if (isolates == 0 && (type == L || type == R || type == AL)) {
            return type == L ? L : R;
        }
    }
    return std::nullopt;
}

/// A sign of a bracket pair: whether it opens, and the closing sign, canonically, that the pair ends with.
struct Bracket {
    char32_t sign;
    bool opens;
    char32_t canonical_closing;
};

/// Nothing for a character that is no bracket.
std::optional<Bracket> bracket_of(char32_t c) {
    static const std::vector<Bracket> brackets = [] {
        std::vector<Bracket> signs;
        for (const BracketPair& pair : paired_brackets()) {
            signs.push_back({pair.opening, true, pair.canonical_closing});
            signs.push_back({pair.closing, false, pair.canonical_closing});
        }
        std::ranges::sort(signs, {}, &Bracket::sign);
        return signs;
    }();
    const auto found = std::ranges::lower_bound(brackets, c, {}, &Bracket::sign);
    if (found == brackets.end() || found->sign != c) return std::nullopt;
    return *found;
}

/// The characters of one paragraph and what is learnt of them.
struct Paragraph {
    std::u32string_view text;
    Level level;
    std::vector<BidiClass> original, types;
    std::vector<Level> levels;
    /// For each isolate initiator, the position of its PDI, or the end of the paragraph.
    std::vector<std::size_t> matching_pdi;
    /// For each isolate initiator, the direction of the first strong letter in it outside nested isolates.
    std::vector<std::optional<BidiClass>> first_strong_inside;

    Paragraph(std::u32string_view text, std::span<const BidiClass> classes, Level level)
        : text(text),
          level(level),
          original(classes.begin(), classes.end()),
          types(original),
          levels(text.size(), level),
          matching_pdi(text.size(), text.size()),
          first_strong_inside(text.size()) {
        match_isolates();
    }

    std::size_t size() const { return text.size(); }

private:
    /// In one pass, with the isolates that are open: a letter belongs to the innermost one alone.
    void match_isolates() {
        std::vector<std::size_t> open;
        for (std::size_t at = 0; at < size(); ++at) {
            const BidiClass type = original[at];
            if (is_isolate_initiator(type)) {
                open.push_back(at);
            } else if (type == PDI && !open.empty()) {
                matching_pdi[open.back()] = at;
                open.pop_back();
            } else if ((type == L || type == R || type == AL) && !open.empty() && !first_strong_inside[open.back()]) {
                first_strong_inside[open.back()] = type == L ? L : R;
            }
        }
    }
};

/// The explicit levels of every character, and the overrides applied to the types.
void resolve_explicit_levels(Paragraph& paragraph) {
    struct Status {
        Level level;
        std::optional<BidiClass> override;
        bool isolate;
    };
    std::vector<Status> stack{{paragraph.level, std::nullopt, false}};
    int overflow_isolates = 0, overflow_embeddings = 0, valid_isolates = 0;
    const auto next_level = [&](bool rtl) {
        const Level level = stack.back().level + 1;
        return is_rtl_level(level) == rtl ? level : level + 1;
    };
    const auto take_current = [&](std::size_t at) {
        paragraph.levels[at] = stack.back().level;
        if (stack.back().override) paragraph.types[at] = *stack.back().override;
    };

    for (std::size_t at = 0; at < paragraph.size(); ++at) {
        BidiClass type = paragraph.original[at];
        if (type == FSI) type = paragraph.first_strong_inside[at] == R ? RLI : LRI;
        switch (type) {
            case RLE:
            case LRE:
            case RLO:
            case LRO: {
                paragraph.levels[at] = stack.back().level;
                const Level level = next_level(type == RLE || type == RLO);
                if (level <= max_depth && overflow_isolates == 0 && overflow_embeddings == 0) {
                    const bool overrides = type == RLO || type == LRO;
                    stack.push_back({level, overrides ? std::optional(direction_of(level)) : std::nullopt, false});
                } else if (overflow_isolates == 0) {
                    ++overflow_embeddings;
                }
                break;
            }
            case RLI:
            case LRI: {
                take_current(at);
                const Level level = next_level(type == RLI);
                if (level <= max_depth && overflow_isolates == 0 && overflow_embeddings == 0) {
                    ++valid_isolates;
                    stack.push_back({level, std::nullopt, true});
                } else {
                    ++overflow_isolates;
                }
                break;
            }
            case PDI:
                if (overflow_isolates > 0) {
                    --overflow_isolates;
                } else if (valid_isolates > 0) {
                    overflow_embeddings = 0;
                    while (!stack.back().isolate) stack.pop_back();
                    stack.pop_back();
                    --valid_isolates;
                }
                take_current(at);
                break;
            case PDF:
                if (overflow_isolates == 0) {
                    if (overflow_embeddings > 0) {
                        --overflow_embeddings;
                    } else if (!stack.back().isolate && stack.size() > 1) {
                        stack.pop_back();
                    }
                }
                paragraph.levels[at] = stack.back().level;
                break;
            case B: paragraph.levels[at] = paragraph.level; break;
            case BN: paragraph.levels[at] = stack.back().level; break;
            default: take_current(at);
        }
    }
}

/// The characters whose types are resolved together: level runs joined across isolates, without removed characters.
struct IsolatingRunSequence {
    std::vector<std::size_t> positions;
    BidiClass sos, eos;
    Level level;
};

std::vector<IsolatingRunSequence> isolating_run_sequences(const Paragraph& paragraph) {
    std::vector<std::size_t> kept;
    for (std::size_t at = 0; at < paragraph.size(); ++at) {
        if (!is_removed(paragraph.original[at])) kept.push_back(at);
    }
    std::vector<std::vector<std::size_t>> runs;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (k == 0 || paragraph.levels[kept[k]] != paragraph.levels[kept[k - 1]]) runs.emplace_back();
        runs.back().push_back(kept[k]);
    }
    // Which run begins at each position, to follow an isolate initiator to the run of its PDI.
    std::vector<std::size_t> run_beginning_at(paragraph.size(), runs.size());
    for (std::size_t r = 0; r < runs.size(); ++r) run_beginning_at[runs[r].front()] = r;

    // A run that begins with the PDI of an isolate continues the sequence of the run that the isolate began in.
    std::vector<bool> joined(runs.size());
    std::vector<IsolatingRunSequence> sequences;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (joined[r]) continue;
        IsolatingRunSequence sequence{.positions = runs[r]};
        for (;;) {
            const std::size_t last = sequence.positions.back();
            if (!is_isolate_initiator(paragraph.original[last])) break;
            const std::size_t pdi = paragraph.matching_pdi[last];
            if (pdi >= paragraph.size() || run_beginning_at[pdi] == runs.size()) break;
            const std::size_t continuation = run_beginning_at[pdi];
            joined[continuation] = true;
            sequence.positions.insert(sequence.positions.end(), runs[continuation].begin(), runs[continuation].end());
        }
        sequences.push_back(std::move(sequence));
    }

    const auto kept_neighbour_level = [&](std::size_t at, int step) {
        for (auto k = std::ptrdiff_t(at) + step; k >= 0 && k < std::ssize(paragraph.original); k += step) {
            if (!is_removed(paragraph.original[k])) return paragraph.levels[k];
        }
        return paragraph.level;
    };
    for (auto& sequence : sequences) {
        const std::size_t first = sequence.positions.front(), last = sequence.positions.back();
        sequence.level = paragraph.levels[first];
        sequence.sos = direction_of(std::max(sequence.level, kept_neighbour_level(first, -1)));
        const bool ends_open = is_isolate_initiator(paragraph.original[last]);
        sequence.eos =
            direction_of(std::max(sequence.level, ends_open ? paragraph.level : kept_neighbour_level(last, 1)));
    }
    return sequences;
}

/// The types of one isolating run sequence, as the weak, bracket and neutral rules resolve them.
class SequenceResolver {
public:
    SequenceResolver(Paragraph& paragraph, const IsolatingRunSequence& sequence)
        : paragraph_(paragraph), sequence_(sequence) {
        for (const std::size_t at : sequence.positions) types_.push_back(paragraph.types[at]);
    }

    void resolve() {
        resolve_weak_types();
        resolve_paired_brackets();
        resolve_neutral_types();
        for (std::size_t k = 0; k < types_.size(); ++k) paragraph_.types[sequence_.positions[k]] = types_[k];
    }

private:
    BidiClass original(std::size_t k) const { return paragraph_.original[sequence_.positions[k]]; }
    char32_t character(std::size_t k) const { return paragraph_.text[sequence_.positions[k]]; }
    BidiClass embedding_direction() const { return direction_of(sequence_.level); }

    void resolve_weak_types() {
        const std::size_t count = types_.size();
        // W1: a mark takes the type of the character it is on.
        for (std::size_t k = 0; k < count; ++k) {
            if (types_[k] != NSM) continue;
            if (k == 0) {
                types_[k] = sequence_.sos;
            } else {
                const BidiClass before = types_[k - 1];
                types_[k] = is_isolate_initiator(before) || before == PDI ? ON : before;
            }
        }
        // W2, W3: numbers after Arabic letters are Arabic numbers; Arabic letters are right-to-left. The last strong
        // letter is carried along, so that no number looks back for it.
        BidiClass strong = sequence_.sos;
        for (BidiClass& type : types_) {
            if (type == L || type == R || type == AL) strong = type;
            if (type == EN && strong == AL) type = AN;
        }
        std::ranges::replace(types_, AL, R);
        // W4: one separator between two numbers of a kind joins them.
        for (std::size_t k = 1; k + 1 < count; ++k) {
            const BidiClass before = types_[k - 1], after = types_[k + 1];
            if (before != after) continue;
            if (before == EN && (types_[k] == ES || types_[k] == CS)) types_[k] = EN;
            if (before == AN && types_[k] == CS) types_[k] = AN;
        }
        // W5: terminators beside a European number belong to it.
        for (std::size_t k = 0; k < count;) {
            if (types_[k] != ET) {
                ++k;
                continue;
            }
            std::size_t end = k;
            while (end < count && types_[end] == ET) ++end;
            const bool by_number = (k > 0 && types_[k - 1] == EN) || (end < count && types_[end] == EN);
            if (by_number) std::fill(types_.begin() + k, types_.begin() + end, EN);
            k = end;
        }
        // W6: the other separators and terminators are neutral.
        for (BidiClass& type : types_) {
            if (type == ES || type == ET || type == CS) type = ON;
        }
        // W7: a European number in left-to-right text is left-to-right.
        strong = sequence_.sos;
        for (BidiClass& type : types_) {
            if (type == L || type == R) strong = type;
            if (type == EN && strong == L) type = L;
        }
    }

    /// BD16: the pairs of brackets, by the position of the opening one. A sign pairs with any that is canonically
    /// equivalent to its partner.
    std::vector<std::pair<std::size_t, std::size_t>> bracket_pairs() const {
        std::vector<std::pair<char32_t, std::size_t>> open;
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        for (std::size_t k = 0; k < types_.size(); ++k) {
            if (types_[k] != ON) continue;
            const std::optional<Bracket> bracket = bracket_of(character(k));
            if (!bracket) continue;
            if (bracket->opens) {
                if (open.size() == max_open_brackets) break;
                open.emplace_back(bracket->canonical_closing, k);
                continue;
            }
            const auto partner = std::find_if(open.rbegin(), open.rend(), [&](const auto& entry) {
                return entry.first == bracket->canonical_closing;
            });
            if (partner == open.rend()) continue;
            pairs.emplace_back(partner->second, k);
            open.erase(std::next(partner).base(), open.end());
        }
        std::ranges::sort(pairs);
        return pairs;
    }

    /// N0: a pair of brackets takes the direction of what it encloses, or of what stands before it.
    void resolve_paired_brackets() {
        const BidiClass embedding = embedding_direction();
        // How many letters of each direction stand before each position. A pair is resolved before the pairs inside
        // it, so what it encloses is still as the weak rules left it.
        std::vector<std::size_t> embedding_before(types_.size() + 1), opposite_before(types_.size() + 1);
        for (std::size_t k = 0; k < types_.size(); ++k) {
            const auto strong = strong_direction(types_[k]);
            embedding_before[k + 1] = embedding_before[k] + (strong == embedding);
            opposite_before[k + 1] = opposite_before[k] + (strong && strong != embedding);
        }
        // The last strong direction before the opening bracket, carried forward from one pair to the next: nothing
        // behind the opening bracket of the next pair changes any more.
        std::size_t scanned = 0;
        BidiClass before = sequence_.sos;
        for (const auto& [opening, closing] : bracket_pairs()) {
            for (; scanned < opening; ++scanned) {
                if (const auto strong = strong_direction(types_[scanned])) before = *strong;
            }
            const bool has_embedding = embedding_before[closing] > embedding_before[opening + 1];
            const bool has_opposite = opposite_before[closing] > opposite_before[opening + 1];
            if (!has_embedding && !has_opposite) continue;
            const BidiClass direction = has_embedding ? embedding : before;
            for (const std::size_t bracket : {opening, closing}) {
                types_[bracket] = direction;
                for (std::size_t k = bracket + 1; k < types_.size() && original(k) == NSM; ++k) types_[k] = direction;
            }
        }
    }

    /// N1, N2: neutrals between two of one direction take it; the others take the embedding direction.
    void resolve_neutral_types() {
        const std::size_t count = types_.size();
        for (std::size_t k = 0; k < count;) {
            if (!is_neutral_or_isolate(types_[k])) {
                ++k;
                continue;
            }
            std::size_t end = k;
            while (end < count && is_neutral_or_isolate(types_[end])) ++end;
            const BidiClass before = k == 0 ? sequence_.sos : *strong_direction(types_[k - 1]);
            const BidiClass after = end == count ? sequence_.eos : *strong_direction(types_[end]);
            std::fill(types_.begin() + k, types_.begin() + end, before == after ? before : embedding_direction());
            k = end;
        }
    }

    Paragraph& paragraph_;
    const IsolatingRunSequence& sequence_;
    std::vector<BidiClass> types_;
};

/// I1, I2: the final level of every character from its resolved type.
void resolve_implicit_levels(Paragraph& paragraph) {
    for (std::size_t at = 0; at < paragraph.size(); ++at) {
        if (is_removed(paragraph.original[at])) continue;
        const BidiClass type = paragraph.types[at];
        Level& level = paragraph.levels[at];
        if (!is_rtl_level(level)) {
            level += type == R ? 1 : type == AN || type == EN ? 2 : 0;
        } else if (type == L || type == EN || type == AN) {
            ++level;
        }
    }
}

/// L1 on one line: separators, and the blanks before them and at the end of the line, are at the level of the
/// paragraph. What X9 removed keeps no level, and lets the blanks around it through.
void reset_trailing_blanks(std::span<const BidiClass> classes, std::span<Level> levels, Level paragraph_level) {
    bool trailing = true;
    for (std::size_t at = classes.size(); at-- > 0;) {
        const BidiClass type = classes[at];
        if (is_removed(type)) continue;
        if (type == S || type == B) {
            levels[at] = paragraph_level;
            trailing = true;
        } else if (type == WS || is_isolate_initiator(type) || type == PDI) {
            if (trailing) levels[at] = paragraph_level;
        } else {
            trailing = false;
        }
    }
}

/// The embeddings, overrides, isolates, their ends, and the directional marks.
bool is_directional_control(char32_t c, BidiClass type) {
    constexpr char32_t left_to_right_mark = 0x200E, right_to_left_mark = 0x200F, arabic_letter_mark = 0x061C;
    return (is_removed(type) && type != BN) || is_isolate_initiator(type) || type == PDI || c == left_to_right_mark ||
           c == right_to_left_mark || c == arabic_letter_mark;
}

}  // namespace

std::vector<BidiClass> bidi_classes(std::u32string_view text) {
    std::vector<BidiClass> classes;
    classes.reserve(text.size());
    for (const char32_t c : text) classes.push_back(bidi_class(c));
    return classes;
}

std::u32string Reverse(std::u32string_view text) {
    return {text.rbegin(), text.rend()};
}

bool steers_direction(char32_t c) {
    return is_directional_control(c, bidi_class(c));
}

std::optional<BidiClass> paragraph_direction(std::u32string_view text) {
    return first_strong(bidi_classes(text));
}

std::vector<int> paragraph_levels(std::u32string_view paragraph, std::span<const BidiClass> classes,
                                  int paragraph_level) {
    Paragraph resolved(paragraph, classes, paragraph_level);
    resolve_explicit_levels(resolved);
    for (const IsolatingRunSequence& sequence : isolating_run_sequences(resolved)) {
        SequenceResolver(resolved, sequence).resolve();
    }
    resolve_implicit_levels(resolved);
    for (std::size_t at = 0; at < resolved.size(); ++at) {
        if (is_removed(classes[at])) resolved.levels[at] = no_level;
    }
    return std::move(resolved.levels);
}

std::vector<int> line_levels(std::span<const BidiClass> classes, std::span<const int> levels, int paragraph_level) {
    std::vector<int> line(levels.begin(), levels.end());
    reset_trailing_blanks(classes, line, paragraph_level);
    return line;
}

std::vector<int> resolve_levels(std::u32string_view paragraph, int paragraph_level) {
    const std::vector<BidiClass> classes = bidi_classes(paragraph);
    return line_levels(classes, paragraph_levels(paragraph, classes, paragraph_level), paragraph_level);
}

std::vector<std::size_t> visual_order(std::span<const int> levels) {
    std::vector<std::size_t> order;
    std::vector<Level> ordered;
    for (std::size_t at = 0; at < levels.size(); ++at) {
        if (levels[at] == no_level) continue;
        order.push_back(at);
        ordered.push_back(levels[at]);
    }
    if (order.empty()) return order;
    // From the highest level down to the lowest right-to-left one, every stretch at that level or above turns.
    const Level highest = *std::ranges::max_element(ordered);
    Level lowest_rtl = *std::ranges::min_element(ordered);
    if (!is_rtl_level(lowest_rtl)) ++lowest_rtl;
    for (Level level = highest; level >= lowest_rtl; --level) {
        for (std::size_t begin = 0; begin < ordered.size();) {
            if (ordered[begin] < level) {
                ++begin;
                continue;
            }
            std::size_t end = begin;
            while (end < ordered.size() && ordered[end] >= level) ++end;
            std::reverse(order.begin() + std::ptrdiff_t(begin), order.begin() + std::ptrdiff_t(end));
            std::reverse(ordered.begin() + std::ptrdiff_t(begin), ordered.begin() + std::ptrdiff_t(end));
            begin = end;
        }
    }
    return order;
}

std::vector<std::size_t> line_order(std::span<const BidiClass> classes, std::span<const int> levels) {
    std::vector<std::size_t> order = visual_order(levels);
    // L3: a renderer that draws from the left puts a mark on the letter drawn before it, so the marks on a letter read
    // from the right, which the reversal put before it in reverse, follow it in the order in which they were written.
    const auto on_rtl_letter = [&](std::size_t k) {
        return classes[order[k]] == NSM && is_rtl_level(levels[order[k]]);
    };
    for (std::size_t begin = 0; begin < order.size(); ++begin) {
        if (!on_rtl_letter(begin)) continue;
        std::size_t base = begin;
        while (base < order.size() && on_rtl_letter(base)) ++base;
        if (base == order.size()) break;
        std::reverse(order.begin() + std::ptrdiff_t(begin), order.begin() + std::ptrdiff_t(base) + 1);
        begin = base;
    }
    return order;
}

}  // namespace pellora::RTL
