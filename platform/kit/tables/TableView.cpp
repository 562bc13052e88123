/*
 * Shows rows of cells but keeps views only for the rows in sight. Row heights and the offsets
 * summed from them cover every row, while a map from row index to realized row holds the live
 * views; tile() compares that map with the visible range, recycles what left it and realizes what
 * entered. Cells come from the delegate, usually through makeView(), which hands out recycled ones
 * first. Inserting, removing and moving rows renumber the map, the selection and the heights
 * together, then recompute offsets, resize, animate and tile, in that order, because each step
 * reads the result of the one before. Selection changes go to the row views, then the binding,
 * then the delegate.
 */
#include "platform/kit/tables/TableView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/animation/AnimationDriver.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ClipView.h"

#include <algorithm>

namespace kit {

CGFloat TableViewDelegate::heightOfRow(TableView& tableView, int /*row*/)
{
    return tableView.rowHeight();
}

TableView::TableView(const Rect& frame)
    : View(frame)
{
}

TableView::~TableView()
{
    // Rows still on their way out go now; their animations' completions find no table.
    for (auto& [row, realized] : _leaving) {
        for (const auto& cell : realized.cells) {
            if (cell)
                cell->removeFromSuperview();
        }
    }
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    _dataSource = dataSource;
    reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    _delegate = delegate;
    reloadData();
}

void TableView::addTableColumn(std::shared_ptr<TableColumn> column)
{
    // Realized rows store their cells by column index, so they must go before the columns change;
    // tile() builds them afresh.
    recycleAll();
    _columns.push_back(std::move(column));
    tile();
}

void TableView::removeTableColumn(const TableColumn& column)
{
    recycleAll();
    // Matches by address, not by identifier, so another column of the same name stays.
    std::erase_if(_columns, [&](const auto& c) { return c.get() == &column; });
    tile();
}

int TableView::column(const std::string& identifier) const
{
    for (std::size_t i = 0; i < _columns.size(); ++i) {
        if (_columns[i]->identifier() == identifier)
            return static_cast<int>(i);
    }
    return -1;
}

void TableView::setRowHeight(CGFloat height)
{
    _rowHeight = height;
    noteNumberOfRowsChanged();
}

void TableView::setIntercellSpacing(Size spacing)
{
    _intercellSpacing = spacing;
    // Offsets include the spacing, and sizeToFit() reads the last offset, so they are recomputed
    // first.
    recomputeOffsets();
    sizeToFit();
    tile();
}

void TableView::setSelectionHighlightStyle(TableViewSelectionHighlightStyle style)
{
    _highlightStyle = style;
    // Rows realized later take the style from _highlightStyle in realize().
    for (auto& [row, realized] : _rows)
        realized.view->setSelectionHighlightStyle(style);
}

// ---- Cells ----

void TableView::registerView(std::string identifier, std::function<std::shared_ptr<View>()> factory)
{
    _factories[std::move(identifier)] = std::move(factory);
}

void TableView::registerNib(std::shared_ptr<Nib> nib, std::string identifier)
{
    _nibs[std::move(identifier)] = std::move(nib);
}

std::shared_ptr<View> TableView::makeView(const std::string& identifier, const void* /*owner*/)
{
    return makeView(identifier, static_cast<Responder*>(nullptr));
}

// Takes a recycled view of this identifier if there is one, else builds one from the nib, else
// from the factory. Returns null when neither is registered.
std::shared_ptr<View> TableView::makeView(const std::string& identifier, Responder* owner)
{
    auto& queue = _reuse[identifier];
    if (!queue.empty()) {
        auto view = std::move(queue.back());
        queue.pop_back();
        // Clears the former row's value before the delegate fills the cell for its new row.
        if (auto* cell = dynamic_cast<TableCellView*>(view.get()))
            cell->prepareForReuse();
        return view;
    }
    std::shared_ptr<View> view;
    if (auto nib = _nibs.find(identifier); nib != _nibs.end() && nib->second) {
        view = nib->second->instantiateFirst<View>(owner);
    } else {
        auto factory = _factories.find(identifier);
        if (factory == _factories.end() || !factory->second)
            return nullptr;
        view = factory->second();
    }
    if (view)
        view->setIdentifier(identifier);
    return view;
}

void TableView::recycleCell(const std::shared_ptr<View>& cell)
{
    if (!cell)
        return;
    cell->removeFromSuperview();
    // A cell without an identifier could never be asked for again, so it is simply let go.
    if (!cell->identifier().empty())
        _reuse[cell->identifier()].push_back(cell);
}

void TableView::recycle(int row, RealizedRow& realized)
{
    for (const auto& cell : realized.cells)
        recycleCell(cell);
    realized.cells.clear();
    // This copy keeps the row view alive through the delegate call. Only cells are queued for
    // reuse; the row view itself is not.
    auto rowView = realized.view;
    rowView->removeFromSuperview();
    if (_delegate)
        _delegate->didRemoveRowView(*this, *rowView, row);
}

void TableView::recycleAll()
{
    // The rows are moved out first, so a delegate called from recycle() finds an empty map and
    // cannot disturb this loop.
    auto rows = std::move(_rows);
    _rows.clear();
    for (auto& [row, realized] : rows)
        recycle(row, realized);
}

// ---- Rows ----

CGFloat TableView::heightFor(int row) const
{
    CGFloat height = _delegate ? _delegate->heightOfRow(*const_cast<TableView*>(this), row) : _rowHeight;
    // A height below 1, such as 0 or a negative number from the delegate, falls back to the
    // table's row height, so each row has some extent to hit and draw.
    return height >= 1 ? height : _rowHeight;
}

// Sets each row's top edge from the heights. With heights 20, 30, 20 and a spacing of 2 the
// offsets are 0, 22 and 54. They always ascend, which the binary search in row(Point) needs.
void TableView::recomputeOffsets()
{
    _offsets.resize(_heights.size());
    CGFloat y = 0;
    for (std::size_t i = 0; i < _heights.size(); ++i) {
        _offsets[i] = y;
        y += _heights[i] + _intercellSpacing.height;
    }
}

void TableView::sizeToFit()
{
    // The last row's spacing counts too: offsets ending at 54 with a last height of 20 and a
    // spacing of 2 give 76.
    CGFloat height = _heights.empty() ? 0 : _offsets.back() + _heights.back() + _intercellSpacing.height;
    CGFloat width = frame().width();
    if (!_columns.empty()) {
        CGFloat columns = 0;
        for (const auto& c : _columns)
            columns += c->isHidden() ? 0 : c->width() + _intercellSpacing.width;
        // Columns can widen the table but never narrow it, since the current width is the lower
        // bound.
        width = std::max(width, columns);
    }
    if (height != frame().height() || width != frame().width())
        setFrameSize({width, height});
}

int TableView::rowCount() const
{
    // Bound content takes precedence over the data source. A negative count from the data source
    // is read as no rows.
    if (_content.isBound())
        return static_cast<int>(_boundObjects.size());
    return _dataSource ? std::max(0, _dataSource->numberOfRows(*const_cast<TableView*>(this))) : 0;
}

// Rebuilds everything: drops the realized rows, asks again for the count and all heights, trims
// the selection and tiles. The selection is trimmed before tile(), as realize() reads it for each
// new row.
void TableView::reloadData()
{
    recycleAll();
    int count = rowCount();
    _heights.resize(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row)
        _heights[static_cast<std::size_t>(row)] = heightFor(row);
    recomputeOffsets();
    // Rows that are gone leave the selection.
    foundation::IndexSet kept;
    for (int row : _selection) {
        if (row < count)
            kept.insert(row);
    }
    // The delegate hears of this only if a selected row has gone; an equal selection returns
    // early.
    setSelection(kept, true);
    sizeToFit();
    tile();
}

// Refills cells of rows that are realized now; the others are filled anyway when they come into
// sight. An empty column set means all columns. Heights are not asked for again.
void TableView::reloadData(const foundation::IndexSet& rows, const foundation::IndexSet& columns)
{
    for (int row : rows) {
        auto found = _rows.find(row);
        if (found == _rows.end())
            continue;
        if (_columns.empty() || columns.isEmpty()) {
            fillCells(found->second, row, std::nullopt);
            continue;
        }
        for (int column : columns)
            fillCells(found->second, row, column);
    }
}

void TableView::noteNumberOfRowsChanged()
{
    int count = rowCount();
    std::size_t old = _heights.size();
    _heights.resize(static_cast<std::size_t>(count));
    // Only rows added at the end are asked for their height; the others keep the one they have.
    for (std::size_t row = old; row < _heights.size(); ++row)
        _heights[row] = heightFor(static_cast<int>(row));
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (it->first >= count) {
            recycle(it->first, it->second);
            // erase() returns the next entry, which keeps the loop valid while it removes.
            it = _rows.erase(it);
        } else {
            ++it;
        }
    }
    recomputeOffsets();
    sizeToFit();
    tile();
}

void TableView::noteHeightOfRowsWithIndexesChanged(const foundation::IndexSet& rows)
{
    for (int row : rows) {
        if (row >= 0 && row < numberOfRows())
            _heights[static_cast<std::size_t>(row)] = heightFor(row);
    }
    recomputeOffsets();
    sizeToFit();
    // Runs before tile(), because placeRow() leaves a row alone only when it is already animating
    // to its new frame; the other way round, rows would jump there.
    animateRowsToPlace(true);
    tile();
}

void TableView::insertRows(const foundation::IndexSet& rows, unsigned animation)
{
    // Each index is where a new row is, after the insertions before it.
    for (int index : rows) {
        index = std::clamp(index, 0, numberOfRows());
        std::map<int, RealizedRow> shifted;
        // Map keys cannot be changed in place, so the map is rebuilt, with rows from the index on
        // moved down by one. Inserting {1, 3} into A B C gives A x B C, then A x B y C.
        for (auto& [row, realized] : _rows)
            shifted.emplace(row >= index ? row + 1 : row, std::move(realized));
        _rows = std::move(shifted);
        foundation::IndexSet selection;
        for (int row : _selection)
            selection.insert(row >= index ? row + 1 : row);
        _selection = selection;
        // A placeholder keeps the heights in step with the indexes. The real height is asked for
        // below, once all insertions are done and the indexes match the data source again.
        _heights.insert(_heights.begin() + index, 0);
    }
    for (int index : rows) {
        if (index >= 0 && index < numberOfRows())
            _heights[static_cast<std::size_t>(index)] = heightFor(index);
    }
    recomputeOffsets();
    sizeToFit();
    animateRowsToPlace(animation != tableViewAnimationNone);
    tile();
    if (animation == tableViewAnimationNone)
        return;
    for (int index : rows) {
        // Only new rows that tile() realized, those in sight, have a view to animate in.
        if (auto found = _rows.find(index); found != _rows.end())
            animateRowView(*found->second.view, animation, false, {});
    }
}

void TableView::removeRows(const foundation::IndexSet& rows, unsigned animation)
{
    bool selectionChanged = false;
    // From the last, so the earlier indexes stay valid.
    std::vector<int> indexes(rows.begin(), rows.end());
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        int index = *it;
        if (index < 0 || index >= numberOfRows())
            continue;
        if (auto found = _rows.find(index); found != _rows.end()) {
            RealizedRow leaving = std::move(found->second);
            _rows.erase(found);
            // Without an animation, or with one of no duration, the row is recycled at once.
            if (animation == tableViewAnimationNone || AnimationContext::current().duration() <= 0) {
                recycle(index, leaving);
            } else {
                TableRowView& view = *leaving.view;
                // Out of _rows, the row is no longer tiled, hit or renumbered; _leaving keeps its
                // view and cells alive until the animation ends. The reference taken above stays
                // valid, as moving the shared pointer does not move the view.
                _leaving.emplace_back(index, std::move(leaving));
                // A weak pointer lets the completion run harmlessly after the table is gone.
                std::weak_ptr<View> weak = weak_from_this();
                animateRowView(view, animation, true, [weak, rowView = &view] {
                    if (auto table = std::static_pointer_cast<TableView>(weak.lock()))
                        table->finishLeaving(rowView);
                });
            }
        }
        std::map<int, RealizedRow> shifted;
        for (auto& [row, realized] : _rows)
            shifted.emplace(row > index ? row - 1 : row, std::move(realized));
        _rows = std::move(shifted);
        foundation::IndexSet selection;
        // The removed row drops out and later ones move up: removing 2 from {1, 2, 4} leaves {1,
        // 3}.
        for (int row : _selection) {
            if (row == index)
                selectionChanged = true;
            else
                selection.insert(row > index ? row - 1 : row);
        }
        _selection = selection;
        _heights.erase(_heights.begin() + index);
    }
    recomputeOffsets();
    sizeToFit();
    animateRowsToPlace(animation != tableViewAnimationNone);
    tile();
    updateRowSelection();
    // Only the loss of a selected row is reported; selected rows that merely got a new index are
    // not.
    if (selectionChanged)
        pushSelectionToBinding();
    if (selectionChanged && _delegate)
        _delegate->selectionDidChange(*this);
}

// Moves a row so that it ends at index `to`, with its views, selection and height. Equal or
// out-of-range indexes do nothing.
void TableView::moveRow(int from, int to)
{
    int count = numberOfRows();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // Gives the new index of any row. Moving 1 to 3 sends 1 to 3, 2 to 1 and 3 to 2; rows outside
    // that span stay.
    auto remap = [&](int row) {
        if (row == from)
            return to;
        if (from < to && row > from && row <= to)
            return row - 1;
        if (to < from && row >= to && row < from)
            return row + 1;
        return row;
    };
    std::map<int, RealizedRow> moved;
    for (auto& [row, realized] : _rows)
        moved.emplace(remap(row), std::move(realized));
    _rows = std::move(moved);
    foundation::IndexSet selection;
    for (int row : _selection)
        selection.insert(remap(row));
    _selection = selection;
    CGFloat height = _heights[static_cast<std::size_t>(from)];
    _heights.erase(_heights.begin() + from);
    // After the erase, `to` is already the final index, so it needs no correction in either
    // direction.
    _heights.insert(_heights.begin() + to, height);
    recomputeOffsets();
    animateRowsToPlace(true);
    tile();
    pushSelectionToBinding();
}

Rect TableView::rectOfRow(int row) const
{
    if (row < 0 || row >= numberOfRows())
        return Rect::zero();
    auto index = static_cast<std::size_t>(row);
    // The spacing below belongs to the row, so neighbouring rows touch and no point between them
    // misses.
    return {0, _offsets[index], bounds().width(), _heights[index] + _intercellSpacing.height};
}

int TableView::row(Point point) const
{
    if (point.x < 0 || point.x >= bounds().width() || _heights.empty() || point.y < 0)
        return -1;
    // Finds the first row starting below the point; the one before it holds the point. With
    // offsets 0, 22, 54, a y of 30 stops at index 2 and gives row 1, and 22 itself also gives row
    // 1.
    auto after = std::upper_bound(_offsets.begin(), _offsets.end(), point.y);
    int row = static_cast<int>(after - _offsets.begin()) - 1;
    if (row < 0 || point.y >= rectOfRow(row).maxY())
        return -1;
    return row;
}

int TableView::row(const View& view) const
{
    for (const auto& [row, realized] : _rows) {
        // A row that is animating out has left the map, so its views give -1.
        if (view.isDescendant(*realized.view))
            return row;
    }
    return -1;
}

// Lays out one frame per column in the row view's coordinates. With spacing 4, widths 100 and 50
// and a table 200 wide, the columns start at 2 and 106, and the last grows from 50 to 94.
std::vector<Rect> TableView::columnFrames(CGFloat height) const
{
    std::vector<Rect> frames;
    if (_columns.empty()) {
        frames.push_back({0, 0, bounds().width(), height});
        return frames;
    }
    CGFloat x = _intercellSpacing.width / 2;
    for (const auto& column : _columns) {
        if (column->isHidden()) {
            // A hidden column still gets an entry, so frames and cells share the same indexes.
            frames.push_back(Rect::zero());
            continue;
        }
        frames.push_back({x, 0, column->width(), height});
        x += column->width() + _intercellSpacing.width;
    }
    // The last column takes what is left of the width.
    if (!frames.empty() && !_columns.back()->isHidden())
        frames.back().size.width = std::max(frames.back().width(), bounds().width() - frames.back().minX());
    return frames;
}

void TableView::fillCells(RealizedRow& realized, int row, std::optional<int> onlyColumn)
{
    // A table without columns still has one cell per row, and the delegate is then asked with a
    // null column.
    std::size_t count = std::max<std::size_t>(1, _columns.size());
    realized.cells.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (onlyColumn && static_cast<std::size_t>(*onlyColumn) != i)
            continue;
        TableColumn* column = _columns.empty() ? nullptr : _columns[i].get();
        if (column && column->isHidden())
            continue;
        // The old cell is queued before the delegate is asked, so makeView() can hand the same one
        // straight back.
        recycleCell(realized.cells[i]);
        realized.cells[i] = nullptr;
        auto cell = _delegate ? _delegate->viewFor(*this, column, row) : nullptr;
        if (!cell)
            continue;
        if (auto* cellView = dynamic_cast<TableCellView*>(cell.get())) {
            std::any value = _dataSource ? _dataSource->objectValue(*this, column, row) : std::any();
            // The bound object stands in only where the data source gave no value. With neither,
            // the cell keeps what the delegate put in it.
            if (!value.has_value() && _content.isBound())
                value = boundObject(row);
            if (value.has_value())
                cellView->setObjectValue(std::move(value));
        }
        realized.cells[i] = cell;
        realized.view->addSubview(cell);
    }
    placeRow(row, realized);
}

void TableView::placeRow(int row, RealizedRow& realized)
{
    Rect rect = rectOfRow(row);
    auto& driver = detail::AnimationDriver::shared();
    if (auto target = driver.frameTarget(*realized.view)) {
        // A row sliding to its place keeps going; one sliding elsewhere goes to its place now.
        if (*target != rect) {
            driver.cancelFrame(*realized.view);
            realized.view->setFrame(rect);
        }
    } else if (realized.view->frame() != rect) {
        realized.view->setFrame(rect);
    }
    // Cells get the height without the spacing, which leaves the gap at the bottom of the row
    // view.
    auto frames = columnFrames(_heights[static_cast<std::size_t>(row)]);
    for (std::size_t i = 0; i < realized.cells.size() && i < frames.size(); ++i) {
        if (realized.cells[i])
            realized.cells[i]->setFrame(frames[i]);
    }
}

TableView::RealizedRow& TableView::realize(int row)
{
    if (auto found = _rows.find(row); found != _rows.end())
        return found->second;
    RealizedRow realized;
    realized.view = _delegate ? _delegate->rowViewForRow(*this, row) : nullptr;
    if (!realized.view)
        realized.view = std::make_shared<TableRowView>();
    realized.view->setSelectionHighlightStyle(_highlightStyle);
    realized.view->setGroupRowStyle(_delegate && _delegate->isGroupRow(*this, row));
    realized.view->setSelected(_selection.contains(row));
    addSubview(realized.view);
    // Stored before its cells are filled, so a delegate that asks for this row meanwhile finds it
    // instead of realizing it twice. References into a map survive later insertions.
    auto& stored = _rows.emplace(row, std::move(realized)).first->second;
    fillCells(stored, row, std::nullopt);
    if (_delegate)
        _delegate->didAddRowView(*this, *stored.view, row);
    return stored;
}

// Returns the rows to keep as a half-open range, first to one past the last; {0, 0} keeps none.
std::pair<int, int> TableView::visibleRows() const
{
    int count = numberOfRows();
    // Only a scroll view's document tiles; a table nested in another's cell keeps every row, since
    // it hears nothing when the outer table scrolls.
    const auto* clip = dynamic_cast<const ClipView*>(superview());
    if (!clip || count == 0)
        return {0, count};
    if (isHiddenOrHasHiddenAncestor())
        return {0, 0};
    // What the clip view shows of the table, wherever the window puts it: a panel that slides in from
    // beyond the window's edge moves the clip view without telling the table, so what the window
    // cuts off now is no guide to the rows needed a moment later.
    Rect visible = convertRectFrom(clip->bounds(), clip).intersection(bounds());
    if (visible.isEmpty())
        return {0, 0};
    int first = row(Point{0, visible.minY()});
    // The bottom edge belongs to the next row. With rows 22 apart and 0 to 44 visible, 44 would
    // hit row 2, while 43.999 gives row 1 and the range {0, 2}.
    int last = row(Point{0, std::max(visible.minY(), visible.maxY() - 0.001)});
    if (first < 0)
        first = 0;
    // The visible part reaches below the last row, so the range runs to the end.
    if (last < 0)
        last = count - 1;
    return {first, last + 1};
}

void TableView::tile()
{
    // Adding and removing views or calling the delegate can lead back here through layout(); the
    // nested call must not change _rows under the loops below.
    if (_tiling)
        return;
    _tiling = true;
    auto [first, end] = visibleRows();
    // Rows out of range are recycled first, so their cells are ready for the rows realized next.
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (it->first < first || it->first >= end) {
            recycle(it->first, it->second);
            it = _rows.erase(it);
        } else {
            placeRow(it->first, it->second);
            ++it;
        }
    }
    for (int row = first; row < end; ++row)
        realize(row);
    _tiling = false;
}

TableRowView* TableView::rowView(int row, bool makeIfNecessary)
{
    if (auto found = _rows.find(row); found != _rows.end())
        return found->second.view.get();
    if (!makeIfNecessary || row < 0 || row >= numberOfRows())
        return nullptr;
    // A row made outside the visible range lasts only until the next tile() recycles it.
    return realize(row).view.get();
}

View* TableView::view(int column, int row, bool makeIfNecessary)
{
    TableRowView* rowView = this->rowView(row, makeIfNecessary);
    if (!rowView)
        return nullptr;
    // The call above found or realized the row, so at() cannot throw. The result is still null for
    // a hidden column that was never filled, or where the delegate gave no cell.
    const auto& cells = _rows.at(row).cells;
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
        return nullptr;
    return cells[static_cast<std::size_t>(column)].get();
}

void TableView::scrollRowToVisible(int row)
{
    if (row >= 0 && row < numberOfRows()) {
        scrollToVisible(rectOfRow(row));
        // Tiles right away, so the row's views exist when this returns.
        tile();
    }
}

void TableView::enumerateAvailableRowViews(const std::function<void(TableRowView&, int row)>& body) const
{
    // The body must not reload, tile or otherwise change the realized rows, as this walks the live
    // map.
    for (const auto& [row, realized] : _rows)
        body(*realized.view, row);
}

void TableView::layout()
{
    View::layout();
    tile();
}

void TableView::viewDidUnhide()
{
    View::viewDidUnhide();
    // Hidden, it kept no rows.
    tile();
}

void TableView::viewDidMoveToSuperview()
{
    // Drops the observers of the former clip view before any new one is watched.
    _scrollObserver.reset();
    _resizeObserver.reset();
    if (auto* clip = dynamic_cast<ClipView*>(superview())) {
        // The rows on screen change when the clip view scrolls and when it grows or shrinks (a
        // resize changes its bounds without a bounds notification).
        std::weak_ptr<View> weak = weak_from_this();
        auto retile = [weak](const foundation::Notification&) {
            if (auto table = std::static_pointer_cast<TableView>(weak.lock()))
                table->tile();
        };
        auto& center = foundation::NotificationCenter::defaultCenter();
        _scrollObserver =
            center.addObserver(View::boundsDidChangeNotification, clip->shared_from_this(), retile);
        // The resize observer depends on this: the clip view has to be told to post frame changes.
        clip->setPostsFrameChangedNotifications(true);
        _resizeObserver =
            center.addObserver(View::frameDidChangeNotification, clip->shared_from_this(), retile);
    }
    tile();
}

// ---- Selection ----

int TableView::selectedRow() const
{
    // With several rows selected this is the one with the highest index; -1 means none.
    return _selection.last().value_or(-1);
}

void TableView::setSelection(foundation::IndexSet selection, bool notify)
{
    // An equal selection stops here, which also ends the echo when a binding or delegate sets the
    // same rows in response.
    if (selection == _selection)
        return;
    _selection = std::move(selection);
    updateRowSelection();
    pushSelectionToBinding();
    // `notify` silences only the delegate; row views and the binding are updated either way.
    if (notify && _delegate)
        _delegate->selectionDidChange(*this);
}

void TableView::updateRowSelection()
{
    for (auto& [row, realized] : _rows)
        realized.view->setSelected(_selection.contains(row));
}

void TableView::selectRowIndexes(const foundation::IndexSet& rows, bool byExtendingSelection)
{
    foundation::IndexSet selection = byExtendingSelection ? _selection : foundation::IndexSet();
    for (int row : rows) {
        // Indexes out of range are dropped, so a call with no valid row clears the selection
        // unless it extends.
        if (row >= 0 && row < numberOfRows())
            selection.insert(row);
    }
    if (!_allowsMultipleSelection && selection.count() > 1)
        selection = foundation::IndexSet(*selection.last());
    setSelection(selection, true);
}

void TableView::deselectRow(int row)
{
    foundation::IndexSet selection = _selection;
    selection.remove(row);
    setSelection(selection, true);
}

void TableView::deselectAll()
{
    setSelection({}, true);
}

void TableView::mouseDown(const Event& event)
{
    Point point = convertPointFrom(event.locationInWindow(), nullptr);
    int clicked = row(point);
    // Recorded before the selection changes, so the delegate and the double action can already
    // read it.
    _clickedRow = clicked;
    _mouseDownLocation = event.locationInWindow();
    _mouseDownRow = clicked;
    _drag.reset();
    if (clicked < 0) {
        if (_allowsEmptySelection)
            deselectAll();
        return;
    }
    // A refused row keeps the old selection and gets no double action either.
    if (_delegate && !_delegate->shouldSelectRow(*this, clicked))
        return;
    // Command toggles the clicked row, but only with multiple selection allowed; otherwise it acts
    // as a plain click.
    bool extend = _allowsMultipleSelection && (event.modifierFlags() & modifierCommand);
    if (extend && _selection.contains(clicked))
        deselectRow(clicked);
    else
        selectRowIndexes(foundation::IndexSet(clicked), extend);
    // Runs after the selection is set, and on exactly the second click, so a third does not repeat
    // it.
    if (event.clickCount() == 2 && _doubleAction)
        _doubleAction(*this);
}

} // namespace kit
