// The banner on screen: which columns it takes, how it is dismissed, and how each look and a full stack
// are painted.

#include "tests/app/notifications/NotificationsFixture.h"
#include "tests/app/support/ScreenCheck.h"

#include "app/notifications/DeviceNotifications.h"
#include "app/notifications/NotificationStackViewController.h"
#include "app/notifications/NotificationStackViewModel.h"
#include "app/notifications/NotificationsRegistrations.h"
#include "app/notifications/NotificationsViewController.h"
#include "app/notifications/NotificationsViewModel.h"
#include "app/notifications/OmnipresentNotificationList.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/ClickableView.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

namespace notificationstest {
namespace {

using app::NotificationLocation;

// Puts a real stack controller into a window and drives it with posted notifications, mouse events
// and the fixture's clock. The list serves twice: it answers device events, and its builders
// supply finished banners for the painting test.
class BannerViewTest : public NotificationsFixture {
protected:
    BannerViewTest()
    {
        app::registerNotificationsInterfaceFiles();
        window = kit::Window::make({{0, 0}, {480, 420}}, kit::WindowStyleMask::titled);
        auto root = window->contentView();
        root->setWantsLayer(true);
        root->layer()->setBackgroundColor(kit::Color::fromBytes(236, 239, 243));
        stack = std::make_shared<app::NotificationStackViewController>();
        stack->location = NotificationLocation::outOfMeeting;
        stack->setContainer(container);
        auto view = stack->view();
        // Switched off so that the constraints below alone place the view. They fix its top,
        // leading edge and width and leave the height to the contents.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
        kit::LayoutConstraint::activate({
            view->topAnchor().constraint(root->topAnchor(), 16),
            view->leadingAnchor().constraint(root->leadingAnchor(), 60),
            view->widthAnchor().constraint(360),
        });
        window->makeKeyAndOrderFront();
        list = app::OmnipresentNotificationList::create(notifier, devices, emailPreferences, workspace,
                                                        deviceNotifications());
    }
    ~BannerViewTest() override { window->close(); }

    std::shared_ptr<app::NotificationsViewController>
    post(const std::shared_ptr<app::UserNotification>& notification)
    {
        // The controller is looked up after settle(), and back() is taken to be the new banner, so
        // the stack must have a free place when this is called.
        notifier->notify(notification);
        settle();
        return stack->notificationViewControllers().back();
    }
    void settle()
    {
        // Time has to pass before the layout: the pass then places what the stack has added, and
        // clicks and measurements use current frames.
        clock.advance(300);
        window->contentView()->layoutSubtreeIfNeeded();
    }
    void click(const std::shared_ptr<kit::View>& view)
    {
        // A null target converts to window coordinates, which is what the mouse events carry. The
        // centre comes from the current bounds, so the view must have been laid out.
        auto centre = view->convertPointTo(
            kit::Point{view->bounds().width() / 2, view->bounds().height() / 2}, nullptr);
        // The release is queued before the press is sent. A control that follows the mouse inside
        // sendEvent() waits for the release there, and would not get one that was posted
        // afterwards.
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, centre, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, centre, 0, window));
        clock.runUntilIdle();
    }
    // Both counters are captured by reference, so they must outlive the notification and anything
    // that may still run its actions.
    static std::shared_ptr<app::UserNotification> withEverything(int& closes, int& actions)
    {
        app::UserNotification::Fields fields;
        fields.primaryText = "Review email preferences";
        fields.secondaryText = "Take me to my settings";
        fields.icon = kit::Image::named("info_alert");
        app::NotificationAction go;
        go.text = "GO";
        go.action = [&actions] { ++actions; };
        fields.buttonAction = go;
        fields.closeAction = app::CloseNotificationAction{[&closes] { ++closes; }};
        return std::make_shared<app::UserNotification>(std::move(fields));
    }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<app::NotificationStackViewController> stack;
    std::shared_ptr<app::OmnipresentNotificationList> list;
};

TEST_F(BannerViewTest, aBannerTakesRoomOnlyForTheColumnsItHas)
{
    struct Case {
        bool icon, action, close;
    };
    // The cases are all columns, none, icon with close, and action alone, so a column that takes
    // its width from another one's presence would show up.
    for (const Case& c : {Case{true, true, true}, Case{false, false, false}, Case{true, false, true},
                          Case{false, true, false}}) {
        app::UserNotification::Fields fields;
        fields.primaryText = "Columns";
        if (c.icon)
            fields.icon = kit::Image::named("info_alert");
        if (c.action) {
            app::NotificationAction go;
            go.text = "GO";
            go.action = [] {};
            fields.buttonAction = go;
        }
        if (c.close)
            fields.closeAction = app::CloseNotificationAction{};
        auto banner = post(std::make_shared<app::UserNotification>(std::move(fields)));
        SCOPED_TRACE(testing::Message()
                     << "icon " << c.icon << ", action " << c.action << ", close " << c.close);
        // A missing column loses its margin as well as its width: the icon goes from 24 with 12 in
        // front to 0 and 0, so no gap is left before the text.
        EXPECT_EQ(banner->iconWidthConstraint->constant(), c.icon ? 24 : 0);
        EXPECT_EQ(banner->iconLeadingConstraint->constant(), c.icon ? 12 : 0);
        // The action button works the other way round. Its width constraint is active when there
        // is no action, and is switched off when there is one so that the button can take its own
        // width.
        EXPECT_EQ(banner->actionButtonWidthConstraint->isActive(), !c.action);
        EXPECT_EQ(banner->actionButton->isHidden(), !c.action);
        EXPECT_EQ(banner->cancelButtonWidthConstraint->constant(), c.close ? 24 : 0);
        EXPECT_EQ(banner->dividerWidthConstraint->constant(), c.close ? 1 : 0);
        EXPECT_EQ(banner->cancelButtonTrailingConstraint->constant(), c.close ? 8 : 0);
        // Clears the stack and lets the dismissal finish, so the next case starts without this
        // banner.
        banner->closeNotification();
        clock.advance(600);
    }
}

TEST_F(BannerViewTest, closingRunsTheCloseActionOnceAndTheBannerLeavesItsStack)
{
    int closes = 0;
    int actions = 0;
    auto banner = post(withEverything(closes, actions));
    click(banner->cancelButton);
    // click() runs pending work but does not advance the clock, so this second click arrives while
    // the banner is still fading.
    click(banner->cancelButton);
    EXPECT_EQ(closes, 1) << "a second click during the fade runs nothing again";
    EXPECT_TRUE(banner->isAnimatingOut());
    clock.advance(600);
    // Once the fade is over the end must show in both places: the model's queue is empty and the
    // view has left its parent.
    EXPECT_TRUE(stack->model()->activeQueue()->value().empty());
    EXPECT_FALSE(banner->view()->superview()) << "the banner removed its own view";
    EXPECT_EQ(actions, 0);
}

TEST_F(BannerViewTest, theBodyRunsItsActionOnceAndHoverDoesNotReviveAFadingBanner)
{
    int clicks = 0;
    auto notification = banner(std::nullopt, "Click me");
    // Set before the banner is posted, so the body is clickable from the start.
    notification->wholeNotificationAction->setValue([&clicks] { ++clicks; });
    auto controller = post(notification);
    click(controller->contentView);
    click(controller->contentView);
    EXPECT_EQ(clicks, 1);
    // Hovering normally keeps a banner alive. Here the dismissal has already begun, so entering
    // must not stop it, and the queue is empty 600 ms later.
    controller->model()->mouseEntered();
    clock.advance(600);
    EXPECT_TRUE(stack->model()->activeQueue()->value().empty());
}

TEST_F(BannerViewTest, useTurnsIntoTheSpinnerAndSelectsTheHeadset)
{
    auto headset = makeHeadset();
    // Nothing is posted by hand: the list hears this event and posts the banner, which the stack
    // then shows.
    devices->raise.pairedDeviceAdded.trigger(headset.microphone);
    settle();
    ASSERT_EQ(stack->notificationViewControllers().size(), 1U);
    auto controller = stack->notificationViewControllers().front();
    EXPECT_EQ(controller->actionButton->button()->text->value(), "USE");
    // Calls the handler directly instead of clicking, so the second call below reaches it whatever
    // the spinner does with mouse events.
    controller->actionButtonClicked();
    EXPECT_EQ(devices->selectedMicrophone()->value(), headset.microphone);
    EXPECT_EQ(controller->model()->actionButtonLoadingState()->value(), app::LoadingButtonState::loading);
    controller->actionButtonClicked();
    EXPECT_EQ(analytics->events.size(), 1U) << "a second click during the dismissal records nothing";
    headset.unpair();
}

TEST_F(BannerViewTest, eachLookAndAFullStackArePainted)
{
    auto headset = makeHeadset();
    auto camera = makeDevice("cam", "FaceTime HD Camera", clientcore::DeviceType::camera);
    auto builtIn = makeDevice("bmic", "Built-in Microphone", clientcore::DeviceType::microphone, true);
    // Declared before the looks because the first of them holds references to both counters.
    int closes = 0;
    int actions = 0;
    // The list's builders are called directly and only return notifications. Nothing is on screen
    // until the loops below post them, so each look can be painted alone.
    const std::vector<std::pair<const char*, std::shared_ptr<app::UserNotification>>> looks{
        {"banner-email", withEverything(closes, actions)},
        {"banner-new-headset", list->pairedDeviceAdded(headset.microphone)},
        {"banner-auto-selected", list->deviceAutoSelected(camera)},
        {"banner-built-in-pair", list->builtInMicandSpeakerAutoSelected(builtIn)},
        {"banner-removed", list->noDevicesAvailableAfterRemovingDevice(headset.microphone)},
        {"banner-text-only",
         banner(3, "A first line long enough to wrap onto a second line inside the banner")},
    };
    for (const auto& [name, notification] : looks) {
        auto controller = post(notification);
        apptest::checkScreen(window, name);
        // The banner is closed and given time to leave before the next is posted, so that each
        // picture holds a single one.
        controller->closeNotification();
        clock.advance(600);
    }
    // Posts the same six objects again, this time without closing them. Having been dismissed
    // before does not stop them from being shown, and two must stay off the screen.
    for (const auto& [name, notification] : looks)
        notifier->notify(notification);
    settle();
    EXPECT_EQ(stack->notificationViewControllers().size(), 4U) << "at most four at a time";
    apptest::checkScreen(window, "banner-stack");
    headset.unpair();
}

} // namespace
} // namespace notificationstest
