#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/controls/PopUpButton.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"

#include "tests/platform/kit/EventTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

class ChoiceControlsTest : public EventTest {
protected:
    ChoiceControlsTest()
    {
        window = Window::make(Rect(0, 0, 300, 200), WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    ~ChoiceControlsTest() override { Application::shared().resetForTesting(); }

    void click(Point at)
    {
        Application::shared().postEvent(mouse(EventType::leftMouseUp, at, window));
        window->sendEvent(mouse(EventType::leftMouseDown, at));
    }

    std::shared_ptr<Window> window;
};

} // namespace

TEST_F(ChoiceControlsTest, SegmentsSelectAsTheTrackingModeSaysAndSendTheClickedSegment)
{
    struct Case {
        SegmentSwitchTracking mode;
        std::vector<int> clicks;
        std::vector<bool> selected;
        int selectedSegment;
    } cases[] = {
        {SegmentSwitchTracking::selectOne, {0, 2}, {false, false, true}, 2},
        {SegmentSwitchTracking::selectAny, {0, 2, 0}, {false, false, true}, 0},
        {SegmentSwitchTracking::momentary, {1}, {false, false, false}, 1},
    };
    for (const auto& c : cases) {
        std::vector<int> sent;
        auto control =
            SegmentedControl::withLabels({"Gallery", "Speaker", "Immersive"}, c.mode, [&](Control& sender) {
                sent.push_back(static_cast<SegmentedControl&>(sender).selectedSegment());
            });
        control->setFrameOrigin({10, 10});
        window->contentView()->addSubview(control);
        for (int segment : c.clicks) {
            Rect rect = control->rectOfSegment(segment);
            // The control is flipped, the window not: the middle of the segment either way.
            click({10 + rect.midX(), 10 + control->frame().height() / 2});
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(control->isSelected(i), c.selected[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(control->selectedSegment(), c.selectedSegment);
        EXPECT_EQ(sent, c.clicks);
        control->removeFromSuperview();
    }

    auto control = SegmentedControl::withLabels({"A", "B"}, SegmentSwitchTracking::selectOne);
    int actions = 0;
    control->setAction([&](Control&) { ++actions; });
    control->setSelectedSegment(1);
    EXPECT_EQ(actions, 0) << "selection from code sends nothing";
    EXPECT_EQ(control->segment({control->rectOfSegment(1).minX() + 1, 5}), 1);
    EXPECT_EQ(control->segment({control->frame().width() + 5, 5}), -1);
    clock.runUntilIdle();
}

TEST_F(ChoiceControlsTest, APopUpShowsItsSelectedItemAndChoosingFromTheMenuSelectsAndActs)
{
    std::vector<std::string> log;
    auto popUp = std::make_shared<PopUpButton>(Rect(10, 10, 150, 24));
    window->contentView()->addSubview(popUp);
    popUp->addItems({"Built-in Microphone", "USB Headset", "Same as System"});
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Built-in Microphone");
    EXPECT_EQ(popUp->title(), "Built-in Microphone");
    popUp->setAction([&](Control& sender) {
        log.push_back("action " + static_cast<PopUpButton&>(sender).titleOfSelectedItem());
    });
    popUp->item(1)->setAction([&](MenuItem&) { log.push_back("item"); });

    EXPECT_TRUE(popUp->selectItemWithTitle("Same as System"));
    EXPECT_EQ(popUp->indexOfSelectedItem(), 2);
    EXPECT_EQ(popUp->item(2)->state(), ControlStateValue::on);
    EXPECT_FALSE(popUp->selectItemWithTitle("Nothing"));
    EXPECT_EQ(popUp->indexOfSelectedItem(), -1);
    EXPECT_TRUE(log.empty()) << "selection from code sends nothing";

    // Choose the second row while the menu is open.
    foundation::DispatchQueue::main().asyncAfter(0.01, [&] {
        EXPECT_TRUE(popUp->menu()->isTracking());
        popUp->menu()->performActionForItem(1);
        popUp->menu()->cancelTracking();
    });
    popUp->performClick();
    EXPECT_EQ(log, (std::vector<std::string>{"item", "action USB Headset"}));
    EXPECT_EQ(popUp->title(), "USB Headset");
    EXPECT_FALSE(popUp->menu()->isTracking());

    popUp->removeItem(1);
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Built-in Microphone") << "the first item takes over";
    popUp->addItem("Same as System");
    EXPECT_EQ(popUp->itemTitles(), (std::vector<std::string>{"Built-in Microphone", "Same as System"}))
        << "titles stay unique";

    popUp->setPullsDown(true);
    EXPECT_EQ(popUp->title(), "Built-in Microphone");
}
