#include "platform/foundation/Pasteboard.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Binding.h"
#include "platform/kit/data/ArrayController.h"
#include "platform/kit/tables/TableView.h"

#include "tests/platform/kit/EventTestSupport.h"
#include "tests/platform/kit/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kit;
using datatest::person;
using datatest::Person;
using foundation::IndexSet;
using Names = std::vector<std::string>;

namespace {

// Shows the name of the person it is given as object value.
class PersonCell : public TableCellView {
public:
    void setObjectValue(std::any value) override
    {
        auto object = keyValueObject(value);
        shown = object ? std::any_cast<std::string>(valueForKeyPath(*object, "name.value")) : "<none>";
        TableCellView::setObjectValue(std::move(value));
    }
    std::string shown;
};

class CellsOnly : public TableViewDelegate {
public:
    std::shared_ptr<View> viewFor(TableView& table, TableColumn*, int) override
    {
        return table.makeView("Person");
    }
    void selectionDidChange(TableView& table) override { selections.push_back(table.selectedRow()); }
    std::vector<int> selections;
};

std::vector<std::string> shownNames(TableView& table)
{
    std::vector<std::string> names;
    for (int row = 0; row < table.numberOfRows(); ++row) {
        auto* cell = dynamic_cast<PersonCell*>(table.view(0, row, true));
        names.push_back(cell ? cell->shown : "<no cell>");
    }
    return names;
}

TEST(TableContentTest, RowsAndSelectionFollowABoundArrayController)
{
    auto ann = person("Ann");
    auto bob = person("Bob", true);
    auto cy = person("Cy", true);
    auto controller = ArrayController::create();
    controller->setContent({ann, bob, cy});
    controller->setAutomaticallyRearrangesObjects(true);

    CellsOnly delegate;
    auto table = std::make_shared<TableView>(Rect(0, 0, 200, 100));
    table->registerView("Person", [] { return std::make_shared<PersonCell>(); });
    table->setDelegate(&delegate);
    table->bindContent(controller);
    EXPECT_EQ(shownNames(*table), (Names{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(table->selectedRow(), 0) << "the controller's selection shows";

    table->selectRowIndexes(IndexSet(2), false);
    EXPECT_EQ(controller->selectionIndex(), 2) << "the table's selection reaches the controller";

    // Filtering drops Ann; Cy stays selected, now in row 1, and the delegate hears it once.
    delegate.selections.clear();
    controller->setFilterPredicate(Predicate::compiled("speaking.value = true"));
    EXPECT_EQ(shownNames(*table), (Names{"Bob", "Cy"}));
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_EQ(controller->selectionIndex(), 1);
    EXPECT_EQ(delegate.selections, std::vector<int>{1});

    bob->speaking->set(false);
    EXPECT_EQ(shownNames(*table), (Names{"Cy"}));
    EXPECT_EQ(table->selectedRow(), 0);

    controller->setSelectionIndex(-1);
    EXPECT_EQ(table->selectedRow(), -1);

    table->unbindContent();
    EXPECT_EQ(table->numberOfRows(), 0);
}

// A device list that reorders by dragging, as the preferences do: one row at a time, dropped between
// rows of the same table.
class Devices : public TableViewDataSource, public CellsOnly {
public:
    explicit Devices(Names names)
        : names(std::move(names))
    {
    }
    static foundation::PasteboardType type() { return {"com.example.rows"}; }

    int numberOfRows(TableView&) override { return static_cast<int>(names.size()); }
    bool writeRows(TableView&, const IndexSet& rows, foundation::Pasteboard& pasteboard) override
    {
        ++writes;
        auto item = foundation::PasteboardItem::create();
        item->setString(std::to_string(*rows.last()), type());
        return pasteboard.writeObjects({item});
    }
    unsigned validateDrop(TableView& table, DraggingInfo& info, int row,
                          TableViewDropOperation operation) override
    {
        validated.push_back(std::to_string(row) +
                            (operation == TableViewDropOperation::above ? " above" : " on"));
        bool ours = info.draggingSource() == &table;
        return ours && operation == TableViewDropOperation::above ? dragOperationMove : dragOperationNone;
    }
    bool acceptDrop(TableView& table, DraggingInfo& info, int row, TableViewDropOperation) override
    {
        auto text = info.draggingPasteboard()->string(type());
        if (!text)
            return false;
        int from = std::stoi(*text);
        std::string moved = names[static_cast<std::size_t>(from)];
        names.erase(names.begin() + from);
        names.insert(names.begin() + (from < row ? row - 1 : row), moved);
        table.reloadData();
        ++drops;
        return true;
    }

    Names names;
    int writes = 0;
    int drops = 0;
    std::vector<std::string> validated;
};

class TableDragTest : public EventTest {
protected:
    TableDragTest()
    {
        window->contentView()->addSubview(table);
        table->setIntercellSpacing({0, 0});
        table->setRowHeight(20);
        table->registerView("Person", [] { return std::make_shared<PersonCell>(); });
        table->setDelegate(&devices);
        table->setDataSource(&devices);
        table->registerForDraggedTypes({Devices::type()});
        window->orderFront();
    }
    // Window coordinates are unflipped: the table spans y 40..100, row 0 at the top.
    void drag(std::vector<Point> path)
    {
        window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, path.front(), 0, window));
        for (std::size_t i = 1; i < path.size(); ++i)
            window->sendEvent(Event::mouseEvent(EventType::leftMouseDragged, path[i], 0, window));
        window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, path.back(), 0, window));
    }

    std::shared_ptr<Window> window = Window::make(Rect(0, 0, 400, 100));
    Devices devices{{"Cam A", "Cam B", "Cam C"}};
    std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 40, 200, 60));
};

TEST_F(TableDragTest, DraggingARowBetweenRowsMovesIt)
{
    // From row 0 to the lower quarter of row 1: above row 2.
    drag({{10, 90}, {10, 80}, {10, 62}});
    EXPECT_EQ(devices.writes, 1);
    EXPECT_EQ(devices.validated.back(), "2 above");
    EXPECT_EQ(devices.drops, 1);
    EXPECT_EQ(devices.names, (Names{"Cam B", "Cam A", "Cam C"}));
    EXPECT_EQ(table->dropRow(), -1) << "the drop mark goes with the drag";

    // Below the last row: above the row count.
    drag({{10, 90}, {10, 45}, {10, 41}});
    EXPECT_EQ(devices.validated.back(), "3 above");
    EXPECT_EQ(devices.names, (Names{"Cam A", "Cam C", "Cam B"}));
}

TEST_F(TableDragTest, DropsTheDataSourceRefusesAndPressesWithoutMovementDoNothing)
{
    // The middle of a row is a drop on it, which the devices refuse.
    drag({{10, 90}, {10, 80}, {10, 70}});
    EXPECT_EQ(devices.validated.back(), "1 on");
    EXPECT_EQ(devices.drops, 0);

    // A click that hardly moves is no drag.
    int writes = devices.writes;
    drag({{10, 90}, {11, 91}});
    EXPECT_EQ(devices.writes, writes);

    // Rows of another table registered for the type are refused by the source check.
    Devices others{{"Mic", "Speaker", "Line"}};
    auto other = std::make_shared<TableView>(Rect(200, 40, 200, 60));
    other->setDataSource(&others);
    other->setDelegate(&others);
    other->registerForDraggedTypes({Devices::type()});
    window->contentView()->addSubview(other);
    drag({{10, 90}, {250, 82}});
    EXPECT_EQ(others.validated.back(), "1 above") << "the table under the pointer is asked";
    EXPECT_EQ(devices.drops, 0);
    EXPECT_EQ(others.drops, 0);

    // A table not registered for the type is not asked.
    other->setDataSource(nullptr);
    auto unregistered = std::make_shared<TableView>(Rect(200, 0, 200, 40));
    unregistered->setDataSource(&others);
    window->contentView()->addSubview(unregistered);
    std::size_t asked = devices.validated.size() + others.validated.size();
    drag({{10, 90}, {250, 20}});
    EXPECT_EQ(devices.validated.size() + others.validated.size(), asked);
    EXPECT_EQ(devices.names, (Names{"Cam A", "Cam B", "Cam C"}));
}

} // namespace

namespace {

TEST(TableContentTest, CellBindingsFollowTheObjectValueThroughReuse)
{
    auto ann = person("Ann");
    auto bob = person("Bob");
    auto cell = std::make_shared<TableCellView>();
    std::vector<std::string> shown;
    auto binding =
        Binding::create(cell->bindingModel(), "objectValue.name.value", [&](const std::any& value) {
            const auto* text = std::any_cast<std::string>(&value);
            shown.push_back(text ? *text : "<empty>");
        });
    cell->setObjectValue(std::any(std::static_pointer_cast<KeyValueSource>(ann)));
    ann->name->set(std::string("Anne"));
    cell->prepareForReuse();
    cell->setObjectValue(std::any(std::static_pointer_cast<KeyValueSource>(bob)));
    ann->name->set(std::string("Ann")); // no longer the cell's row
    EXPECT_EQ(shown, (Names{"<empty>", "Ann", "Anne", "<empty>", "Bob"}));
}

// A view controller's model holding the controller, as "model.entriesController.arrangedObjects".
class Holder final : public KeyValueObservable {
public:
    Holder()
    {
        registerKey("entriesController", [this] { return std::any(controller); });
    }
    std::shared_ptr<ArrayController> controller = ArrayController::create();
};

TEST(TableContentTest, ContentBindsThroughAKeyPathAndReloadsSingleRows)
{
    auto holder = std::make_shared<Holder>();
    auto ann = person("Ann");
    holder->controller->setContent({ann, person("Bob")});
    CellsOnly delegate;
    auto table = std::make_shared<TableView>(Rect(0, 0, 200, 100));
    table->registerView("Person", [] { return std::make_shared<PersonCell>(); });
    table->setDelegate(&delegate);
    table->bindContent(holder, "entriesController.arrangedObjects");
    EXPECT_EQ(shownNames(*table), (Names{"Ann", "Bob"}));

    // Only the reloaded row asks again.
    View* bobCell = table->view(0, 1, false);
    ann->name->set(std::string("Anne"));
    table->reloadData(IndexSet(0), IndexSet(0));
    EXPECT_EQ(shownNames(*table), (Names{"Anne", "Bob"}));
    EXPECT_EQ(table->view(0, 1, false), bobCell);

    holder->controller->setContent({person("Cy")});
    EXPECT_EQ(shownNames(*table), (Names{"Cy"}));
}

} // namespace
