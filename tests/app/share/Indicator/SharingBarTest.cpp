/*
 * Checks the bar shown while something is shared, on three levels: the view model alone for text
 * and buttons, the window's drag arithmetic as a plain function, and the opened bar with mouse
 * events and clicks. Shares are started in the core and remote control is set on the controllee
 * fake; the bar has to follow both. The helpers panel(), drag() and centredAtTopOf() work on the
 * window that open() created, so open() has to come first.
 */
#include "app/share/Indicator/ScreenShareIndicatorViewController.h"
#include "app/share/Indicator/ScreenShareIndicatorViewModel.h"
#include "app/share/Indicator/ScreenShareIndicatorWindow.h"
#include "app/ui/controls/RoundedCornerButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"
#include "tests/app/share/SharingSurfacesFixture.h"

namespace sharingsurfacestest {
namespace {

// Adds to the shared fixture what the tests need to open the bar and move it with the mouse.
class SharingBar : public SharingSurfacesFixture {
protected:
    // The bar as the in-meeting root opens it: from its storyboard, given the meeting container.
    std::shared_ptr<app::ScreenShareIndicatorViewController> open()
    {
        // The storyboard is looked up by name in the next step, so it has to be registered before.
        app::ScreenShareIndicatorViewController::registerStoryboard();
        windowController =
            kit::Storyboard::named(std::string(app::ScreenShareIndicatorWindow::StoryboardName))
                ->instantiateInitialControllerAs<kit::WindowController>();
        auto bar = std::dynamic_pointer_cast<app::ScreenShareIndicatorViewController>(
            windowController->contentViewController());
        // The container is given before the window is shown, so the bar already has its model's
        // sources when it appears.
        bar->setContainer(container);
        windowController->showWindow();
        // Lets queued work finish, so that tests read the bar's settled place and size.
        clock.runUntilIdle();
        return bar;
    }
    app::ScreenShareIndicatorWindow& panel()
    {
        // Casting to a reference throws if the window is of another class, so a wrong storyboard
        // fails here and not in a later check.
        return dynamic_cast<app::ScreenShareIndicatorWindow&>(*windowController->window());
    }
    // One press, a single drag step and the release at the point where the drag ended. Both points
    // are in the coordinates that convertPointTo() gives for a null view.
    void drag(kit::Point from, kit::Point to)
    {
        auto window = windowController->window();
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, from, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDragged, to, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, to, 0, window));
    }
    bool centredAtTopOf(const kit::Screen& screen)
    {
        auto frame = panel().frame();
        // The middle may be off by less than a point, since centring can end on a fraction: a bar
        // 401 wide on a display 1920 wide would begin at 759.5. The top edges have to meet
        // exactly.
        return std::abs(frame.midX() - screen.frame().midX()) < 1 && frame.maxY() == screen.frame().maxY();
    }

    // Holds the window for the length of the test; null until open() has run.
    std::shared_ptr<kit::WindowController> windowController;
};

TEST_F(SharingBar, SaysWhatIsShared)
{
    struct Case {
        const char* what;
        // Gets the core as an argument, so a case can take more than one step, as the annotated
        // display does.
        std::function<void(clientcore::ContentShareManager&)> share;
        std::string text;
    };
    const std::vector<Case> cases{
        {"a display",
         [](auto& core) {
             core.share(clientcore::ShareableScreen{1, "Display 2"}, false);
         },
         "You are sharing this screen"},
        {"an application", [](auto& core) { core.share(program("Notes", 0), false); },
         "You are sharing Notes"},
        {"a window", [](auto& core) { core.share(appWindow("Budget 2027", 1), false); },
         "You are sharing Budget 2027"},
        {"an annotated display",
         [](auto& core) {
             core.share(clientcore::ShareableScreen{0, "Display 1"}, false);
             core.startAnnotating();
         },
         "You can annotate the screen"},
    };
    for (const auto& c : cases) {
        // Ends the share of the case before, so its annotation cannot show in the text of the
        // next.
        core->stopSharing();
        c.share(*core);
        // Made after the share began, so this checks the text a new model starts with. Later
        // changes are covered by the tests on the opened bar.
        app::ScreenShareIndicatorViewModel model(*container);
        EXPECT_EQ(model.statusMessage()->value(), c.text) << c.what;
    }
}

TEST_F(SharingBar, OffersTheButtonsOfTheMoment)
{
    struct Case {
        const char* what;
        // wholeDisplay chooses between sharing a display and sharing a program; a controller
        // without a value means that nobody controls the display.
        bool wholeDisplay, annotating;
        std::optional<std::string> controller;
        bool keepStopSharing;
        bool annotate, stopSharing, stopControl;
    };
    // Annotating is offered for a whole display that is neither annotated nor controlled. A
    // controller replaces "stop sharing" with "stop control", unless the core wants the first one
    // kept; then both are shown.
    const std::vector<Case> cases{
        {"a display", true, false, std::nullopt, false, true, true, false},
        {"while annotating", true, true, std::nullopt, false, false, true, false},
        {"an application", false, false, std::nullopt, false, false, true, false},
        {"controlled", true, false, "Henry Hughes", false, false, false, true},
        {"controlled, stop kept", true, false, "Henry Hughes", true, false, true, true},
    };
    for (const auto& c : cases) {
        core->stopSharing();
        if (c.wholeDisplay)
            core->share(clientcore::ShareableScreen{0, "Display 1"}, false);
        else
            core->share(program("Notes", 0), false);
        if (c.annotating)
            core->startAnnotating();
        // Written for each case, also with no value, so that control from an earlier case does not
        // carry over.
        controllee->controller->setValue(c.controller);
        controlleeCore->keepStop->setValue(c.keepStopSharing);
        app::ScreenShareIndicatorViewModel model(*container);
        EXPECT_EQ(model.annotateButtonVisible()->value(), c.annotate) << c.what;
        EXPECT_EQ(model.stopSharingButtonVisible()->value(), c.stopSharing) << c.what;
        EXPECT_EQ(model.stopRDCButtonVisible()->value(), c.stopControl) << c.what;
    }
}

TEST_F(SharingBar, HangsCentredFromTheSharedDisplayAndNeverTakesTheKeyboard)
{
    core->share(clientcore::ShareableScreen{1, "Display 2"}, false);
    auto bar = open();
    auto& window = panel();
    // The shared screen has index 1, and the bar must appear on the second display, not on the
    // main one.
    EXPECT_TRUE(centredAtTopOf(*kit::Screen::screens()[1]));
    // Being unable to become key and not activating the program go together: a click on the bar
    // leaves the keyboard with the program being shared.
    EXPECT_FALSE(window.canBecomeKeyWindow());
    EXPECT_TRUE(window.isNonactivating());
    EXPECT_EQ(window.sharingType(), kit::WindowSharingType::none);
    EXPECT_EQ(window.level(), kit::WindowLevel::status);
    EXPECT_EQ(bar->descriptorLabel()->stringValue(), "You are sharing this screen");
    // Its buttons take the click of an application that is not active.
    EXPECT_TRUE(bar->stopSharingButton()->acceptsFirstMouse(nullptr));

    // Shared content whose display is not known leaves the bar where it is, even when it changes shape.
    core->share(appWindow("Untitled", std::nullopt), false);
    // A window without a known screen gives the model no display to hang the bar from.
    EXPECT_FALSE(bar->model()->screen()->value());
    const auto before = window.frame();
    // Control changes the set of buttons, which would normally centre the bar again; without a
    // display the origin has to stay.
    controllee->controller->setValue("Henry Hughes");
    EXPECT_EQ(window.frame().origin, before.origin);
    // As soon as the display is known again, the bar goes back to its top centre.
    core->share(appWindow("Untitled", 1), false);
    EXPECT_TRUE(centredAtTopOf(*kit::Screen::screens()[1]));
}

TEST_F(SharingBar, DragsSidewaysOnlyAndStaysOnItsDisplay)
{
    using app::ScreenShareIndicatorWindow;
    // The second of two displays side by side: it reaches from x 1920 to 3840, so a mistake that
    // takes the left limit as 0 would show.
    const kit::Rect screen{{1920, 0}, {1920, 1080}};
    struct Case {
        const char* what;
        kit::Rect frame;
        kit::CGFloat travelX;
        kit::CGFloat x;
    };
    // Inside, 2500 - 120 = 2380. On the left, 2000 - 500 = 1500 is held at 1920. On the right,
    // 3300 + 500 = 3800 is held at 3840 - 400 = 3440. A bar 2000 wide cannot fit: 1920 - 10 = 1910
    // lies right of 3840 - 2000 = 1840, so the right limit wins and the bar begins left of its
    // display.
    const std::vector<Case> cases{
        {"inside", {{2500, 1048}, {400, 32}}, -120, 2380},
        {"past the left edge", {{2000, 1048}, {400, 32}}, -500, 1920},
        {"past the right edge", {{3300, 1048}, {400, 32}}, 500, 3440},
        {"wider than the display", {{1920, 1048}, {2000, 32}}, -10, 1840},
    };
    for (const auto& c : cases) {
        // The pointer also travels from y 10 down to -300, which must leave the origin's y
        // unchanged.
        auto origin =
            ScreenShareIndicatorWindow::draggedOrigin(c.frame, screen, {50, 10}, {50 + c.travelX, -300});
        EXPECT_EQ(origin, (kit::Point{c.x, c.frame.origin.y})) << c.what;
    }

    // On the panel: a press on the descriptor and a drag move it, not up or down.
    core->share(clientcore::ShareableScreen{0, "Display 1"}, false);
    auto bar = open();
    const auto before = panel().frame();
    // A point inside the descriptor, turned into window coordinates because drag() sends its
    // events to the window.
    auto grip = bar->descriptorContainer()->convertPointTo({20, 10}, nullptr);
    drag(grip, {grip.x - 200, grip.y - 40});
    EXPECT_EQ(panel().frame().origin, (kit::Point{before.origin.x - 200, before.origin.y}));
    EXPECT_TRUE(panel().hasBeenMovedByUser());
    // The grip is relative to the window, so it still lies on the descriptor after the first move.
    drag(grip, {grip.x - 3000, grip.y});
    EXPECT_EQ(panel().frame().origin.x, 0) << "stops at the display's left edge";
}

TEST_F(SharingBar, KeepsAPlaceTheUserChoseUntilTheBarChangesShape)
{
    core->share(clientcore::ShareableScreen{0, "Display 1"}, false);
    auto bar = open();
    auto grip = bar->descriptorContainer()->convertPointTo({20, 10}, nullptr);
    drag(grip, {grip.x + 300, grip.y});
    const auto moved = panel().frame().origin;
    // The checks below mean something only if the bar has really left the centre, so the test
    // stops here otherwise.
    ASSERT_FALSE(centredAtTopOf(*kit::Screen::screens()[0]));

    // Annotating hides the annotate button: the bar stays.
    core->startAnnotating();
    EXPECT_TRUE(bar->annotateButton()->isHidden());
    // Hiding the annotate button alone does not count as a change of shape, and the place chosen
    // by the user is kept.
    EXPECT_EQ(panel().frame().origin.x, moved.x);
    EXPECT_EQ(bar->descriptorLabel()->stringValue(), "You can annotate the screen");

    // Another participant takes control: "Stop desktop control" comes, "Stop sharing" goes, and the
    // bar is back at the top centre.
    controllee->controller->setValue("Henry Hughes");
    // The buttons are exchanged here, and the place chosen by the user is given up.
    EXPECT_TRUE(centredAtTopOf(*kit::Screen::screens()[0]));
    EXPECT_FALSE(bar->rdcStopButton()->isHidden());
    // The frame of the button that just appeared is valid only after a layout pass, so this comes
    // before its width is read.
    bar->view()->layoutSubtreeIfNeeded();
    EXPECT_GE(bar->rdcStopButton()->frame().width(), 144);
    EXPECT_TRUE(bar->stopSharingButton()->isHidden());
    EXPECT_TRUE(bar->descriptorGrabLeftImageView()->isHidden());
    EXPECT_EQ(bar->descriptorLabelLeadingConstraint()->constant(), 16);
    // The descriptor's rounded bottom corner changes sides: it is the right one while somebody
    // controls the display and the left one otherwise, as the end of the test shows.
    EXPECT_FALSE(bar->descriptorContainer()->roundedBottomLeft());
    EXPECT_TRUE(bar->descriptorContainer()->roundedBottomRight());
    EXPECT_FALSE(bar->grabContainerLeft()->isHidden());

    // The mouse pass-through state of the core lets the pointer through the bar.
    controlleeCore->passThrough->setValue(true);
    EXPECT_TRUE(panel().ignoresMouseEvents());
    controlleeCore->passThrough->setValue(false);
    // Checked in both directions, as a bar that stayed transparent to the mouse could no longer be
    // clicked.
    EXPECT_FALSE(panel().ignoresMouseEvents());

    // Ending the control has to undo each change, including the label's leading space, which goes
    // from 16 back to 19.
    controllee->controller->setValue(std::nullopt);
    EXPECT_TRUE(bar->rdcStopButton()->isHidden());
    EXPECT_EQ(bar->descriptorLabelLeadingConstraint()->constant(), 19);
    EXPECT_TRUE(bar->descriptorContainer()->roundedBottomLeft());
    EXPECT_FALSE(bar->descriptorContainer()->roundedBottomRight());
}

TEST_F(SharingBar, ButtonsActThroughTheCoreAndRecordWhereFrom)
{
    core->share(clientcore::ShareableScreen{0, "Display 1"}, false);
    auto bar = open();
    bar->annotateButton()->performClick();
    EXPECT_TRUE(core->isAnnotating()->value());
    // The button that stops the control is shown only while there is a controller, so one is set
    // before the click.
    controllee->controller->setValue("Henry Hughes");
    bar->rdcStopButton()->performClick();
    EXPECT_EQ(controllee->calls, std::vector<std::string>{"revokeControl"});
    // The test ends the control itself, which brings "Stop sharing" back before it is clicked.
    controllee->controller->setValue(std::nullopt);
    bar->stopSharingButton()->performClick();
    EXPECT_FALSE(core->isSharingAnything()->value());
    // Both events name the bar as their source. Taking back the control adds none, so the list
    // holds exactly two.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{
                                     "annotationStarted annotation_started_source=screen_share_indicator_bar",
                                     "screenShareStopped screenshare_stopped_source=indicator_bar"}));
}

} // namespace
} // namespace sharingsurfacestest
