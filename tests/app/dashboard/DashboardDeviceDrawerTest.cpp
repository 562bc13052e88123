#include "DashboardFixture.h"

#include "app/dashboard/DashboardDeviceSelectionViewController.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "tests/app/support/BannerActionsFakes.h"
#include "tests/app/support/QuietDevicePreviews.h"

namespace {

using app::DashboardDeviceSelectionViewController;
using app::DashboardUIState;

// A dashboard's frame around its drawer: a left-hand element at its leading constraint and the
// drawer's strip along the right edge.
class DrawerHost final : public kit::ViewController {
public:
    explicit DrawerHost(std::shared_ptr<basecore::Container> container)
        : _container(std::move(container))
    {
    }
    void loadView() override
    {
        auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
        left = std::make_shared<kit::View>();
        auto area = app::makeDeviceDrawerArea();
        for (const auto& view : {left, area}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            root->addSubview(view);
        }
        leading = left->leadingAnchor().constraint(root->leadingAnchor(), 20);
        kit::LayoutConstraint::activate({leading, left->topAnchor().constraint(root->topAnchor(), 40),
                                         left->widthAnchor().constraint(320),
                                         left->heightAnchor().constraint(200)});
        app::placeDeviceDrawerArea(area, root);
        setView(root);
        drawer = app::embedDeviceDrawer(*this, area, _container, leading);
    }
    std::shared_ptr<kit::View> left;
    std::shared_ptr<kit::LayoutConstraint> leading;
    std::shared_ptr<DashboardDeviceSelectionViewController> drawer;

private:
    std::shared_ptr<basecore::Container> _container;
};

class DashboardDeviceDrawerTest : public dashtest::DashboardFixture {
protected:
    DashboardDeviceDrawerTest()
    {
        apptest::registerQuietDevicePreviews(*container);
        add<app::DeviceNotificationActionsManagerProtocol>(std::make_shared<apptest::FakeBannerActions>());
        add<clientcore::AVDeviceManagerProtocol>(clientcore::AVDeviceManager::create(nullptr, {}));
    }
    std::shared_ptr<DrawerHost> makeHost()
    {
        auto host = std::make_shared<DrawerHost>(container);
        host->view();
        return host;
    }
    void show(const std::shared_ptr<DrawerHost>& host)
    {
        window->setContentView(host->view());
        window->orderFront();
    }
    std::shared_ptr<kit::Window> window =
        kit::Window::make({{0, 0}, {960, 540}}, kit::WindowStyleMask::titled);
};

// The exit slides the left-hand element out of the window over 0.65 s and only its end is reported;
// the return brings it back over 0.3 s and reports once it has.
TEST_F(DashboardDeviceDrawerTest, OnScreenTheExitAndTheReturnAreReportedWhenTheirAnimationsEnd)
{
    auto host = makeHost();
    show(host);
    EXPECT_EQ(host->leading->constant(), 20);

    setState(DashboardUIState::transitioningToJoining);
    clock.advance(600);
    EXPECT_TRUE(dashboard->calls.empty()) << "the slide is still running";
    EXPECT_GT(host->leading->constant(), -500);
    EXPECT_LT(host->leading->constant(), 20);
    clock.advance(100);
    EXPECT_EQ(dashboard->calls, std::vector<std::string>{"transitionToJoiningComplete"});
    EXPECT_EQ(host->leading->constant(), -500);

    setState(DashboardUIState::joining);
    setState(DashboardUIState::transitioningToDashboard);
    clock.advance(250);
    EXPECT_EQ(dashboard->calls.size(), 1U);
    clock.advance(100);
    EXPECT_EQ(dashboard->calls,
              (std::vector<std::string>{"transitionToJoiningComplete", "transitionToDashboardComplete"}));
    EXPECT_EQ(host->leading->constant(), 20);

    // Back to the dashboard directly (a meeting ended): put back at once, nothing reported.
    setState(DashboardUIState::showingUltimateJoinScreen);
    clock.advance(1000);
    EXPECT_EQ(host->leading->constant(), -500);
    setState(DashboardUIState::dashboard);
    clock.runUntilIdle();
    EXPECT_EQ(host->leading->constant(), 20);
    EXPECT_EQ(dashboard->calls.size(), 2U);
}

// Each dashboard's drawer plays the exit; only the one on screen reports it. A transition begun while
// no drawer was on screen is played and reported by the one that appears.
TEST_F(DashboardDeviceDrawerTest, OnlyTheDrawerOnScreenReportsAndOneThatAppearsPlaysWhatItMissed)
{
    auto away = makeHost();
    setState(DashboardUIState::transitioningToJoining);
    clock.advance(1000);
    EXPECT_TRUE(dashboard->calls.empty()) << "a drawer in no window leaves the report to the one on screen";
    EXPECT_EQ(away->leading->constant(), -500) << "it still moves its element";

    auto shown = makeHost();
    show(shown);
    clock.advance(700);
    EXPECT_EQ(dashboard->calls, std::vector<std::string>{"transitionToJoiningComplete"})
        << "the join begun before this dashboard showed ends its exit once it is on screen";
}

} // namespace
