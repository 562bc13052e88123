#pragma once

#include "platform/kit/Geometry.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class View;
class Window;
} // namespace kit

namespace render {

// A text drawn with some of its lines (or the ends of a line) outside what can show of it: its view's
// frame, a clipping superview, the rectangle it was drawn in, the window. Both rectangles are in points
// of the picture, rows from its top (a window's frame: the title bar at the top).
struct CutText {
    std::string text;
    // The drawing view's description.
    std::string view;
    kit::Rect lines;
    kit::Rect visible;
};

// Paints the window (or the lone view) once, completely, at `scale`, and lists every text whose lines
// reach further than half a pixel out of what can show of them. A text its layout shortened on purpose
// (an ellipsis) fits by construction and is not listed; lines cut off without one are, except in a
// scroll view's document, where scrolling shows what its clip view hides. Lays the window out first,
// as showing it would. Main thread only.
std::vector<CutText> cutTexts(const std::shared_ptr<kit::Window>& window, double scale = 1);
std::vector<CutText> cutTexts(const std::shared_ptr<kit::View>& view, double scale = 1);

// "<text>" in <view>: lines <rect> beyond <rect>, for test failures and logs.
std::ostream& operator<<(std::ostream& stream, const CutText& cut);

} // namespace render
