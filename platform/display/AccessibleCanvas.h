#pragma once

// Internal to the display layer: the drawing widget a kit window paints into, and its accessible
// objects. GTK's accessibility bridge exports them to the desktop's accessibility bus (AT-SPI), so that
// screen readers and test drivers see the kit's views as the user does: the widget's accessible object
// has one child per element of the window (see kit/Accessibility.h), with its role, name, identifier,
// states, screen extents, text and default action ("press").
//
// The elements are made only once an assistive client asks for the widget's children; from then on
// painted frames bring them in line with the window's views, at most every 50 ms and outside the
// painting itself, and report the differences (children added and removed, names, states, text and
// bounds changed). Until a client asks, a painted frame costs a test of two flags.

#include <memory>

typedef struct _GtkWidget GtkWidget;

namespace kit {
class Window;
}

namespace display::detail {

// A new drawing widget (a GtkDrawingArea) for the kit window, floating as gtk_drawing_area_new's is.
GtkWidget* newAccessibleCanvas(const std::shared_ptr<kit::Window>& window);

// The window painted a frame: the accessible objects follow the views, when they were asked for.
void accessibleCanvasPainted(GtkWidget* canvas);

// Whether an assistive client asked for the canvas's elements (for tests and measurements).
bool accessibleCanvasIsMaterialised(GtkWidget* canvas);

} // namespace display::detail
