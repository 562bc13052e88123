#include "platform/kit/statusbar/StatusBar.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/menus/MenuItem.h"

#include <gtest/gtest.h>

using kit::StatusBar;

namespace {
class StatusBarTest : public ::testing::Test {
protected:
    StatusBarTest() { kit::Application::shared().resetForTesting(); }
    ~StatusBarTest() override
    {
        StatusBar::system().removeAllForTesting();
        kit::Application::shared().resetForTesting();
    }
    foundation::TestClock clock;
};
} // namespace

TEST_F(StatusBarTest, ItemsKeepTheirOrderLengthAndBar)
{
    auto& bar = StatusBar::system();
    auto square = bar.statusItem(kit::kSquareStatusItemLength);
    auto variable = bar.statusItem(kit::kVariableStatusItemLength);
    auto fixed = bar.statusItem(30);
    EXPECT_EQ(bar.items(), (std::vector<std::shared_ptr<kit::StatusItem>>{square, variable, fixed}));
    EXPECT_EQ(square->width(bar.thickness()), bar.thickness());
    EXPECT_EQ(fixed->width(bar.thickness()), 30);
    const auto empty = variable->width(bar.thickness());
    variable->button()->setTitle("Corvana");
    EXPECT_GT(variable->width(bar.thickness()), empty);
    ASSERT_NE(square->button(), nullptr);
    bar.removeStatusItem(variable);
    EXPECT_EQ(variable->statusBar(), nullptr);
    EXPECT_EQ(bar.items().size(), 2u);
}

TEST_F(StatusBarTest, AClickOpensTheMenuOrRunsTheAction)
{
    auto item = StatusBar::system().statusItem(kit::kSquareStatusItemLength);
    int actions = 0;
    item->button()->setAction([&] { ++actions; });
    item->button()->performClick();
    EXPECT_EQ(actions, 1);

    auto menu = std::make_shared<kit::Menu>("status");
    bool chose = false;
    auto entry = menu->addItem("Open Corvana", [&](kit::MenuItem&) { chose = true; });
    item->setMenu(menu);
    foundation::DispatchQueue::main().async([&] {
        EXPECT_TRUE(item->button()->isHighlighted());
        EXPECT_TRUE(menu->isTracking());
        menu->cancelTracking();
    });
    item->button()->performClick();
    EXPECT_FALSE(chose);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(item->button()->isHighlighted());
}
