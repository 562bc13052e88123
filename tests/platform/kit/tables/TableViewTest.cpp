#include "platform/kit/tables/TableView.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/views/ScrollView.h"

#include "tests/platform/kit/EventTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace kit;
using foundation::IndexSet;

namespace {

// A cell that counts how often it was handed out again.
class NameCell : public TableCellView {
public:
    NameCell()
    {
        auto field = TextField::labelWithString("");
        setTextField(field);
        addSubview(field);
    }
    void setObjectValue(std::any value) override
    {
        if (auto* name = std::any_cast<std::string>(&value))
            textField()->setStringValue(*name);
        TableCellView::setObjectValue(std::move(value));
    }
    void prepareForReuse() override
    {
        ++reuses;
        textField()->setStringValue("");
        TableCellView::prepareForReuse();
    }
    int reuses = 0;
};

class Participants : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Participants(std::vector<std::string> names)
        : names(std::move(names))
    {
    }
    int numberOfRows(TableView&) override { return static_cast<int>(names.size()); }
    std::any objectValue(TableView&, TableColumn*, int row) override
    {
        return names.at(static_cast<std::size_t>(row));
    }
    std::shared_ptr<View> viewFor(TableView& table, TableColumn*, int row) override
    {
        ++cellsAsked;
        return table.makeView(row == 0 && headerIdentifier ? "Header" : "Name", this);
    }
    CGFloat heightOfRow(TableView& table, int row) override
    {
        auto found = heights.find(row);
        return found == heights.end() ? table.rowHeight() : found->second;
    }
    bool shouldSelectRow(TableView&, int row) override { return !locked.contains(row); }
    void selectionDidChange(TableView& table) override { selections.push_back(table.selectedRow()); }
    void didAddRowView(TableView&, TableRowView&, int row) override
    {
        events.push_back("add " + std::to_string(row));
    }
    void didRemoveRowView(TableView&, TableRowView&, int row) override
    {
        events.push_back("remove " + std::to_string(row));
    }

    std::vector<std::string> names;
    std::map<int, CGFloat> heights;
    IndexSet locked;
    bool headerIdentifier = false;
    int cellsAsked = 0;
    std::vector<int> selections;
    std::vector<std::string> events;
};

std::shared_ptr<TableView> makeTable(Participants& data, Rect frame = Rect(0, 0, 200, 100))
{
    auto table = std::make_shared<TableView>(frame);
    table->setIntercellSpacing({0, 0});
    table->setRowHeight(20);
    table->registerView("Name", [] { return std::make_shared<NameCell>(); });
    table->setDelegate(&data);
    table->setDataSource(&data);
    return table;
}

std::string shownName(TableView& table, int row)
{
    auto* cell = dynamic_cast<NameCell*>(table.view(0, row, false));
    return cell ? cell->textField()->stringValue() : "<none>";
}

} // namespace

TEST(TableViewTest, VariableRowHeightsPlaceRowsAndHitTestingFindsThem)
{
    Participants data({"Ana", "Ben", "Caro", "Dev"});
    data.heights = {{1, 44}, {3, 30}};
    auto table = makeTable(data);
    table->setIntercellSpacing({0, 2});
    EXPECT_EQ(table->numberOfRows(), 4);
    EXPECT_EQ(table->rectOfRow(0), (Rect{0, 0, 200, 22}));
    EXPECT_EQ(table->rectOfRow(1), (Rect{0, 22, 200, 46}));
    EXPECT_EQ(table->rectOfRow(2), (Rect{0, 68, 200, 22}));
    EXPECT_EQ(table->frame().height(), 68 + 22 + 32) << "the table is as tall as its rows";
    struct Case {
        CGFloat y;
        int row;
    } cases[] = {{0, 0}, {21.9, 0}, {22, 1}, {67, 1}, {68, 2}, {100, 3}, {121.9, 3}, {122, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(table->row(Point{10, c.y}), c.row) << c.y;
    EXPECT_EQ(table->row(Point{250, 10}), -1);

    data.heights[0] = 60;
    // Inside a zero-duration group the rows take their new places at once.
    AnimationContext::runAnimationGroup([&](AnimationContext& context) {
        context.setDuration(0);
        table->noteHeightOfRowsWithIndexesChanged(IndexSet(0));
    });
    EXPECT_EQ(table->rectOfRow(1).minY(), 62);
    EXPECT_EQ(table->rowView(1, false)->frame().minY(), 62) << "row views move with the new heights";
    EXPECT_EQ(shownName(*table, 2), "Caro") << "the object value reaches the cell";
}

TEST(TableViewTest, InAScrollViewOnlyVisibleRowsHaveViewsAndCellsAreReusedAsItScrolls)
{
    std::vector<std::string> names;
    for (int i = 0; i < 50; ++i)
        names.push_back("Person " + std::to_string(i));
    Participants data(names);
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 200, 100));
    auto table = makeTable(data, Rect(0, 0, 200, 0));
    scroll->setDocumentView(table);
    table->tile();
    int realized = 0;
    table->enumerateAvailableRowViews([&](TableRowView&, int) { ++realized; });
    EXPECT_LE(realized, 6) << "100 points of 20-point rows";
    EXPECT_GE(realized, 5);
    int asked = data.cellsAsked;

    table->scrollRowToVisible(40);
    EXPECT_NE(table->rowView(40, false), nullptr);
    EXPECT_EQ(table->rowView(0, false), nullptr);
    EXPECT_EQ(shownName(*table, 40), "Person 40");
    EXPECT_GT(data.cellsAsked, asked);
    // The cells of the rows that left were handed out again, prepared for reuse.
    int reused = 0;
    table->enumerateAvailableRowViews([&](TableRowView&, int row) {
        if (auto* cell = dynamic_cast<NameCell*>(table->view(0, row, false)))
            reused += cell->reuses;
    });
    EXPECT_GT(reused, 0);
}

// A scroll view laid out at no size (a closed panel) shows no rows; once it has its size, the rows
// that now show have views, without a scroll or a reload.
TEST(TableViewTest, RowsAppearWhenTheScrollViewGrowsFromNothing)
{
    Participants data({"Ann", "Ben", "Cat", "Dan"});
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 0, 0));
    auto table = makeTable(data, Rect(0, 0, 200, 0));
    scroll->setDocumentView(table);
    table->tile();
    EXPECT_EQ(table->rowView(0, false), nullptr);

    scroll->setFrameSize({200, 100});
    for (int row = 0; row < 4; ++row)
        EXPECT_NE(table->rowView(row, false), nullptr) << row;
    EXPECT_EQ(shownName(*table, 3), "Dan");

    // Shrinking leaves only the rows still in view.
    scroll->setFrameSize({200, 30});
    EXPECT_NE(table->rowView(0, false), nullptr);
    EXPECT_EQ(table->rowView(3, false), nullptr);
}

// A scroll view in a hidden panel that waits beyond the window's edge keeps no rows; shown, it has
// the rows of its own size at once, before and after the panel slides into the window, wherever the
// window cuts it off.
TEST(TableViewTest, RowsAppearWhenAHiddenPanelBeyondTheWindowsEdgeShows)
{
    Participants data({"Ann", "Ben", "Cat", "Dan"});
    auto window = Window::make({{0, 0}, {300, 200}}, WindowStyleMask::titled);
    auto content = std::make_shared<View>(Rect(0, 0, 300, 200));
    content->setClipsToBounds(true);
    window->setContentView(content);
    auto panel = std::make_shared<View>(Rect(300, 0, 200, 100));
    panel->setHidden(true);
    content->addSubview(panel);
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 200, 100));
    panel->addSubview(scroll);
    auto table = makeTable(data, Rect(0, 0, 200, 0));
    scroll->setDocumentView(table);
    table->tile();
    EXPECT_EQ(table->rowView(0, false), nullptr) << "hidden";

    panel->setHidden(false);
    for (int row = 0; row < 4; ++row)
        EXPECT_NE(table->rowView(row, false), nullptr) << row;
    EXPECT_EQ(shownName(*table, 3), "Dan");

    panel->setFrameOrigin({100, 0});
    table->tile();
    EXPECT_NE(table->rowView(3, false), nullptr);
}

TEST(TableViewTest, MakeViewReusesByIdentifierAndAnUnknownIdentifierGivesNothing)
{
    Participants data({"Ana", "Ben"});
    auto table = makeTable(data);
    View* before = table->view(0, 1, false);
    ASSERT_NE(before, nullptr);
    table->reloadData();
    View* after = table->view(0, 0, false);
    EXPECT_TRUE(after == before || table->view(0, 1, false) == before) << "reload reuses the cells";
    EXPECT_EQ(table->makeView("Nobody"), nullptr);

    data.headerIdentifier = true; // row 0 now asks for "Header", which is not registered
    table->reloadData();
    EXPECT_EQ(table->view(0, 0, false), nullptr);
    EXPECT_EQ(shownName(*table, 1), "Ben");
}

TEST(TableViewTest, InsertRemoveAndMoveKeepRowsCellsAndSelectionInStep)
{
    Participants data({"Ana", "Ben", "Caro"});
    auto table = makeTable(data);
    table->selectRowIndexes(IndexSet(1), false);
    EXPECT_EQ(data.selections, (std::vector<int>{1}));

    data.names.insert(data.names.begin(), "Zoe");
    table->insertRows(IndexSet(0));
    EXPECT_EQ(table->numberOfRows(), 4);
    EXPECT_EQ(table->selectedRow(), 2) << "the selection follows Ben";
    EXPECT_EQ(shownName(*table, 0), "Zoe");
    EXPECT_EQ(shownName(*table, 2), "Ben");
    EXPECT_EQ(table->rowView(3, false)->frame().minY(), 60);

    data.names.erase(data.names.begin() + 2);
    table->removeRows(IndexSet(2));
    EXPECT_EQ(table->numberOfRows(), 3);
    EXPECT_EQ(table->selectedRow(), -1) << "the selected row went away";
    EXPECT_EQ(data.selections.back(), -1);
    EXPECT_EQ(shownName(*table, 2), "Caro");
    EXPECT_EQ(table->rowView(2, false)->frame().minY(), 40);

    table->selectRowIndexes(IndexSet(0), false);
    std::swap(data.names[0], data.names[2]);
    std::rotate(data.names.begin(), data.names.begin() + 1, data.names.end());
    table->moveRow(0, 2);
    EXPECT_EQ(table->selectedRow(), 2);
    EXPECT_EQ(table->rowView(2, false)->isSelected(), true);
    EXPECT_EQ(table->rowView(0, false)->isSelected(), false);
}

TEST_F(EventTest, ClicksSelectRowsTheDelegateAllowsAndADoubleClickRunsTheDoubleAction)
{
    Participants data({"Ana", "Ben", "Caro"});
    data.locked = IndexSet(2);
    auto window = Window::make(Rect(0, 0, 200, 100));
    auto table = makeTable(data, Rect(0, 40, 200, 60));
    window->contentView()->addSubview(table);
    window->orderFront();
    int doubles = 0;
    table->setDoubleAction([&](TableView& t) {
        ++doubles;
        EXPECT_EQ(t.clickedRow(), 1);
    });
    // Window coordinates are unflipped: row 0 is at the top of the table (y 80..100).
    auto click = [&](Point at, int count) {
        window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, at, 0, nullptr, count));
        window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, at, 0, nullptr, count));
    };
    click({10, 90}, 1);
    EXPECT_EQ(table->selectedRow(), 0);
    click({10, 70}, 1);
    click({10, 70}, 2);
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_EQ(doubles, 1);
    click({10, 50}, 1);
    EXPECT_EQ(table->selectedRow(), 1) << "the delegate keeps row 2 unselectable";
    EXPECT_TRUE(table->rowView(1, false)->isSelected());
    EXPECT_EQ(data.selections, (std::vector<int>{0, 1}));
    clock.runUntilIdle();
}

TEST(TableViewTest, AnimatedChangesSlideAndFadeRowsOnTheRunLoopClock)
{
    foundation::TestClock clock;
    Participants data({"Ana", "Ben", "Caro"});
    auto table = makeTable(data);

    data.heights[0] = 40;
    table->noteHeightOfRowsWithIndexesChanged(IndexSet(0));
    EXPECT_EQ(table->rectOfRow(1).minY(), 40) << "the model knows the new place at once";
    EXPECT_EQ(table->rowView(1, false)->frame().minY(), 20) << "the view is still on its way";
    clock.advance(1000);
    EXPECT_EQ(table->rowView(1, false)->frame().minY(), 40);

    // A faded-in row starts transparent; the rows after it slide down.
    data.names.insert(data.names.begin() + 1, "Bo");
    table->insertRows(IndexSet(1), tableViewAnimationEffectFade);
    EXPECT_EQ(table->rowView(1, false)->alphaValue(), 0);
    EXPECT_EQ(table->rowView(2, false)->frame().minY(), 40);
    clock.advance(1000);
    EXPECT_EQ(table->rowView(1, false)->alphaValue(), 1);
    EXPECT_EQ(table->rowView(2, false)->frame().minY(), 60);
    EXPECT_EQ(shownName(*table, 1), "Bo");

    // A row slid out stays in the table until its animation ends, then its cell is reused.
    data.events.clear();
    TableRowView* leaving = table->rowView(1, false);
    data.names.erase(data.names.begin() + 1);
    table->removeRows(IndexSet(1), tableViewAnimationSlideLeft);
    EXPECT_EQ(leaving->superview(), table.get());
    EXPECT_EQ(table->rowView(1, false)->frame().minY(), 60) << "Ben has yet to slide up";
    EXPECT_EQ(data.events, std::vector<std::string>{});
    clock.advance(1000);
    EXPECT_EQ(data.events, (std::vector<std::string>{"remove 1"}));
    EXPECT_EQ(table->rowView(1, false)->frame().minY(), 40);
    EXPECT_EQ(table->numberOfRows(), 3);

    // Inside a zero-duration group nothing waits for the clock.
    AnimationContext::runAnimationGroup([&](AnimationContext& context) {
        context.setDuration(0);
        data.names.erase(data.names.begin());
        table->removeRows(IndexSet(0), tableViewAnimationEffectFade);
    });
    EXPECT_EQ(table->rowView(0, false)->frame().minY(), 0);
    EXPECT_EQ(shownName(*table, 0), "Ben");
    clock.runUntilIdle();
}

TEST(TableViewTest, ATableNestedInACellKeepsEveryRowWhileTheOuterOneScrolls)
{
    std::vector<std::string> windows;
    for (int i = 0; i < 8; ++i)
        windows.push_back("Window " + std::to_string(i));
    Participants inner(windows);
    std::shared_ptr<TableView> innerTable;

    // The outer table's first row holds the inner table (8 rows of 20 points).
    class Outer : public Participants {
    public:
        using Participants::Participants;
        std::shared_ptr<View> viewFor(TableView& table, TableColumn* column, int row) override
        {
            if (row == 0 && nested)
                return nested;
            return Participants::viewFor(table, column, row);
        }
        std::shared_ptr<View> nested;
    } outer({"Apps", "Screens"});
    innerTable = makeTable(inner, Rect(0, 0, 200, 0));
    outer.nested = innerTable;
    outer.heights[0] = 160;

    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 200, 100));
    auto outerTable = makeTable(outer, Rect(0, 0, 200, 0));
    scroll->setDocumentView(outerTable);
    outerTable->tile();
    ASSERT_EQ(innerTable->superview(), outerTable->rowView(0, false));

    scroll->scroll({0, 100});
    EXPECT_NE(innerTable->rowView(7, false), nullptr) << "rows scrolled into sight have views";
    EXPECT_EQ(shownName(*innerTable, 7), "Window 7");
    EXPECT_EQ(outerTable->rowView(1, false)->frame().minY(), 160);
}

TEST(TableViewTest, CellsComeFromARegisteredNibMadeWithTheOwner)
{
    std::vector<Responder*> owners;
    Nib::registerNib("TableViewTestNameCell", [&](Responder* owner) {
        owners.push_back(owner);
        return std::vector<std::shared_ptr<Responder>>{std::make_shared<NameCell>()};
    });
    TableView table;
    table.registerNib(Nib::named("TableViewTestNameCell"), "NameCell");
    auto owner = std::make_shared<View>();
    auto cell = table.makeView("NameCell", owner.get());
    ASSERT_NE(dynamic_cast<NameCell*>(cell.get()), nullptr);
    EXPECT_EQ(cell->identifier(), "NameCell") << "so it goes back to its own reuse queue";
    EXPECT_EQ(owners, std::vector<Responder*>{owner.get()});
}
