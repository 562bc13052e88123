#pragma once

#include "platform/kit/Geometry.h"

namespace kit {

// Raw values are the platform's.
enum class TextAlignment { left = 0, right = 1, center = 2, justified = 3, natural = 4 };

enum class LineBreakMode {
    byWordWrapping = 0,
    byCharWrapping = 1,
    byClipping = 2,
    byTruncatingHead = 3,
    byTruncatingTail = 4,
    byTruncatingMiddle = 5,
};

// How the lines of a paragraph are set. A zero minimum or maximum line height means no limit; the
// text layout applies the style of a text's first character to the whole text.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
    CGFloat lineSpacing = 0;
    CGFloat paragraphSpacing = 0;
    CGFloat minimumLineHeight = 0;
    CGFloat maximumLineHeight = 0;
    CGFloat lineHeightMultiple = 0;
    CGFloat headIndent = 0;
    CGFloat firstLineHeadIndent = 0;
    // Positive: from the leading edge; zero or negative: from the trailing edge inwards.
    CGFloat tailIndent = 0;
    bool allowsDefaultTighteningForTruncation = false;

    static ParagraphStyle defaultStyle() { return {}; }
    friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

} // namespace kit
