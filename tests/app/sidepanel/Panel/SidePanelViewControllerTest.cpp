#include "tests/app/sidepanel/Panel/SidePanelFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/sidepanel/Panel/SidePanelCloseButton.h"
#include "app/sidepanel/Panel/SidePanelViewController.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layers/Layer.h"

#include <gtest/gtest.h>

namespace {

using app::SidePanelTab;

class SidePanelViewControllerTest : public sidepaneltest::SidePanelFixture {
protected:
    // The panel on screen; `embedFirst` prepares the switching area before the view loads.
    std::shared_ptr<app::SidePanelViewController> makePanel(bool embedFirst)
    {
        auto panel = std::make_shared<app::SidePanelViewController>();
        panel->setContainer(container);
        if (embedFirst)
            panel->embedSwitchingViewController(std::make_shared<app::SwitchingViewController>());
        window = kit::Window::make({{0, 0}, {app::SidePanelViewController::kWidth, 600}},
                                   kit::WindowStyleMask::titled);
        window->setContentView(panel->view());
        window->makeKeyAndOrderFront();
        return panel;
    }
    // The side panel that the meeting's root embeds.
    static std::shared_ptr<app::SidePanelViewController> panelOf(const app::InMeetingRootViewController& root)
    {
        for (const auto& child : root.children())
            if (auto found = std::dynamic_pointer_cast<app::SidePanelViewController>(child))
                return found;
        return nullptr;
    }
    std::optional<std::string> shown(const app::SidePanelViewController& panel)
    {
        return panel.switchingViewController()->currentViewControllerId();
    }

    std::shared_ptr<kit::Window> window;
};

TEST_F(SidePanelViewControllerTest, FollowsTheTabInEitherOrderOfLoadingAndEmbedding)
{
    ASSERT_TRUE(join());
    auto manager = resolve<app::SidePanelUIManagerProtocol>();
    for (bool embedFirst : {true, false}) {
        SCOPED_TRACE(embedFirst ? "embedded first" : "loaded first");
        manager->switchToTab(SidePanelTab::closed);
        auto panel = makePanel(embedFirst);
        ASSERT_TRUE(panel->model());
        // The roster is made at once, before the people tab is ever opened.
        EXPECT_EQ(shown(*panel), "people");
        EXPECT_TRUE(
            panel->switchingViewController()->viewControllerConfigs().at("people")->currentInstance());
        EXPECT_FALSE(panel->switchingViewController()->viewControllerConfigs().at("chat")->currentInstance());
        manager->switchToTab(SidePanelTab::chat);
        EXPECT_EQ(shown(*panel), "chat");
    }
}

TEST_F(SidePanelViewControllerTest, CrossfadesOnlyBetweenTwoOpenTabs)
{
    ASSERT_TRUE(join());
    auto manager = resolve<app::SidePanelUIManagerProtocol>();
    auto panel = makePanel(false);
    // Opening from closed shows the tab at once.
    manager->switchToTab(SidePanelTab::chat);
    EXPECT_EQ(shown(*panel), "chat");
    const auto chat = panel->switchingViewController()->currentViewController();
    // Another open tab crossfades: the swap completes when the transition ends.
    manager->switchToTab(SidePanelTab::apps);
    EXPECT_EQ(shown(*panel), "chat");
    clock.advance(1000);
    EXPECT_EQ(shown(*panel), "apps");
    // Closing keeps the last tab in place; reopening on another swaps at once.
    manager->switchToTab(SidePanelTab::closed);
    EXPECT_FALSE(panel->sidePanelShown());
    EXPECT_EQ(shown(*panel), "apps");
    manager->switchToTab(SidePanelTab::chat);
    EXPECT_EQ(shown(*panel), "chat");
    // The chat was made once and kept.
    EXPECT_EQ(panel->switchingViewController()->currentViewController(), chat);
}

// The root that slides the panel brings its close button in, 0.2 s into the slide, and out again.
TEST_F(SidePanelViewControllerTest, TheCloseButtonSpringsInWithTheSlideAndClosesThePanel)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    clock.advance(500);
    auto manager = resolve<app::SidePanelUIManagerProtocol>();
    auto panel = panelOf(*root);
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->closeButton()->alphaValue(), 0);
    const auto opacity = [&] {
        const auto& layer = panel->closeButton()->layer();
        return layer->presentation(foundation::currentMediaTime())->opacity();
    };
    manager->switchToTab(SidePanelTab::people);
    ASSERT_TRUE(panel->closeButton()->layer());
    clock.advance(100);
    EXPECT_EQ(opacity(), 0) << "not yet in, 0.1 s into the slide";
    clock.advance(1400);
    EXPECT_NEAR(opacity(), 1, 0.01);
    EXPECT_DOUBLE_EQ(panel->closeButton()->alphaValue(), 1);
    // Another tab of the open panel leaves the button as it is.
    manager->switchToTab(SidePanelTab::chat);
    clock.advance(50);
    EXPECT_NEAR(opacity(), 1, 0.01);
    panel->closeButton()->performClick();
    EXPECT_EQ(manager->currentTab()->value(), SidePanelTab::closed);
    clock.advance(100);
    EXPECT_LT(opacity(), 1) << "it fades out with the slide";
}

// A banner's review of a problem device opens the panel on the settings and reaches them half a second
// after the slide has ended, once; a change of tab in between, or a panel that was already open, keeps it
// from them.
TEST_F(SidePanelViewControllerTest, ABannersDeviceReviewReachesTheSettingsOnlyAfterItOpenedThePanel)
{
    using clientcore::DeviceType;
    struct Case {
        const char* name;
        std::optional<SidePanelTab> openBefore;  // a tab already open when the banner is clicked
        std::optional<SidePanelTab> switchAfter; // a tab the user picks 0.5 s after the click
        std::vector<DeviceType> delivered;
    };
    const Case cases[] = {
        {"closed panel", std::nullopt, std::nullopt, {DeviceType::camera}},
        {"another tab picked before the hand-over", std::nullopt, SidePanelTab::chat, {}},
        {"panel already open", SidePanelTab::people, std::nullopt, {}},
    };
    ASSERT_TRUE(join());
    auto root = showRoot();
    clock.advance(500);
    auto manager = resolve<app::SidePanelUIManagerProtocol>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->switchToTab(c.openBefore.value_or(SidePanelTab::closed));
        clock.advance(1000);
        std::vector<DeviceType> delivered;
        talvo::Lifetime lifetime;
        bannerActions->events().reviewBlackListedDeviceSettings.subscribe(
            lifetime, [&](const DeviceType& type) { delivered.push_back(type); });
        bannerActions->reviewFromBanner(DeviceType::camera);
        EXPECT_EQ(manager->currentTab()->value(), SidePanelTab::settings);
        // The slide takes 0.25 s; the hand-over waits 0.5 s more.
        clock.advance(500);
        EXPECT_TRUE(delivered.empty()) << "not before the panel has settled for half a second";
        if (c.switchAfter)
            manager->switchToTab(*c.switchAfter);
        clock.advance(2000);
        EXPECT_EQ(delivered, c.delivered);
    }
}

TEST_F(SidePanelViewControllerTest, TheMeetingRootSlidesThePanelInWhileATabIsOpen)
{
    ASSERT_TRUE(join());
    auto root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                    ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
    root->setContainer(container);
    auto rootWindow = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
    rootWindow->setContentView(root->view());
    rootWindow->makeKeyAndOrderFront();
    clock.advance(500);
    auto manager = resolve<app::SidePanelUIManagerProtocol>();
    std::shared_ptr<app::SidePanelViewController> panel;
    for (const auto& child : root->children())
        if (auto found = std::dynamic_pointer_cast<app::SidePanelViewController>(child))
            panel = found;
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->view()->isHiddenOrHasHiddenAncestor());
    writePNG(rootWindow, "meeting-panel-closed.png");
    for (auto tab : {SidePanelTab::people, SidePanelTab::chat, SidePanelTab::apps, SidePanelTab::settings}) {
        manager->switchToTab(tab);
        clock.advance(1500);
        rootWindow->contentView()->layoutSubtreeIfNeeded();
        EXPECT_FALSE(panel->view()->isHiddenOrHasHiddenAncestor());
        EXPECT_DOUBLE_EQ(panel->view()->frame().width(), app::SidePanelViewController::kWidth);
        writePNG(rootWindow, "meeting-panel-" + std::string(app::kSidePanelTabs.rawValue(tab)) + ".png");
    }
    resolve<clientcore::SmartMeetingManagerProtocol>()->start();
    auto highlights = resolve<clientcore::HighlightManagerProtocol>();
    std::dynamic_pointer_cast<clientcore::HighlightManager>(highlights)
        ->added({"h-erin", "Erin Ellis", foundation::wallClockNow(), "Action items agreed", "g-erin"}, false);
    highlights->addHighlight();
    manager->switchToTab(SidePanelTab::apps);
    resolve<app::AppPanelUIManagerProtocol>()->setSubview(app::AppPanelSubview::smartMeeting);
    clock.advance(1500);
    writePNG(rootWindow, "meeting-panel-highlights.png");
    manager->switchToTab(SidePanelTab::closed);
    clock.advance(500);
    EXPECT_TRUE(panel->view()->isHiddenOrHasHiddenAncestor());
}

} // namespace
