#include "platform/kit/Window.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/tables/TableView.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
// How far the pointer moves with the button down before the rows are dragged.
constexpr CGFloat kDragThreshold = 3;
} // namespace

void TableView::registerForDraggedTypes(std::vector<foundation::PasteboardType> types)
{
    for (auto& type : types) {
        if (std::find(_draggedTypes.begin(), _draggedTypes.end(), type) == _draggedTypes.end())
            _draggedTypes.push_back(std::move(type));
    }
}

void TableView::mouseDragged(const Event& event)
{
    beginDragIfNeeded(event);
    if (!_drag) {
        View::mouseDragged(event);
        return;
    }
    proposeDrop(event.locationInWindow());
}

void TableView::mouseUp(const Event& event)
{
    _mouseDownLocation.reset();
    if (!_drag) {
        View::mouseUp(event);
        return;
    }
    proposeDrop(event.locationInWindow());
    endDrag(true);
}

void TableView::beginDragIfNeeded(const Event& event)
{
    if (_drag || !_mouseDownLocation || _mouseDownRow < 0 || _mouseDownRow >= numberOfRows() || !_dataSource)
        return;
    Point at = event.locationInWindow();
    if (std::hypot(at.x - _mouseDownLocation->x, at.y - _mouseDownLocation->y) < kDragThreshold)
        return;
    // A press asks once: a refused drag stays refused until the next press.
    int pressed = _mouseDownRow;
    _mouseDownLocation.reset();
    foundation::IndexSet rows = _selection.contains(pressed) ? _selection : foundation::IndexSet(pressed);
    auto pasteboard = foundation::Pasteboard::drag();
    pasteboard->clearContents();
    if (!_dataSource->writeRows(*this, rows, *pasteboard))
        return;
    _drag.reset(new DragSession{
        rows, DraggingInfo(pasteboard, this), {}, dragOperationNone, -1, TableViewDropOperation::above});
    _drag->info.setDraggingLocation(at);
}

TableView* TableView::dropTarget(Point locationInWindow) const
{
    Window* window = this->window();
    if (!window || !window->contentView())
        return nullptr;
    auto types = _drag->info.draggingPasteboard()->types();
    for (View* view = window->contentView()->hitTest(locationInWindow); view; view = view->superview()) {
        auto* table = dynamic_cast<TableView*>(view);
        if (!table)
            continue;
        bool accepts = std::any_of(types.begin(), types.end(), [&](const auto& type) {
            return std::find(table->_draggedTypes.begin(), table->_draggedTypes.end(), type) !=
                   table->_draggedTypes.end();
        });
        if (accepts)
            return table;
    }
    return nullptr;
}

void TableView::proposeDrop(Point locationInWindow)
{
    TableView* target = dropTarget(locationInWindow);
    auto previous = std::static_pointer_cast<TableView>(_drag->target.lock());
    if (previous && previous.get() != target)
        previous->clearDropHighlight();
    _drag->target = target ? target->weak_from_this() : std::weak_ptr<View>();
    _drag->operation = dragOperationNone;
    _drag->row = -1;
    if (!target || !target->_dataSource)
        return;

    // The drop position: the top and bottom quarters of a row mean between rows, the middle on it.
    Point point = target->convertPointFrom(locationInWindow, nullptr);
    int count = target->numberOfRows();
    int row = count;
    auto operation = TableViewDropOperation::above;
    if (count > 0 && point.y < target->rectOfRow(count - 1).maxY()) {
        int hit = std::clamp(target->row(Point{0, std::max<CGFloat>(0, point.y)}), 0, count - 1);
        Rect rect = target->rectOfRow(hit);
        CGFloat quarter = rect.height() / 4;
        if (point.y < rect.minY() + quarter) {
            row = hit;
        } else if (point.y >= rect.maxY() - quarter) {
            row = hit + 1;
        } else {
            row = hit;
            operation = TableViewDropOperation::on;
        }
    }
    _drag->info.setDraggingLocation(locationInWindow);
    unsigned allowed = target->_dataSource->validateDrop(*target, _drag->info, row, operation) &
                       _drag->info.draggingSourceOperationMask();
    _drag->operation = allowed;
    _drag->row = row;
    _drag->dropOperation = operation;
    int shown = allowed == dragOperationNone ? -1 : row;
    if (target->_dropRow != shown || target->_dropOperation != operation) {
        target->_dropRow = shown;
        target->_dropOperation = operation;
        target->setNeedsDisplay(true);
    }
}

void TableView::endDrag(bool drop)
{
    auto session = std::move(_drag);
    auto target = std::static_pointer_cast<TableView>(session->target.lock());
    if (!target)
        return;
    target->clearDropHighlight();
    if (drop && session->operation != dragOperationNone && target->_dataSource)
        target->_dataSource->acceptDrop(*target, session->info, session->row, session->dropOperation);
}

void TableView::clearDropHighlight()
{
    if (_dropRow < 0)
        return;
    _dropRow = -1;
    setNeedsDisplay(true);
}

} // namespace kit
