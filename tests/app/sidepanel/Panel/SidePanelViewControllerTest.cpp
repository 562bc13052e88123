#include "tests/app/sidepanel/Panel/SidePanelFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/sidepanel/AppPanel/AppPanelUIManagerProtocol.h"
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

TEST_F(SidePanelViewControllerTest, TheCloseButtonIsHiddenUntilItSpringsInAndClosesThePanel)
{
    ASSERT_TRUE(join());
    auto manager = resolve<app::SidePanelUIManagerProtocol>();
    auto panel = makePanel(false);
    EXPECT_DOUBLE_EQ(panel->closeButton()->alphaValue(), 0);
    manager->switchToTab(SidePanelTab::people);
    clock.advance(1500);
    ASSERT_TRUE(panel->closeButton()->layer());
    EXPECT_NEAR(panel->closeButton()->layer()->opacity(), 1, 0.01);
    EXPECT_DOUBLE_EQ(panel->closeButton()->alphaValue(), 1);
    panel->closeButton()->performClick();
    EXPECT_EQ(manager->currentTab()->value(), SidePanelTab::closed);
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
