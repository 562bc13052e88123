#pragma once

#include "platform/kit/Geometry.h"

#include <memory>
#include <vector>

namespace kit {

class Cursor;
class TrackingArea;
class View;

namespace detail {

// A view's part in event handling, kept apart so that views that take no events carry one pointer.
struct ViewEventState {
    struct CursorRect {
        Rect rect;
        std::shared_ptr<Cursor> cursor;
    };

    std::vector<std::shared_ptr<TrackingArea>> trackingAreas;
    std::vector<CursorRect> cursorRects;
    std::weak_ptr<View> nextKeyView;
    // The view's visible rectangle in window coordinates when its areas were last brought up to date;
    // absent until the first update in a window.
    bool tracked = false;
    Rect trackedVisibleRect;
    Rect trackedFrameInWindow;
};

} // namespace detail
} // namespace kit
