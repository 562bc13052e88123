#pragma once

#include "platform/kit/Geometry.h"

#include <optional>

namespace basecore {
class UserDefaultsProtocol;
}

namespace app {

// The floating widget's window frame, kept in the user defaults under "widgetFrameSaved" as a keyed
// archive whose root object is a rectangle, in screen points. The widget's view model is its only writer;
// the window places itself from it and the widget manager reads its width.

enum class UnreadableWidgetFrame { ignore, logWarning };

// The stored frame; none when nothing is stored or the stored value is not an archived rectangle (then a
// warning is logged when asked for).
std::optional<kit::Rect> savedWidgetFrame(const basecore::UserDefaultsProtocol& defaults,
                                          UnreadableWidgetFrame unreadable = UnreadableWidgetFrame::ignore);

// Replaces the stored frame.
void saveWidgetFrame(basecore::UserDefaultsProtocol& defaults, const kit::Rect& frame);

} // namespace app
