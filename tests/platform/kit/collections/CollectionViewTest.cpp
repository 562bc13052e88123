/*
 * Checks how a collection view lays out its items, keeps them and its selection in step with
 * changing data, and shares clicks with them. Items come either from a data source that hands out
 * registered kinds by index path or from a binding to an array controller. With a data source, the
 * counts must be changed before the view is told about an insertion or deletion. The expected
 * frames follow from items of 50 points set 10 apart, in a view whose y grows downwards.
 */
#include "platform/kit/collections/CollectionView.h"
#include "platform/kit/Window.h"
#include "platform/kit/data/ArrayController.h"

#include "tests/platform/kit/EventTestSupport.h"
#include "tests/platform/kit/data/DataTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using datatest::person;
using Names = std::vector<std::string>;

namespace {

// A tile that notes the name of its represented object when its view loads, as item nibs do.
class NameItem : public CollectionViewItem {
public:
    void loadView() override { setView(std::make_shared<View>(Rect(0, 0, 10, 10))); }
    void viewDidLoad() override
    {
        ++loads;
        auto object = keyValueObject(representedObject());
        nameAtLoad = object ? std::any_cast<std::string>(valueForKeyPath(*object, "name.value")) : "<none>";
    }
    int loads = 0;
    std::string nameAtLoad;
};

// A tile that takes its own clicks, as the app-panel tiles do.
class ClickableItem : public NameItem {
public:
    void mouseDown(const Event&) override { ++clicks; }
    int clicks = 0;
};

class Tiles : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int numberOfSections(CollectionView&) override { return static_cast<int>(counts.size()); }
    int numberOfItems(CollectionView&, int section) override
    {
        // A section out of range throws here instead of reading past the counts.
        return counts.at(static_cast<std::size_t>(section));
    }
    std::shared_ptr<CollectionViewItem> itemForRepresentedObject(CollectionView& view,
                                                                 IndexPath path) override
    {
        // Only the first item of a section takes its own clicks, so one collection can show both
        // behaviours side by side.
        auto item = view.makeItem(clickable && path.item == 0 ? "Clickable" : "Name", path);
        if (item)
            item->setRepresentedObject(std::any(path.item));
        return item;
    }
    void didSelectItems(CollectionView&, const IndexPathSet& paths) override
    {
        for (const auto& path : paths)
            selected.push_back(path.item);
    }

    std::vector<int> counts{5};
    bool clickable = false;
    std::vector<int> selected;
};

// The view is given pointers to the tiles, so the tests declare the tiles first and they are
// destroyed last. Both kinds are registered before the data source is set, so they are known when
// it first asks for one. The height of 10 is only a start, as the view grows to fit its content.
std::shared_ptr<CollectionView> makeCollection(Tiles& tiles, Rect frame = Rect(0, 0, 170, 10))
{
    auto view = std::make_shared<CollectionView>(frame);
    view->registerItem("Name", [] { return std::make_shared<NameItem>(); });
    view->registerItem("Clickable", [] { return std::make_shared<ClickableItem>(); });
    view->setDelegate(&tiles);
    view->setDataSource(&tiles);
    return view;
}

TEST(CollectionViewTest, FlowLayoutWrapsLinesAndStartsEachSectionAfresh)
{
    Tiles tiles;
    tiles.counts = {5, 1};
    auto view = makeCollection(tiles);
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setSectionInset({5, 0, 5, 0});
    view->setCollectionViewLayout(flow);
    // 50-point items 10 apart: three fit in 170 points.
    EXPECT_EQ(view->frameForItem({0, 2}), (Rect{120, 5, 50, 50}));
    EXPECT_EQ(view->frameForItem({0, 3}), (Rect{0, 65, 50, 50}));
    // The second line ends at 115; the bottom inset of the first section and the top inset of the
    // second bring y to 125. This item ends at 175, and the last inset gives the height of 180.
    EXPECT_EQ(view->frameForItem({1, 0}), (Rect{0, 125, 50, 50})) << "after both insets";
    EXPECT_EQ(view->frame().height(), 180) << "as tall as its content";
    EXPECT_EQ(view->item({0, 3})->view()->frame(), (Rect{0, 65, 50, 50}));
    EXPECT_EQ(view->indexPathForItem({125, 10}), (IndexPath{0, 2}));
    EXPECT_EQ(view->indexPathForItem({55, 10}), std::nullopt) << "between items";

    // Narrower: two a line.
    view->setFrameSize({110, view->frame().height()});
    view->tile();
    // Two items and one gap fill the 110 points, so the third item moves to the second line at 5 +
    // 50 + 10 = 65.
    EXPECT_EQ(view->frameForItem({0, 2}), (Rect{0, 65, 50, 50}));
}

TEST(CollectionViewTest, GridLayoutSharesTheWidthAndShowsAtMostItsRows)
{
    Tiles tiles;
    auto view = makeCollection(tiles, Rect(0, 0, 300, 10));
    auto grid = std::make_shared<CollectionViewGridLayout>();
    grid->setMinimumItemSize({80, 40});
    grid->setMinimumInteritemSpacing(10);
    grid->setMaximumNumberOfRows(1);
    view->setCollectionViewLayout(grid);
    // Three columns of at least 80 fit with their gaps (260 of 300) and a fourth would need 350.
    // The columns then widen to share what is left.
    EXPECT_NEAR(view->frameForItem({0, 1}).minX(), 280.0 / 3 + 10, 1e-9) << "(300 - 20) / 3 wide, 10 apart";
    EXPECT_NEAR(view->frameForItem({0, 2}).width(), 280.0 / 3, 1e-9);
    EXPECT_TRUE(view->frameForItem({0, 3}).isEmpty());
    // Items beyond the row limit still exist but are hidden and have an empty frame, so they add
    // nothing to the height.
    EXPECT_TRUE(view->item({0, 3})->view()->isHidden());
    EXPECT_EQ(view->frame().height(), 40);

    grid->setMaximumNumberOfColumns(2);
    grid->setMaximumItemSize({100, 0});
    // Zero lifts the row limit, as the zero height in the maximum size above leaves the height
    // alone. Two columns could be 145 wide, (300 - 10) / 2, but are held at 100.
    grid->setMaximumNumberOfRows(0);
    view->tile();
    EXPECT_EQ(view->frameForItem({0, 1}), (Rect{110, 0, 100, 40}));
    // Five items in two columns make three rows, with no space between them: the last starts at 2
    // * 40.
    EXPECT_EQ(view->frameForItem({0, 4}), (Rect{0, 80, 100, 40}));
}

TEST(CollectionViewTest, InsertAndDeleteKeepItemsAndSelectionInStep)
{
    Tiles tiles;
    auto view = makeCollection(tiles);
    view->setSelectionIndexPaths({{0, 3}});
    CollectionViewItem* selected = view->item({0, 3});
    EXPECT_TRUE(selected->isSelected());

    tiles.counts = {6};
    view->insertItems({{0, 0}});
    // The insertion in front moves the selected item from 3 to 4. The selection follows the item
    // and not the number, and the item object stays the same.
    EXPECT_EQ(view->selectionIndexPaths(), (IndexPathSet{{0, 4}}));
    EXPECT_EQ(view->item({0, 4}), selected);
    EXPECT_EQ(view->frameForItem({0, 4}), (Rect{60, 60, 50, 50}));

    tiles.counts = {4};
    auto removedView = view->item({0, 4})->view();
    // Both paths count from before the deletion. Taken one after the other, removing 1 would shift
    // the selected item to 3, and 4 would then hit its neighbour.
    view->deleteItems({{0, 1}, {0, 4}});
    EXPECT_TRUE(view->selectionIndexPaths().empty()) << "the selected item went away";
    EXPECT_EQ(removedView->superview(), nullptr);
    EXPECT_EQ(view->numberOfItems(0), 4);
    EXPECT_EQ(view->item({0, 3})->view()->frame(), (Rect{0, 60, 50, 50}));
    EXPECT_TRUE(tiles.selected.empty()) << "changes from code do not reach the delegate";
}

TEST(CollectionViewTest, BoundItemsGetTheirObjectBeforeLoadingAndKeepIt)
{
    auto ann = person("Ann", true);
    auto bob = person("Bob");
    auto controller = ArrayController::create();
    controller->setAutomaticallyRearrangesObjects(true);
    controller->setContent({ann, bob});
    auto view = std::make_shared<CollectionView>(Rect(0, 0, 170, 10));
    view->bindContent(controller, [] { return std::make_shared<NameItem>(); });
    ASSERT_EQ(view->numberOfItems(0), 2);
    auto* bobItem = dynamic_cast<NameItem*>(view->item({0, 1}));
    // The name is there at load time, so the binding sets the object before the view loads.
    EXPECT_EQ(bobItem->nameAtLoad, "Bob");
    EXPECT_TRUE(view->item({0, 0})->isSelected()) << "the controller's selection shows";

    // Bob moves to the front under a filter change; his item goes with him, loaded once.
    controller->setFilterPredicate(Predicate::compiled("speaking.value = false"));
    ASSERT_EQ(view->numberOfItems(0), 1);
    // The same pointer and a single load show that items are matched to objects and not to
    // positions.
    EXPECT_EQ(view->item({0, 0}), bobItem);
    EXPECT_EQ(bobItem->loads, 1);
    EXPECT_EQ(bobItem->view()->frame().origin, (Point{0, 0}));

    controller->setFilterPredicate(std::nullopt);
    auto* cy = dynamic_cast<NameItem*>(view->item({0, 0}));
    // Ann's first item was dropped when the filter hid her, so her return builds a new one.
    EXPECT_EQ(cy->nameAtLoad, "Ann") << "a new item for an object that came back";
    view->setSelectionIndexPaths({{0, 1}});
    // The binding works both ways: a selection made in the view reaches the controller.
    EXPECT_EQ(controller->selectionIndex(), 1);
}

TEST_F(EventTest, ClicksOnTilesSelectUnlessTheItemTakesThem)
{
    Tiles tiles;
    tiles.clickable = true;
    auto window = Window::make(Rect(0, 0, 170, 200));
    auto view = makeCollection(tiles, Rect(0, 0, 170, 10));
    window->contentView()->addSubview(view);
    window->orderFront();
    // The view is flipped and 110 high: item 1 spans x 60..110, window y 60..110.
    auto click = [&](Point at, std::uint64_t modifiers = 0) {
        window->sendEvent(Event::mouseEvent(EventType::leftMouseDown, at, modifiers, window));
        window->sendEvent(Event::mouseEvent(EventType::leftMouseUp, at, modifiers, window));
    };
    // Window y 100 is 10 points below the top of the flipped view, so this lands in the first
    // line.
    click({80, 100});
    EXPECT_EQ(view->selectionIndexPaths(), (IndexPathSet{{0, 1}}));
    EXPECT_EQ(tiles.selected, (std::vector<int>{1}));

    click({20, 100}); // item 0 handles its own click
    EXPECT_EQ(dynamic_cast<ClickableItem*>(view->item({0, 0}))->clicks, 1);
    // The item kept the click for itself, so the earlier selection stands.
    EXPECT_EQ(view->selectionIndexPaths(), (IndexPathSet{{0, 1}}));

    view->setAllowsMultipleSelection(true);
    // With Command held the click adds to the selection. The plain click after it replaces the
    // whole selection, even though several items are allowed.
    click({140, 100}, modifierCommand);
    EXPECT_EQ(view->selectionIndexPaths(), (IndexPathSet{{0, 1}, {0, 2}}));
    click({80, 30}); // item 4, alone
    EXPECT_EQ(view->selectionIndexPaths(), (IndexPathSet{{0, 4}}));
    // Five items leave the third place of the second line free, so this click hits no item and
    // clears the selection.
    click({140, 30}); // empty space
    EXPECT_TRUE(view->selectionIndexPaths().empty());
}

} // namespace
