#pragma once

#include "platform/foundation/IndexSet.h"
#include "platform/kit/View.h"
#include "platform/kit/tables/TableCellView.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
class NotificationObserver;
}

namespace kit {

class TableView;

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
    virtual std::any objectValue(TableView& /*tableView*/, TableColumn* /*column*/, int /*row*/) { return {}; }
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
    virtual std::shared_ptr<TableRowView> rowViewForRow(TableView& /*tableView*/, int /*row*/) { return nullptr; }
    // Below 1 falls back to the table's row height.
    virtual CGFloat heightOfRow(TableView& tableView, int row);
    virtual bool isGroupRow(TableView& /*tableView*/, int /*row*/) { return false; }
    virtual bool shouldSelectRow(TableView& /*tableView*/, int /*row*/) { return true; }
    virtual void selectionDidChange(TableView& /*tableView*/) {}
    virtual void didAddRowView(TableView& /*tableView*/, TableRowView& /*rowView*/, int /*row*/) {}
    virtual void didRemoveRowView(TableView& /*tableView*/, TableRowView& /*rowView*/, int /*row*/) {}
};

enum TableViewAnimationOptions : unsigned {
    tableViewAnimationNone = 0,
    tableViewAnimationEffectFade = 1,
    tableViewAnimationEffectGap = 2,
    tableViewAnimationSlideUp = 0x10,
    tableViewAnimationSlideDown = 0x20,
    tableViewAnimationSlideLeft = 0x30,
    tableViewAnimationSlideRight = 0x40,
};

// A view-based table: rows of cell views, one per column, that the delegate supplies, stacked top to
// bottom with variable heights and the intercell spacing between rows.
//
// Only the rows that can be seen have views: inside a clip view (a scroll view's document), the rows
// in its visible rectangle, re-tiled as it scrolls; elsewhere every row. Cells that leave (or that a
// reload drops) go back to the reuse queue of their identifier, and `makeView` hands them out again
// after `prepareForReuse`. Rows and selection follow `insertRows`, `removeRows` and `moveRow`; the
// animation options are accepted and changes apply at once.
//
// The table sizes its own height to its rows (`sizeToFit` runs on every reload and change). Flipped.
// Main thread only.
class TableView : public View {
public:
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

    // ---- Cells ----
    // A cell factory under an identifier, standing in for an interface file registered for it.
    void registerView(std::string identifier, std::function<std::shared_ptr<View>()> factory);
    // A cell of that identifier from the reuse queue (prepared for reuse), else a new one from the
    // registered factory, else null.
    std::shared_ptr<View> makeView(const std::string& identifier, const void* owner = nullptr);

    // ---- Rows ----
    int numberOfRows() const { return static_cast<int>(_heights.size()); }
    void reloadData();
    void reloadData(const foundation::IndexSet& rows, const foundation::IndexSet& columns);
    void insertRows(const foundation::IndexSet& rows, unsigned animation = tableViewAnimationNone);
    void removeRows(const foundation::IndexSet& rows, unsigned animation = tableViewAnimationNone);
    void moveRow(int from, int to);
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
    void layout() override;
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

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _delegate = nullptr;
    std::vector<std::shared_ptr<TableColumn>> _columns;
    std::vector<CGFloat> _heights;
    std::vector<CGFloat> _offsets; // the top of each row
    std::map<int, RealizedRow> _rows;
    std::map<std::string, std::vector<std::shared_ptr<View>>> _reuse;
    std::map<std::string, std::function<std::shared_ptr<View>()>> _factories;
    foundation::IndexSet _selection;
    std::function<void(TableView&)> _doubleAction;
    std::shared_ptr<foundation::NotificationObserver> _scrollObserver;
    CGFloat _rowHeight = 17;
    Size _intercellSpacing{3, 2};
    TableViewSelectionHighlightStyle _highlightStyle = TableViewSelectionHighlightStyle::regular;
    int _clickedRow = -1;
    bool _allowsMultipleSelection = false;
    bool _allowsEmptySelection = true;
    bool _tiling = false;
};

} // namespace kit
