#pragma once

#include "platform/foundation/TextRange.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/text/ParagraphStyle.h"

#include <memory>
#include <optional>
#include <vector>

struct _cairo;

namespace kit {

class AttributedString;
struct AffineTransform;
class GraphicsContext;

// The lines of an attributed string set in a container, through Pango: what labels, text views and
// string drawing measure, hit-test and draw, so that measurement and drawing always agree.
//
// Container coordinates have their origin at the top-left corner and y growing downwards, as the
// platform's text containers do; the line-fragment padding is 0. A zero or infinite container side is
// unlimited. The paragraph style of the first character applies to the whole text; the default font
// is the system font at 12 points, the default colour black.
//
// Truncating line-break modes set each paragraph on one line cut at the container's width, unless
// more lines are allowed (`setMaximumNumberOfLines` > 1, or `setTruncatesLastVisibleLine`), in which
// case the text wraps by words and the last line that fits is cut.
class TextLayout {
public:
    enum class Mode {
        // Lines break only at line breaks in the text.
        singleLine,
        // Lines also wrap at the container's width.
        wrapping,
    };

    TextLayout(const AttributedString& text, Size containerSize, Mode mode = Mode::wrapping);
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    // 0: as many lines as fit (all when the height is unlimited).
    void setMaximumNumberOfLines(int lines);
    // Replaces the paragraph style's mode.
    void setLineBreakMode(LineBreakMode mode);
    void setTruncatesLastVisibleLine(bool truncates);

    Size containerSize() const;

    // The rectangle the laid-out lines take; zero for an empty text.
    Rect usedRect() const;
    // The container size the text needs to be set as it is, whatever its alignment: the widest line with
    // its indents, and the lines' height (`usedRect().maxY()`). Zero for an empty text. A container of
    // this size (rounded up) sets the same lines; it is what a label measures to fit its text.
    Size neededSize() const;
    int lineCount() const;
    // Whether some of the text is cut off or left out in the container.
    bool isTruncated() const;
    // From the top of the used rectangle to the first and last lines' baselines.
    CGFloat firstBaselineOffset() const;
    CGFloat lastBaselineOffset() const;

    // The character (UTF-16 index) under `point`; absent when the point is on no character.
    std::optional<std::size_t> characterIndex(Point point) const;
    // The character nearest to `point`, for carets and drags (the length of the text past its end).
    std::size_t nearestCharacterIndex(Point point) const;
    // One rectangle per line the range touches, and their union.
    std::vector<Rect> rects(foundation::TextRange range) const;
    Rect boundingRect(foundation::TextRange range) const;

    // Draws into the current graphics context: at `point`, the top-left corner of the container in a
    // flipped view and its bottom-left corner in an unflipped one (the used height above it).
    void draw(Point point) const;
    // Inside `rect`, from its top, clipped to it.
    void draw(const Rect& rect) const;

private:
    // Tells the current context's text observer where the lines go (the context's space already
    // moved to the container's corner) and what of them can show.
    void reportDrawing(GraphicsContext& context) const;
    // The lines and their thick underlines, through `cr`'s current transform and clip.
    void paintLines(_cairo* cr) const;
    // The lines laid at rest (the current transform without `motion`) onto a picture, which `motion`
    // then carries to where they show.
    void paintMoved(GraphicsContext& context, const AffineTransform& motion) const;

    struct Impl;
    Impl& impl() const;
    std::unique_ptr<Impl> _impl;
};

} // namespace kit
