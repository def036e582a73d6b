#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Shapes the paragraphs of scripts that are not simply drawn letter by letter from the left, and puts each line of
/// them in the order in which it is seen. `TextLayout` breaks the lines in between, so the order of a line follows from
/// its whole paragraph. Main thread only.
class TextShaper {
public:
    /// A paragraph as it is drawn, and what its lines are ordered by.
    class Paragraph {
    public:
        virtual ~Paragraph() = default;

        /// A code of a line, where it is seen.
        struct Seen {
            /// Into `codes`.
            int index;
            /// Whether it reads from the right: a caret before it stands at its right edge.
            bool rtl;
        };
        /// The codes [begin, end) of one line, in the order in which they are seen from the left. Those that only
        /// steer the others, and so have no place of their own, are left out.
        virtual std::vector<Seen> order(int begin, int end) const = 0;
        /// Whether the paragraph as a whole reads from the right, so that what ends a line stands at its left.
        virtual bool rtl() const = 0;

        /// What is drawn, in reading order: letters in the forms that their neighbours ask for, a ligature as one
        /// code, signs mirrored where they read from the right, digits in their format.
        std::u32string codes;
        /// For each code, the first character of the paragraph that it stands for; they ascend.
        std::vector<int> sources;
    };

    /// Characters [begin, end) of a text.
    struct Span {
        int begin, end;
    };

    virtual ~TextShaper() = default;

    /// For each paragraph of `text` (without the line end after it), how it is drawn, or null for one that is drawn
    /// from the left as it stands. The whole text is given, since a paragraph without letters of its own may read in
    /// the direction of the others.
    virtual std::vector<std::unique_ptr<Paragraph>> shape(std::u32string_view text,
                                                          std::span<const Span> paragraphs) const = 0;
};

}  // namespace engine
