/*
 * Converts the widget's frame between a window rectangle and the archived data held in the user
 * defaults, rejecting unusable values on reading.
 */
#include "app/touchbar/WidgetFrame.h"

#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyValue.h"

#include <cmath>

namespace app {
namespace {

// NaN, infinite and negative sizes are refused, but zero sizes and negative origins pass: x -200
// with width 300 is usable, width -1 is not.
bool isUsable(const foundation::RectValue& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
           std::isfinite(rect.height) && rect.width >= 0 && rect.height >= 0;
}

} // namespace

std::optional<kit::Rect> savedWidgetFrame(const basecore::UserDefaultsProtocol& defaults,
                                          UnreadableWidgetFrame unreadable)
{
    auto stored = defaults.object(UserDefaultsKeys::WidgetFrameSaved);
    // Nothing stored is an ordinary case, so it returns without a warning even when logWarning is
    // asked for.
    if (!stored)
        return std::nullopt;
    // Values that are not data, archives that yield no rectangle and unusable rectangles all fall
    // through to the same optional warning.
    if (stored->data()) {
        auto rect = foundation::KeyedUnarchiver::unarchivedRect(*stored->data());
        if (rect && isUsable(*rect))
            return kit::Rect{rect->x, rect->y, rect->width, rect->height};
    }
    if (unreadable == UnreadableWidgetFrame::logWarning)
        LOG_WARNING("Widget: the saved frame is not an archived rectangle and is ignored");
    return std::nullopt;
}

void saveWidgetFrame(basecore::UserDefaultsProtocol& defaults, const kit::Rect& frame)
{
    auto data = foundation::KeyedArchiver::archivedData(
        foundation::RectValue{frame.origin.x, frame.origin.y, frame.size.width, frame.size.height});
    defaults.set(foundation::PropertyValue(std::move(data)), UserDefaultsKeys::WidgetFrameSaved);
}

} // namespace app
