/*
 * Checks the overlay windows of the share picker by building a ScreenShareSelectMetaController on
 * made-up displays and reading the windows and controllers it creates. The services come from the
 * fixture's container, and the flow object among them records calls as strings, so a click or
 * cancel is judged by the list it leaves. Displays, programs and the selection state are set up
 * before the meta controller is constructed, because the overlays exist as soon as its constructor
 * returns. Values changed after that test whether a card already on screen follows them.
 */
#include "app/share/Picker/AppSharingRows.h"
#include "app/share/Picker/AppSharingViewController.h"
#include "app/share/Picker/AppSharingViewModel.h"
#include "app/share/Picker/ScreenShareButton.h"
#include "app/share/Picker/ScreenShareOverlays.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/hints/FTUEButton.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "platform/kit/Screen.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/views/ScrollView.h"
#include "tests/app/share/Picker/PickerFixture.h"
#include "tests/app/support/ScreenCheck.h"

namespace sharepickertest {
namespace {

class Overlays : public PickerFixture {
protected:
    Overlays()
    {
        // The inner function reads the display list when the enumerator asks for it, not at
        // registration. This matters because the constructor runs before a test body puts its
        // Arrangement in place.
        container->registerService<clientcore::ScreenEnumeratorProtocol>([](basecore::Resolver&) {
            return std::make_shared<clientcore::ScreenEnumerator>([] {
                std::vector<clientcore::ShareableScreen> screens;
                // The id is the position counted from zero while the name counts from one, so
                // index 2 becomes id 2 with the name "Display 3".
                for (std::size_t i = 0; i < kit::Screen::screens().size(); ++i)
                    screens.push_back({int(i), "Display " + std::to_string(i + 1)});
                return screens;
            });
        });
    }

    // Displays differ only in their left edge. Steps of 1920, the width, place them side by side
    // without overlap: 0, 1920, 3840.
    static std::shared_ptr<kit::Screen> screen(double x)
    {
        kit::Rect frame{{x, 0}, {1920, 1080}};
        return std::make_shared<kit::Screen>(frame, frame);
    }

    // Places the window wholly inside the given display, since that decides which overlay becomes
    // the picker. For a display starting at 1920 the window runs from 2020 to 2820, well short of
    // the right edge at 3840.
    std::shared_ptr<kit::Window> mainWindowOn(const kit::Screen& on)
    {
        auto window =
            kit::Window::make({{on.frame().origin.x + 100, 100}, {800, 600}}, kit::WindowStyleMask::titled);
        window->orderFront();
        return window;
    }

    // An index past the end throws from at() instead of reading out of range, and a content
    // controller of another type comes back as null. Callers cast the result once more to learn
    // which kind of overlay a display received.
    static std::shared_ptr<app::ScreenShareCommonBaseController>
    overlay(const app::ScreenShareSelectMetaController& meta, std::size_t i)
    {
        return std::dynamic_pointer_cast<app::ScreenShareCommonBaseController>(
            meta.screenShareSelectControllers().at(i)->contentViewController());
    }
};

// The display with the main window gets the picker and the other two get the click-to-share
// overlay, so the casts to concrete types are themselves the check of what went where.
TEST_F(Overlays, ThreeDisplaysWithTheMainWindowOnTheSecond)
{
    // Has to come before mainWindowOn, whose argument is looked up in this arrangement.
    kit::Screen::Arrangement screens({screen(0), screen(1920), screen(3840)});
    auto window = mainWindowOn(*kit::Screen::screens()[1]);
    app::ScreenShareSelectMetaController meta(container, window);
    ASSERT_EQ(meta.screenShareSelectControllers().size(), 3u);
    auto first = std::dynamic_pointer_cast<app::ScreenShareSelectScreenController>(overlay(meta, 0));
    auto picker = std::dynamic_pointer_cast<app::AppShareSelectAppController>(overlay(meta, 1));
    auto third = std::dynamic_pointer_cast<app::ScreenShareSelectScreenController>(overlay(meta, 2));
    ASSERT_TRUE(first && picker && third);
    EXPECT_EQ(first->shareScreenTitleLabel()->stringValue(), "Share Screen - Screen 1");
    EXPECT_EQ(third->shareScreenTitleLabel()->stringValue(), "Share Screen - Screen 3");
    EXPECT_EQ(picker->appShareVC()->shareScreenTitleLabel()->stringValue(), "Share Screen - Screen 2");
    // Held in its own variable because the dismissal below empties the controller list, and the
    // window is still asked afterwards whether it is visible.
    auto overlayWindow = meta.screenShareSelectControllers()[2]->window();
    EXPECT_EQ(overlayWindow->frame(), kit::Screen::screens()[2]->frame()) << "the whole third display";
    EXPECT_EQ(overlayWindow->level(), kit::WindowLevel::status);

    // Both overlays are driven directly, without mouse events. The recorded 2 is the display's id
    // counted from zero, although the title of the same overlay says Screen 3.
    third->startScreenShare(*third->shareScreenTitleLabel());
    picker->cancelOperation({});
    EXPECT_EQ(flow->calls, (std::vector<std::string>{"screenSelected 2", "cancelSelection"}));
    meta.dismissScreenSelectUI();
    // The second call finds the list already empty and must leave it so, which makes dismissal
    // repeatable.
    meta.dismissScreenSelectUI();
    EXPECT_TRUE(meta.screenShareSelectControllers().empty());
    EXPECT_FALSE(overlayWindow->isVisible());
}

// One display is enough here: it holds the main window, so in the ordinary flow it would be the
// one to get the picker.
TEST_F(Overlays, AScreenOnlyFlowGivesEveryDisplayTheClickToShareOverlay)
{
    kit::Screen::Arrangement screens({screen(0)});
    // Set before the meta controller is built, because the kind of overlay is checked right after
    // construction.
    flow->state->setValue(app::ContentSelectionState::selectingScreenOnly);
    app::ScreenShareSelectMetaController meta(container, mainWindowOn(*kit::Screen::screens()[0]));
    auto only = std::dynamic_pointer_cast<app::ScreenShareSelectScreenController>(overlay(meta, 0));
    ASSERT_TRUE(only);
    EXPECT_EQ(only->backgroundView()->darkBackground, true);
    // The highlight replaces the dark background with the green border, so both flags are checked.
    // The first picture is taken in this lit state, the second after hideHighlight.
    only->model()->activate();
    only->model()->showHighlight();
    EXPECT_TRUE(only->backgroundView()->greenBorder);
    EXPECT_FALSE(only->backgroundView()->darkBackground);
    EXPECT_TRUE(meta.screenShareSelectControllers()[0]->window()->isKeyWindow()) << "Esc must reach it";
    apptest::checkScreen(meta.screenShareSelectControllers()[0]->window(), "share-overlay-lit");
    only->model()->hideHighlight();
    apptest::checkScreen(meta.screenShareSelectControllers()[0]->window(), "share-overlay-dim");
}

TEST_F(Overlays, NoDisplayListedCancelsTheSelectionAtOnce)
{
    // Registers the same protocol a second time, and the test relies on this later factory
    // replacing the fixture's. It must happen before the meta controller resolves the enumerator.
    container->registerService<clientcore::ScreenEnumeratorProtocol>([](basecore::Resolver&) {
        return std::make_shared<clientcore::ScreenEnumerator>(
            [] { return std::vector<clientcore::ShareableScreen>{}; });
    });
    // The main window may be null. The cancellation is recorded during construction, so the flow
    // is not left waiting for a pick that nobody can make.
    app::ScreenShareSelectMetaController meta(container, nullptr);
    EXPECT_TRUE(meta.screenShareSelectControllers().empty());
    EXPECT_EQ(flow->calls, std::vector<std::string>{"cancelSelection"});
}

TEST_F(Overlays, ThePickerCard)
{
    kit::Screen::Arrangement screens({screen(0)});
    // Three programs with five windows between them give three table rows, as the windows are
    // lines inside their program's row.
    list({program("Editor", 7, 0, {"Notes.txt", "Report.md"}), program("Terminal", 8, 0, {"bash"}),
          program("Browser", 9, 0, {"Start page", "Docs"})});
    app::ScreenShareSelectMetaController meta(container, mainWindowOn(*kit::Screen::screens()[0]));
    auto picker = std::dynamic_pointer_cast<app::AppShareSelectAppController>(overlay(meta, 0));
    ASSERT_TRUE(picker);
    auto card = picker->appShareVC();
    EXPECT_EQ(card->tableView()->numberOfRows(), 3);
    meta.screenShareSelectControllers()[0]->window()->contentView()->layoutSubtreeIfNeeded();
    // Row 0 is Editor with two windows, so the sum is 40 + 42 + 7 = 89. The factor 2 is its window
    // count and changes with the list above.
    EXPECT_EQ(card->tableView()->rectOfRow(0).size.height, 40 + 2 * 21 + 7);
    EXPECT_EQ(card->shareComputerAudioViewHeight(), 35);
    EXPECT_EQ(card->pressEscLabelHeight(), 25);
    // The card is already built, so this checks that it follows the property live: the height
    // drops from 35 to 0. The value is put back before the picture is taken.
    flow->audioVisible->setValue(false);
    EXPECT_EQ(card->shareComputerAudioViewHeight(), 0);
    flow->audioVisible->setValue(true);
    apptest::checkScreen(meta.screenShareSelectControllers()[0]->window(), "share-picker");

    // A controller appearing while the picker is open must hide the program list at once, without
    // a rebuild.
    controllee->controller->setValue("someone");
    EXPECT_TRUE(card->appShareContainer()->isHidden());
}

TEST_F(Overlays, TheComputerSoundHintPulsesUntilSeenThenTheQuestionMarkExplains)
{
    kit::Screen::Arrangement screens({screen(0)});
    list({program("Editor", 7, 0, {"Notes.txt"})});
    // The hint pulses only while the application is active, so this is set before any card exists.
    appState->active->setValue(true);
    struct Case {
        const char* what;
        bool seenBefore;
    };
    // Both cases share one fixture and hence one hint store. Each therefore sets the shown flag
    // itself and then builds a fresh card, so the first case can't leak into the second.
    for (const Case c : {Case{"first time", false}, Case{"seen in an earlier meeting", true}}) {
        SCOPED_TRACE(c.what);
        hints->setFTUEShown(c.seenBefore, app::FTUELocation::shareComputerAudio);
        app::ScreenShareSelectMetaController meta(container, mainWindowOn(*kit::Screen::screens()[0]));
        auto card =
            std::dynamic_pointer_cast<app::AppShareSelectAppController>(overlay(meta, 0))->appShareVC();
        meta.screenShareSelectControllers()[0]->window()->contentView()->layoutSubtreeIfNeeded();
        // With the hint already seen, the pulsing button is not created at all and the question
        // mark is there from the start.
        if (c.seenBefore) {
            EXPECT_FALSE(card->shareComputerAudioFTUEButton());
            ASSERT_TRUE(card->shareComputerAudioStaticTooltip());
            EXPECT_FALSE(card->shareComputerAudioStaticTooltip()->isHidden());
            continue;
        }
        EXPECT_FALSE(card->shareComputerAudioStaticTooltip()) << "no static \"?\" before the hint was seen";
        const auto& hint = card->shareComputerAudioFTUEButton();
        ASSERT_TRUE(hint);
        EXPECT_FALSE(hint->isHidden());
        EXPECT_TRUE(hint->model()->animate()->value()) << "it pulses while the application is active";
        apptest::checkScreen(meta.screenShareSelectControllers()[0]->window(), "share-picker-sound-hint");
        // Opening and closing the popover is what counts as having seen the hint. The test clock
        // is then moved on so that the swap can take place without real waiting.
        hint->showPopover();
        hint->closePopover();
        clock.advance(500);
        // The button is hidden, not released, so the reference taken above can still be used here.
        EXPECT_TRUE(hint->isHidden()) << "seen: the first-time button goes";
        ASSERT_TRUE(card->shareComputerAudioStaticTooltip()) << "and the question mark takes over";
        const auto& still = *card->shareComputerAudioStaticTooltip();
        EXPECT_EQ(still.tooltipText->value(),
                  std::optional<std::string>(
                      "Other people will be able to hear the audio from your computer during screen share."));
    }
}

TEST_F(Overlays, TheFadeAtTheListsEndFollowsScrolling)
{
    kit::Screen::Arrangement screens({screen(0)});
    std::vector<std::shared_ptr<clientcore::ShareableApp>> many;
    // Eight programs make the list longer than the card. With pids 10 to 17 and one window each,
    // the window ids are 100, 110 and so on up to 170, all distinct.
    for (int i = 0; i < 8; ++i)
        many.push_back(program("Program " + std::to_string(i), 10 + i, 0, {"Window"}));
    list(many);
    app::ScreenShareSelectMetaController meta(container, mainWindowOn(*kit::Screen::screens()[0]));
    auto window = meta.screenShareSelectControllers()[0]->window();
    auto card = std::dynamic_pointer_cast<app::AppShareSelectAppController>(overlay(meta, 0))->appShareVC();
    window->contentView()->layoutSubtreeIfNeeded();
    card->viewDidAppear();
    EXPECT_FALSE(card->whiteGradientView()->isHidden()) << "more rows follow";
    const auto& scroll = *card->scrollView();
    // Converted into the window's coordinates, since the scroll events below are sent to the
    // window and must land on the list.
    const kit::Rect list = scroll.convertRectTo(scroll.bounds(), nullptr);
    // The steps run on one card and each starts where the last one stopped. A delta of -5000 is
    // far more than the list's length, so it stops at the end; 60 moves back up and leaves rows
    // below again.
    const struct {
        const char* what;
        double deltaY;
        bool faded;
    } steps[] = {
        {"to the end", -5000, false},
        {"back up a little", 60, true},
        {"to the end again", -5000, false},
    };
    for (const auto& step : steps) {
        window->sendEvent(kit::Event::scrollEvent({list.midX(), list.midY()}, 0, step.deltaY, window));
        window->contentView()->layoutSubtreeIfNeeded();
        EXPECT_EQ(!card->whiteGradientView()->isHidden(), step.faded) << step.what;
    }
}

// The rows are laid out across the card and a click reaches what it lands on: a window line chooses
// that window, a program's name the program, the dimmed display around the card cancels.
TEST_F(Overlays, AClickOnTheListChoosesTheWindowOrTheProgramUnderIt)
{
    kit::Screen::Arrangement screens({screen(0)});
    list({program("Editor", 7, 0, {"Notes.txt", "Report.md"}), program("Terminal", 8, 0, {"bash"})});
    app::ScreenShareSelectMetaController meta(container, mainWindowOn(*kit::Screen::screens()[0]));
    auto window = meta.screenShareSelectControllers()[0]->window();
    window->contentView()->layoutSubtreeIfNeeded();
    auto card = std::dynamic_pointer_cast<app::AppShareSelectAppController>(overlay(meta, 0))->appShareVC();
    // Row views are looked up only after the layout pass above, and the assertion stops the test
    // if a lookup finds none.
    auto editor = dynamic_cast<app::AppSharingTableViewCell*>(card->tableView()->view(0, 0, false));
    auto terminal = dynamic_cast<app::AppSharingTableViewCell*>(card->tableView()->view(0, 1, false));
    ASSERT_TRUE(editor && terminal);
    // Row 1 of the inner table is the second window, Report.md. Editor has pid 7, so its windows
    // are numbered 70 and 71, which is why the click is expected to record 71.
    auto report = editor->windowsTableView()->view(0, 1, false);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->frame().width(), app::AppSharingViewController::cardWidth) << "a line spans the card";
    EXPECT_EQ(editor->appInfoContainerView()->frame().width(), app::AppSharingViewController::cardWidth);

    // The release is queued before the press is sent, so it is already waiting if a control keeps
    // reading events until the button goes up. Running the clock until idle lets deferred work
    // finish before the next click.
    auto click = [&](const kit::View& view) {
        kit::Rect rect = view.convertRectTo(view.bounds(), nullptr);
        kit::Point at{rect.midX(), rect.midY()};
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
        clock.runUntilIdle();
    };
    click(*report);
    click(*terminal->appInfoContainerView());
    EXPECT_EQ(flow->calls, (std::vector<std::string>{"windowSelected 71", "appSelected Terminal"}));
    flow->calls.clear();
    // This point is close to a corner of the 1920 by 1080 overlay and clear of the card, so the
    // click lands on the dimmed background. The recorded calls were cleared first, leaving the
    // cancellation to be compared alone.
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, {40, 40}, 0, window));
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, {40, 40}, 0, window));
    EXPECT_EQ(flow->calls, std::vector<std::string>{"cancelSelection"});
}

TEST_F(Overlays, WithAllThreeDriverFlagsOnlyTheCancelledDialogShowsThenTheError)
{
    kit::Screen::Arrangement screens({screen(0)});
    app::ScreenShareSelectMetaController meta(container, mainWindowOn(*kit::Screen::screens()[0]));
    auto card = std::dynamic_pointer_cast<app::AppShareSelectAppController>(overlay(meta, 0))->appShareVC();
    // All three flags go up before the clock runs, so the card is judged on the combination. The
    // Install button marks the cancelled dialog and the Try again button the error. Success stays
    // set throughout, yet the error shows once the cancelled flag falls, so the order is
    // cancelled, error, success.
    flow->canceledDialog->setValue(true);
    flow->errorDialog->setValue(true);
    flow->successDialog->setValue(true);
    clock.runUntilIdle();
    ASSERT_TRUE(card->dialogViewController());
    EXPECT_TRUE(card->view()->descendant("Install Button"));
    flow->canceledDialog->setValue(false);
    clock.runUntilIdle();
    EXPECT_TRUE(card->view()->descendant("Try again Button"));
    EXPECT_FALSE(card->view()->descendant("Install Button"));
}

} // namespace
} // namespace sharepickertest
