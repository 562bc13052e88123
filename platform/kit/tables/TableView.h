#pragma once

#include "platform/foundation/IndexSet.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/KeyValueSource.h"
#include "platform/kit/data/ContentBinding.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/tables/DraggingInfo.h"
#include "platform/kit/tables/TableCellView.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class NotificationObserver;
}

namespace kit {

class ArrayController;
class Nib;
class TableView;

// Where a drop lands: on a row, or above it (between it and the one before; above the row count is
// after the last row).
enum class TableViewDropOperation { on = 0, above = 1 };

// A column of a table: an identifier (which the delegate reads to pick the cell), a width and a title.
class TableColumn {
public:
    explicit TableColumn(std::string identifier, CGFloat width = 100)
        : _identifier(std::move(identifier))
        , _width(width)
    {
    }
    const std::string& identifier() const { return _identifier; }
    CGFloat width() const { return _width; }
    void setWidth(CGFloat width) { _width = width; }
    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }
    bool isHidden() const { return _hidden; }
    void setHidden(bool hidden) { _hidden = hidden; }

private:
    std::string _identifier;
    CGFloat _width;
    std::string _title;
    bool _hidden = false;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfRows(TableView& tableView) = 0;
    // Set on a `TableCellView` after the delegate returns it, when it has a value.
    virtual std::any objectValue(TableView& /*tableView*/, TableColumn* /*column*/, int /*row*/)
    {
        return {};
    }

    // ---- Drag and drop ----
    // Starts a drag of `rows` by writing them to `pasteboard` (the drag pasteboard, cleared); false
    // refuses the drag.
    virtual bool writeRows(TableView& /*tableView*/, const foundation::IndexSet& /*rows*/,
                           foundation::Pasteboard& /*pasteboard*/)
    {
        return false;
    }
    // The operation a drop at `row` would perform (`dragOperationNone` refuses it), asked as the
    // pointer moves over a table registered for one of the dragged types.
    virtual unsigned validateDrop(TableView& /*tableView*/, DraggingInfo& /*info*/, int /*row*/,
                                  TableViewDropOperation /*operation*/)
    {
        return dragOperationNone;
    }
    // Performs the drop the last validation allowed; true when it was taken.
    virtual bool acceptDrop(TableView& /*tableView*/, DraggingInfo& /*info*/, int /*row*/,
                            TableViewDropOperation /*operation*/)
    {
        return false;
    }
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // The cell of a column (null: a table without columns) in a row; usually from `makeView`.
    virtual std::shared_ptr<View> viewFor(TableView& /*tableView*/, TableColumn* /*column*/, int /*row*/)
    {
        return nullptr;
    }
    // The row's view; null lets the table make a plain `TableRowView`.
    virtual std::shared_ptr<TableRowView> rowViewForRow(TableView& /*tableView*/, int /*row*/)
    {
        return nullptr;
    }
    // Below 1 falls back to the table's row height.
    virtual CGFloat heightOfRow(TableView& tableView, int row);
    virtual bool isGroupRow(TableView& /*tableView*/, int /*row*/) { return false; }
    virtual bool shouldSelectRow(TableView& /*tableView*/, int /*row*/) { return true; }
    virtual void selectionDidChange(TableView& /*tableView*/) {}
    virtual void didAddRowView(TableView& /*tableView*/, TableRowView& /*rowView*/, int /*row*/) {}
    virtual void didRemoveRowView(TableView& /*tableView*/, TableRowView& /*rowView*/, int /*row*/) {}
};

// How rows come and go; raw values are the platform's. A fade or slide runs over the current animation
// context's duration (so not at all inside a zero-duration group), on the main run loop's clock; the
// rows after the change slide to their new places meanwhile.
enum TableViewAnimationOptions : unsigned {
    tableViewAnimationNone = 0,
    tableViewAnimationEffectFade = 1,
    tableViewAnimationEffectGap = 2,
    tableViewAnimationSlideUp = 0x10,
    tableViewAnimationSlideDown = 0x20,
    tableViewAnimationSlideLeft = 0x30,
    tableViewAnimationSlideRight = 0x40,
};

// Lines between cells, drawn in the grid colour.
enum TableViewGridLineStyle : unsigned {
    tableViewGridNone = 0,
    tableViewSolidVerticalGridLineMask = 1,
    tableViewSolidHorizontalGridLineMask = 2,
    tableViewDashedHorizontalGridLineMask = 8,
};

// A view-based table: rows of cell views, one per column, that the delegate supplies, stacked top to
// bottom with variable heights and the intercell spacing between rows.
//
// Only the rows that can be seen have views: as a scroll view's document, the rows in its visible
// rectangle, re-tiled as it scrolls; elsewhere (nested in another table's cell, say) every row. Cells that
// leave (or that a reload drops) go back to the reuse queue of their identifier, and `makeView` hands them
// out again after `prepareForReuse`. Rows and selection follow `insertRows`, `removeRows` and `moveRow`,
// animated as their options ask; `rectOfRow` and hit testing give the new places at once.
//
// Rows come from the data source, or from a bound content list (`bindContent`, typically an array
// controller's arranged objects), whose objects are then the cells' object values; a bound selection
// follows the table's and the other way round.
//
// Rows can be dragged (the data source writes them to the drag pasteboard) and dropped on a table
// registered for one of the dragged types, above or on a row, as the data source validates and
// accepts.
//
// The table sizes its own height to its rows (`sizeToFit` runs on every reload and change). Flipped.
// Main thread only.
class TableView : public View {
public:
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::table; }
    explicit TableView(const Rect& frame = Rect::zero());
    ~TableView() override;

    // Not owned; clear them before they go away.
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDataSource* dataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* delegate() const { return _delegate; }

    void addTableColumn(std::shared_ptr<TableColumn> column);
    void removeTableColumn(const TableColumn& column);
    const std::vector<std::shared_ptr<TableColumn>>& tableColumns() const { return _columns; }
    int column(const std::string& identifier) const;

    CGFloat rowHeight() const { return _rowHeight; }
    void setRowHeight(CGFloat height);
    Size intercellSpacing() const { return _intercellSpacing; }
    void setIntercellSpacing(Size spacing);
    TableViewSelectionHighlightStyle selectionHighlightStyle() const { return _highlightStyle; }
    void setSelectionHighlightStyle(TableViewSelectionHighlightStyle style);
    bool allowsMultipleSelection() const { return _allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { _allowsMultipleSelection = allows; }
    bool allowsEmptySelection() const { return _allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { _allowsEmptySelection = allows; }
    // Run on a double click on a row (`clickedRow` tells which).
    void setDoubleAction(std::function<void(TableView&)> action) { _doubleAction = std::move(action); }
    int clickedRow() const { return _clickedRow; }
    unsigned gridStyleMask() const { return _gridStyleMask; }
    void setGridStyleMask(unsigned mask);
    Color gridColor() const { return _gridColor; }
    void setGridColor(Color color);
    const std::optional<Color>& backgroundColor() const { return _backgroundColor; }
    // None (the default) leaves the background clear.
    void setBackgroundColor(std::optional<Color> color);

    // ---- Bound content ----
    // The rows are the objects of the list at `keyPath` of `model` (see `keyValueArray`), reloaded on
    // every change of it; each row's cells get the row's object as object value, unless the data
    // source gives one. A value that is no list shows no rows.
    void bindContent(std::shared_ptr<KeyValueSource> model, std::string keyPath);
    // Rows from the controller's arranged objects, and the selection bound to its selection indexes.
    void bindContent(const std::shared_ptr<ArrayController>& controller);
    void unbindContent();
    // The bound object of a row; null without bound content or past its end.
    std::shared_ptr<KeyValueSource> boundObject(int row) const;

    // ---- Drag and drop ----
    void registerForDraggedTypes(std::vector<foundation::PasteboardType> types);
    const std::vector<foundation::PasteboardType>& registeredDraggedTypes() const { return _draggedTypes; }
    // While a drag is over the table: the drop the data source last allowed (row -1 when none).
    int dropRow() const { return _dropRow; }
    TableViewDropOperation dropOperation() const { return _dropOperation; }

    // ---- Cells ----
    // A cell factory under an identifier, standing in for an interface file registered for it.
    void registerView(std::string identifier, std::function<std::shared_ptr<View>()> factory);
    // A cell nib under an identifier: new cells of it are the nib's first top-level view, made with
    // the owner `makeView` is given.
    void registerNib(std::shared_ptr<Nib> nib, std::string identifier);
    // A cell of that identifier from the reuse queue (prepared for reuse), else a new one from the
    // registered nib or factory, else null.
    std::shared_ptr<View> makeView(const std::string& identifier, Responder* owner);
    std::shared_ptr<View> makeView(const std::string& identifier, const void* owner = nullptr);

    // ---- Rows ----
    int numberOfRows() const { return static_cast<int>(_heights.size()); }
    void reloadData();
    void reloadData(const foundation::IndexSet& rows, const foundation::IndexSet& columns);
    void insertRows(const foundation::IndexSet& rows, unsigned animation = tableViewAnimationNone);
    void removeRows(const foundation::IndexSet& rows, unsigned animation = tableViewAnimationNone);
    // The other rows slide to their new places over the current animation context's duration.
    void moveRow(int from, int to);
    // Animated over the current animation context's duration: immediate inside a zero-duration group.
    void noteHeightOfRowsWithIndexesChanged(const foundation::IndexSet& rows);
    void noteNumberOfRowsChanged();

    Rect rectOfRow(int row) const;
    // The row at a point in the table's coordinates; -1 when none.
    int row(Point point) const;
    // The row of a view inside one of the rows; -1 when none.
    int row(const View& view) const;
    TableRowView* rowView(int row, bool makeIfNecessary);
    View* view(int column, int row, bool makeIfNecessary);
    void scrollRowToVisible(int row);
    // Calls `body` for every row that has a view.
    void enumerateAvailableRowViews(const std::function<void(TableRowView&, int row)>& body) const;

    // ---- Selection ----
    const foundation::IndexSet& selectedRowIndexes() const { return _selection; }
    // The last selected row; -1 when none.
    int selectedRow() const;
    // From code: the delegate is not asked, and hears `selectionDidChange` if the selection changed.
    void selectRowIndexes(const foundation::IndexSet& rows, bool byExtendingSelection);
    void deselectRow(int row);
    void deselectAll();
    bool isRowSelected(int row) const { return _selection.contains(row); }

    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;
    void draw(const Rect& dirtyRect) override;
    void layout() override;
    void viewDidUnhide() override;
    void viewDidMoveToSuperview() override;
    bool isFlipped() const override { return true; }
    void sizeToFit();
    // Gives the visible rows views and recycles the others.
    void tile();

private:
    struct RealizedRow {
        std::shared_ptr<TableRowView> view;
        // One per column (a single one without columns); null where the delegate gave none.
        std::vector<std::shared_ptr<View>> cells;
    };

    void recomputeOffsets();
    CGFloat heightFor(int row) const;
    std::pair<int, int> visibleRows() const;
    RealizedRow& realize(int row);
    void fillCells(RealizedRow& realized, int row, std::optional<int> onlyColumn);
    void recycle(int row, RealizedRow& realized);
    void recycleCell(const std::shared_ptr<View>& cell);
    void recycleAll();
    void placeRow(int row, RealizedRow& realized);
    void setSelection(foundation::IndexSet selection, bool notify);
    void updateRowSelection();
    std::vector<Rect> columnFrames(CGFloat height) const;
    int rowCount() const;
    // Places every row view, sliding those that move over the current context's duration.
    void animateRowsToPlace(bool animate);
    // Starts a row view's way in or out with the animation options; `leaving` removes it at the end.
    void animateRowView(TableRowView& rowView, unsigned animation, bool leaving,
                        std::function<void()> completion);
    // A row that was animating out is done: its cells go back for reuse and the delegate hears of it.
    void finishLeaving(TableRowView* rowView);
    void boundContentChanged();
    void pushSelectionToBinding();
    void selectionFromBinding();
    // Drags.
    void beginDragIfNeeded(const Event& event);
    void dragMoved(const Event& event);
    TableView* dropTarget(Point locationInWindow) const;
    void proposeDrop(Point locationInWindow);
    void endDrag(bool drop);
    void clearDropHighlight();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _delegate = nullptr;
    std::vector<std::shared_ptr<TableColumn>> _columns;
    std::vector<CGFloat> _heights;
    std::vector<CGFloat> _offsets; // the top of each row
    std::map<int, RealizedRow> _rows;
    std::map<std::string, std::vector<std::shared_ptr<View>>> _reuse;
    std::map<std::string, std::function<std::shared_ptr<View>()>> _factories;
    std::map<std::string, std::shared_ptr<Nib>> _nibs;
    foundation::IndexSet _selection;
    std::function<void(TableView&)> _doubleAction;
    std::shared_ptr<foundation::NotificationObserver> _scrollObserver, _resizeObserver;
    // Bound content.
    ContentBinding _content;
    std::vector<std::shared_ptr<KeyValueSource>> _boundObjects;
    bool _syncingSelection = false;
    // Rows on their way out, removed when their animation ends.
    std::vector<std::pair<int, RealizedRow>> _leaving;
    // Drags.
    struct DragSession {
        foundation::IndexSet rows;
        DraggingInfo info;
        std::weak_ptr<View> target;
        unsigned operation = dragOperationNone;
        int row = -1;
        TableViewDropOperation dropOperation = TableViewDropOperation::above;
    };
    std::vector<foundation::PasteboardType> _draggedTypes;
    std::unique_ptr<DragSession> _drag;
    std::optional<Point> _mouseDownLocation;
    int _mouseDownRow = -1;
    int _dropRow = -1;
    TableViewDropOperation _dropOperation = TableViewDropOperation::on;
    unsigned _gridStyleMask = tableViewGridNone;
    Color _gridColor = Color::white(0.8);
    std::optional<Color> _backgroundColor;
    CGFloat _rowHeight = 17;
    Size _intercellSpacing{3, 2};
    TableViewSelectionHighlightStyle _highlightStyle = TableViewSelectionHighlightStyle::regular;
    int _clickedRow = -1;
    bool _allowsMultipleSelection = false;
    bool _allowsEmptySelection = true;
    bool _tiling = false;
};

} // namespace kit
