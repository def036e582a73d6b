#pragma once

#include "engine/text/text_shaper.h"
#include "rtl/rtl.h"

namespace pellora::RTL {

/// How right-to-left paragraphs are drawn by a renderer that draws from the left: Arabic and Persian letters in their
/// joined forms, the name of God as its ligature, and every line in the order in which the bidirectional algorithm
/// sees it, from the levels of its whole paragraph. Main thread only.
class ParagraphShaper final : public TextShaper {
public:
    struct Options {
        NumberFormat numbers = NumberFormat::Context;
        /// Every paragraph is shaped and read from the right (true) or from the left (false) as a whole. Without it a
        /// text is shaped only when it has right-to-left letters (besides the presentation forms of Arabic, which a
        /// shaped and ordered text is made of already), Arabic digits, or a directional control or mark; then each
        /// paragraph reads in the direction of its first letter or mark outside isolates; one without reads from the
        /// right when the text has a right-to-left letter and no Latin letter comes before the first of them, else
        /// from the left.
        std::optional<bool> rtl;
    };

    explicit ParagraphShaper(Options options) : options_(options) {}

    std::vector<std::unique_ptr<Paragraph>> shape(std::u32string_view text,
                                                  std::span<const Span> paragraphs) const override;

    /// One paragraph, shaped and with its levels resolved, read from the right as a whole when `rtl`.
    std::unique_ptr<Paragraph> shape_paragraph(std::u32string_view paragraph, bool rtl) const;

private:
    Options options_;
};

}  // namespace pellora::RTL
