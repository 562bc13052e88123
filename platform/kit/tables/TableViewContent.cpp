/*
 * Feeds the table from a bound list, keeps its selection in step with a bound controller, and
 * draws what lies behind the rows. A content change replaces _boundObjects and reloads, while
 * selection changes travel both ways between _selection and the controller. _syncingSelection is
 * shared by all these paths and stops a change from one side from echoing back to it.
 */
#include "platform/foundation/Log.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/data/ArrayController.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/tables/TableView.h"

namespace kit {

// ---- Bound content ----

void TableView::bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath)
{
    unbindContent();
    // The callback holds the table weakly, so the binding does not keep it alive. It only reports
    // later changes, which is why boundContentChanged is called once by hand for the content
    // already there.
    _content.bindContent(std::move(model), std::move(keyPath),
                         foundation::weakCapture(weak_from_this(), [](View& view) {
                             static_cast<TableView&>(view).boundContentChanged();
                         }));
    boundContentChanged();
}

void TableView::bindContent(const std::shared_ptr<ArrayController>& controller)
{
    bindContent(std::static_pointer_cast<KeyValueSource>(controller), "arrangedObjects");
    // Bound after the rows are loaded, because selectionFromBinding drops every index not below
    // numberOfRows(); against an empty table the controller's selection would be lost.
    _content.bindSelection(controller, foundation::weakCapture(weak_from_this(), [](View& view) {
                               static_cast<TableView&>(view).selectionFromBinding();
                           }));
    selectionFromBinding();
}

void TableView::unbindContent()
{
    if (!_content.unbind())
        return;
    // Cleared before the reload, so that the reload no longer finds the old objects.
    _boundObjects.clear();
    reloadData();
}

std::shared_ptr<KeyValueSource> TableView::boundObject(int row) const
{
    if (row < 0 || row >= static_cast<int>(_boundObjects.size()))
        return nullptr;
    return _boundObjects[static_cast<std::size_t>(row)];
}

void TableView::boundContentChanged()
{
    auto objects = _content.objects();
    if (!objects) {
        LOG_ERROR("the table's content at \"{}\" is no list of key-value objects; showing no rows",
                  _content.keyPath());
        objects.emplace();
    }
    _boundObjects = std::move(*objects);
    if (!_content.selectionController()) {
        reloadData();
        return;
    }
    // A bound selection already fits the new rows: take it as the rows change rather than trimming
    // the old one, so the delegate hears of one change at most.
    foundation::IndexSet previous = _selection;
    foundation::IndexSet selection;
    // Indexes past the new rows are left out: with 5 objects, a controller selection of 2 and 7
    // becomes 2 alone.
    for (int row : _content.selectionController()->selectionIndexes()) {
        if (row < static_cast<int>(_boundObjects.size()))
            selection.insert(row);
    }
    _selection = selection;
    // The earlier value is put back rather than false, since a content change can arrive while a
    // selection is already being synced, and that outer sync still needs its guard.
    bool syncing = _syncingSelection;
    _syncingSelection = true;
    reloadData();
    _syncingSelection = syncing;
    if (_selection != previous && _delegate)
        _delegate->selectionDidChange(*this);
}

void TableView::pushSelectionToBinding()
{
    if (!_content.selectionController() || _syncingSelection)
        return;
    // Setting the indexes can make the controller call selectionFromBinding at once; the flag
    // makes that call return early.
    _syncingSelection = true;
    _content.selectionController()->setSelectionIndexes(_selection);
    _syncingSelection = false;
}

void TableView::selectionFromBinding()
{
    if (!_content.selectionController() || _syncingSelection)
        return;
    _syncingSelection = true;
    foundation::IndexSet selection;
    for (int row : _content.selectionController()->selectionIndexes()) {
        if (row < numberOfRows())
            selection.insert(row);
    }
    // The delegate is told, but with the flag set pushSelectionToBinding does nothing, so indexes
    // dropped above stay selected in the controller.
    setSelection(selection, true);
    _syncingSelection = false;
}

// ---- Drawing ----

void TableView::setGridStyleMask(unsigned mask)
{
    _gridStyleMask = mask;
    setNeedsDisplay(true);
}

void TableView::setGridColor(Color color)
{
    _gridColor = color;
    setNeedsDisplay(true);
}

void TableView::setBackgroundColor(std::optional<Color> color)
{
    _backgroundColor = color;
    setNeedsDisplay(true);
}

void TableView::draw(const Rect& dirtyRect)
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    // Painted in order: background, grid, then drop mark, each over the one before.
    if (_backgroundColor) {
        context->setFillColor(*_backgroundColor);
        context->fillRect(dirtyRect);
    }
    context->setFillColor(_gridColor);
    if (_gridStyleMask & (tableViewSolidHorizontalGridLineMask | tableViewDashedHorizontalGridLineMask)) {
        // A line along the bottom of every row, in the intercell gap when there is one.
        for (int row = 0; row < numberOfRows(); ++row) {
            Rect rect = rectOfRow(row);
            if (rect.maxY() < dirtyRect.minY() || rect.minY() > dirtyRect.maxY())
                continue;
            // A row whose bottom edge is at 40 gets its line from 39 to 40.
            context->fillRect({0, rect.maxY() - 1, bounds().width(), 1});
        }
    }
    if ((_gridStyleMask & tableViewSolidVerticalGridLineMask) && _columns.size() > 1) {
        auto frames = columnFrames(bounds().height());
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            // The line is centred in the gap after the column: with a right edge at 100 and a
            // spacing of 3, it covers 101 to 102. The loop stops before the last column, and one
            // with an empty frame gets no line.
            if (!frames[i].isEmpty())
                context->fillRect(
                    {frames[i].maxX() + _intercellSpacing.width / 2 - 0.5, 0, 1, bounds().height()});
        }
    }
    // Where a drag would drop: a line between rows, or a frame around the row.
    if (_dropRow >= 0) {
        context->setFillColor(Color::selectedTextBackgroundColor());
        // The line straddles the row's top edge: a top at 38 gives 37 to 39. For row 0 it is held
        // at 0 so that it is not cut off, and a drop row equal to the row count uses the bottom of
        // the last row, or 0 in an empty table.
        if (_dropOperation == TableViewDropOperation::above) {
            CGFloat y = _dropRow < numberOfRows()
                            ? rectOfRow(_dropRow).minY()
                            : (numberOfRows() ? rectOfRow(numberOfRows() - 1).maxY() : 0);
            context->fillRect({0, std::max<CGFloat>(0, y - 1), bounds().width(), 2});
        } else {
            context->setStrokeColor(Color::selectedTextBackgroundColor());
            context->strokeRect(rectOfRow(_dropRow), 2);
        }
    }
}

} // namespace kit
