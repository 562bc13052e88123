/*
 * Shows the whole in-meeting root window and drives its confirmation dialogs for stopping the
 * smart meeting and for deleting a highlight. A request to a manager raises the dialog, the test
 * finds the dialog's buttons by accessibility identifier and presses them, and the result is read
 * from the core managers. The clock must be advanced after each request and each press before the
 * root is checked. Each test cancels first and confirms second, so it also shows that a cancelled
 * question can be asked again.
 */
#include "tests/app/sidepanel/Panel/SidePanelFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"

#include <gtest/gtest.h>

namespace {

// The first view under `view` with that accessibility identifier.
kit::View* find(kit::View& view, const std::string& identifier)
{
    // Hidden views are passed over even when the identifier matches, so a button that is in the
    // tree but cannot be seen counts as missing. The view itself is tested before its children,
    // depth first.
    if (view.accessibilityIdentifier() == identifier && !view.isHiddenOrHasHiddenAncestor())
        return &view;
    for (const auto& subview : view.subviews())
        if (auto* found = find(*subview, identifier))
            return found;
    return nullptr;
}

// Holds the root controller and its window for the length of a test. Tests join a meeting first
// and then call showRoot.
class ConfirmationDialogsTest : public sidepaneltest::SidePanelFixture {
protected:
    void showRoot()
    {
        root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                   ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
        root->setContainer(container);
        window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
        window->setContentView(root->view());
        window->makeKeyAndOrderFront();
        clock.advance(500);
    }
    app::SimpleButton* button(const std::string& identifier)
    {
        // Gives null both when no visible view has the identifier and when the view is not a
        // SimpleButton, since a dynamic_cast of null is null. Callers search again for every
        // press, because the dialog's views come and go.
        return dynamic_cast<app::SimpleButton*>(find(*root->view(), identifier));
    }
    std::string title(app::SimpleButton* button)
    {
        // A missing button turns into a readable text, so a comparison fails with a message
        // instead of dereferencing null.
        return button ? button->text->value().value_or("") : "<none>";
    }

    std::shared_ptr<app::InMeetingRootViewController> root;
    std::shared_ptr<kit::Window> window;
};

TEST_F(ConfirmationDialogsTest, StoppingTheSmartMeetingAsksAndEachButtonDoesItsOneThing)
{
    ASSERT_TRUE(join());
    showRoot();
    auto smartMeeting = resolve<clientcore::SmartMeetingManagerProtocol>();
    auto manager = resolve<app::SmartMeetingUIManagerProtocol>();
    // Nothing is running yet, so this call starts the meeting and no dialog may appear. Only the
    // same call further down, with the meeting active, asks.
    manager->startOrStopSmartMeeting();
    ASSERT_TRUE(smartMeeting->isSmartMeetingActive()->value());
    EXPECT_FALSE(root->dialogViewController());

    manager->startOrStopSmartMeeting();
    clock.advance(500);
    ASSERT_TRUE(root->dialogViewController());
    // Both confirmations use the same two identifiers, so the caption is what tells them apart:
    // STOP here and DELETE in the next test.
    EXPECT_EQ(title(button("Continue Button")), "STOP");
    EXPECT_EQ(title(button("Cancel Button")), "CANCEL");
    writePNG(window, "dialog-stop-smart-meeting.png");
    button("Cancel Button")->performClick();
    clock.advance(500);
    EXPECT_FALSE(root->dialogViewController());
    EXPECT_TRUE(smartMeeting->isSmartMeetingActive()->value());

    manager->startOrStopSmartMeeting();
    clock.advance(500);
    // Ends the test if the dialog did not come back after the cancel, before the pointer is used.
    ASSERT_TRUE(button("Continue Button"));
    button("Continue Button")->performClick();
    clock.advance(500);
    EXPECT_FALSE(root->dialogViewController());
    EXPECT_FALSE(smartMeeting->isSmartMeetingActive()->value());
}

TEST_F(ConfirmationDialogsTest, DeletingAHighlightAsksAndEachButtonDoesItsOneThing)
{
    ASSERT_TRUE(join());
    showRoot();
    auto highlights = resolve<clientcore::HighlightManagerProtocol>();
    resolve<clientcore::SmartMeetingManagerProtocol>()->start();
    highlights->addHighlight();
    ASSERT_EQ(highlights->allHighlights()->value().size(), 1u);
    // A copy, because the highlight it comes from is deleted at the end while the id is used for
    // two requests.
    const auto id = highlights->allHighlights()->value().front().id;
    auto manager = resolve<app::HighlightUIManagerProtocol>();

    manager->requestDeletion(id);
    clock.advance(500);
    ASSERT_TRUE(root->dialogViewController());
    EXPECT_EQ(title(button("Continue Button")), "DELETE");
    writePNG(window, "dialog-delete-highlight.png");
    button("Cancel Button")->performClick();
    clock.advance(500);
    EXPECT_FALSE(root->dialogViewController());
    EXPECT_EQ(highlights->allHighlights()->value().size(), 1u);

    // Repeats the request for the same highlight. The cancel above left the list at one entry, and
    // now the confirmation must empty it.
    manager->requestDeletion(id);
    clock.advance(500);
    ASSERT_TRUE(button("Continue Button"));
    button("Continue Button")->performClick();
    clock.advance(500);
    EXPECT_FALSE(root->dialogViewController());
    EXPECT_TRUE(highlights->allHighlights()->value().empty());
}

} // namespace
