#include "platform/kit/views/ScrollView.h"

#include "platform/kit/Window.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/views/ClipView.h"

// The scroll view's document cursor, as a cursor rectangle over the clip view.
namespace kit {

void ScrollView::setDocumentCursor(std::shared_ptr<Cursor> cursor)
{
    if (cursor == _documentCursor)
        return;
    _documentCursor = std::move(cursor);
    if (Window* owner = window())
        owner->invalidateCursorRectsForView(this);
}

void ScrollView::resetCursorRects()
{
    if (_documentCursor && _clipView)
        addCursorRect(_clipView->frame(), _documentCursor);
}

} // namespace kit
