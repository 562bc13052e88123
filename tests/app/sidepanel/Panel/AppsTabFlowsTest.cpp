// The apps tab in a real meeting: the smart meeting's managers and their confirmations, the highlights
// list's rows and controls, the live stream's stop confirmation, and pictures of them to look at.

#include "tests/app/sidepanel/Panel/SidePanelFixture.h"

#include "app/callcontrols/Stream_Broadcasting/StopBroadcastingStreamViewController.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "app/sidepanel/AppPanel/AppPanelViewControllers.h"
#include "app/sidepanel/AppPanel/HighlightsViewModel.h"
#include "app/sidepanel/AppPanel/SmartMeetingUIManager.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/tables/TableView.h"
#include "platform/kit/views/ScrollView.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using app::BroadcastDestination;

// The table is one continuous story rather than eight separate cases: each step starts from the
// state the step before it left behind, so reordering or dropping a step changes what later ones
// mean. The same call, startOrStopSmartMeeting, starts a stopped meeting at once but only raises a
// question when one is running.
TEST(SmartMeetingUIManagerTest, AConfirmationStillUpWhenTheSmartMeetingStopsOtherwiseIsWithdrawn)
{
    auto core = std::make_shared<clientcore::SmartMeetingManager>(true);
    app::SmartMeetingUIManager manager(core);
    struct Step {
        const char* what;
        std::function<void()> action;
        // What the core and the manager must report once the action has run: whether the smart
        // meeting is active, and whether the confirmation is up.
        bool running, asking;
    };
    // The fifth step is the one the test is named for. The core is stopped directly while the
    // question is open, and the manager must drop the question by itself. The step after it then
    // proves that nothing stale is left, because the next call starts the meeting with no
    // question.
    const Step steps[] = {
        {"start goes at once", [&] { manager.startOrStopSmartMeeting(); }, true, false},
        {"stop asks first", [&] { manager.startOrStopSmartMeeting(); }, true, true},
        {"cancel keeps it running", [&] { manager.cancelStopSmartMeeting(); }, true, false},
        {"ask again", [&] { manager.startOrStopSmartMeeting(); }, true, true},
        {"it stops by other means", [&] { core->stop(); }, false, false},
        {"start again", [&] { manager.startOrStopSmartMeeting(); }, true, false},
        {"ask", [&] { manager.startOrStopSmartMeeting(); }, true, true},
        {"confirm stops it", [&] { manager.confirmStopSmartMeeting(); }, false, false},
    };
    // Both properties are read right after each action with no clock to advance, so the manager
    // has to follow the core within the call itself.
    for (const auto& step : steps) {
        step.action();
        EXPECT_EQ(core->isSmartMeetingActive()->value(), step.running) << step.what;
        EXPECT_EQ(manager.showStopSmartMeetingDialog()->value(), step.asking) << step.what;
    }
}

// Three highlights arrive but only the first may be announced, and it counts even though another
// participant made it. The second half covers deletion, which takes a request followed by a
// confirmation.
TEST(HighlightUIManagerTest, TheFirstHighlightByAnyoneIsAnnouncedOnceAndDeletionWaitsForTheAnswer)
{
    auto core = std::make_shared<clientcore::HighlightManager>("g-tess", "Tess");
    auto manager = app::HighlightUIManager::create(core);
    std::vector<std::string> announced;
    // Declared after the vector that the callback writes to, so it is destroyed before that
    // vector.
    talvo::Lifetime lifetime;
    manager->highlightEvents().firstHighlightAdded.subscribe(
        lifetime, [&](const clientcore::Highlight& highlight) { announced.push_back(highlight.id); });
    // Erin's highlight goes in first and takes index 0. The two that follow are the user's own, at
    // indexes 1 and 2, and neither may add to the announced list.
    core->added({"h-erin", "Erin", std::nullopt, std::nullopt, "g-erin"}, false);
    core->addHighlight();
    core->addHighlight();
    EXPECT_EQ(announced, std::vector<std::string>{"h-erin"});

    // Confirming with no request before it must be harmless, so all three highlights remain.
    manager->confirmDeletion();
    EXPECT_EQ(core->allHighlights()->value().size(), 3u) << "nothing pending, nothing deleted";
    // The ids are copied out now because the deletion below changes the list they are read from.
    const auto first = core->allHighlights()->value()[1].id, second = core->allHighlights()->value()[2].id;
    // The manager holds one pending id, not a queue. The second request replaces the first, so a
    // single confirmation takes the list from three to two and the highlight of the first request
    // is still at index 1.
    manager->requestDeletion(first);
    manager->requestDeletion(second);
    EXPECT_TRUE(manager->showDeleteHighlightDialog()->value());
    manager->confirmDeletion();
    EXPECT_FALSE(manager->showDeleteHighlightDialog()->value());
    // This has to be an assertion that ends the test, since the next line indexes into the list.
    ASSERT_EQ(core->allHighlights()->value().size(), 2u);
    EXPECT_EQ(core->allHighlights()->value()[1].id, first) << "only the second request counts";
}

// Adds to the side panel fixture what these flows need: a real window around a controller, and
// pointer clicks that travel through the application instead of calling a control directly.
class AppsTabFlows : public sidepaneltest::SidePanelFixture {
protected:
    // Asking for the controller's view is what puts it to use, so callers set its container before
    // they call this. The clock then moves on half a second and a layout is forced, so frames can
    // be measured as soon as the window is returned.
    std::shared_ptr<kit::Window> show(const std::shared_ptr<kit::ViewController>& controller, kit::Size size)
    {
        auto window = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::titled);
        window->setContentView(controller->view());
        window->makeKeyAndOrderFront();
        clock.advance(500);
        window->contentView()->layoutSubtreeIfNeeded();
        return window;
    }
    // A click as the pointer makes it, through the application (so its monitors see it too); the
    // release waits in the queue for a control's tracking.
    static void click(const std::shared_ptr<kit::Window>& window, kit::Point at)
    {
        auto& application = kit::Application::shared();
        // The release is queued before the press is sent. A control that tracks the pointer inside
        // sendEvent looks for the release in the queue and would find none if the order were
        // reversed.
        application.postEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window, 1));
        application.sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window, 1));
        // Where no control took the release while tracking, it is still queued and is delivered
        // here. The zero timeout means the loop ends as soon as the queue holds no more releases,
        // so none is left over for the next click.
        while (auto release = application.nextEvent(kit::eventMask(kit::EventType::leftMouseUp), 0.0,
                                                    foundation::RunLoopMode::defaultMode))
            application.sendEvent(*release);
    }
};

// The user joins as a plain participant, so the two rows differ only by author: their own
// highlight offers edit and delete, and Erin's offers neither.
TEST_F(AppsTabFlows, HighlightRowsAre137HighAndShowOnlyTheButtonsTheUserMayUse)
{
    ASSERT_TRUE(join());
    auto list = std::make_shared<app::HighlightsViewController>();
    list->setContainer(container);
    auto window = show(list, {320, 760});
    auto smartMeeting = resolve<clientcore::SmartMeetingManagerProtocol>();
    EXPECT_FALSE(list->addButton()->enabledProperty->value()) << "no smart meeting runs";

    list->startStopButton()->performClick();
    EXPECT_TRUE(smartMeeting->isSmartMeetingActive()->value()) << "starting goes at once";
    EXPECT_TRUE(list->addButton()->enabledProperty->value());
    list->addButton()->performClick();
    // The cast reaches the concrete core class, whose added() puts in a highlight as if another
    // participant had made it. The user's own highlight was added just before, which is why it is
    // row 0 and Erin's is row 1.
    std::dynamic_pointer_cast<clientcore::HighlightManager>(resolve<clientcore::HighlightManagerProtocol>())
        ->added({"h-erin", "Erin Ellis", foundation::wallClockNow(), "Agreed", "g-erin"}, false);
    // The table gets its layout pass before the rows are read and measured.
    window->contentView()->layoutSubtreeIfNeeded();
    const auto rows = list->rows();
    ASSERT_EQ(rows.size(), 2u);
    const auto& own = rows[0];
    const auto& erins = rows[1];
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(row->frame().height(), 137);
    EXPECT_FALSE(own->editButton()->isHidden());
    EXPECT_FALSE(own->deleteButton()->isHidden());
    EXPECT_TRUE(erins->editButton()->isHidden()) << "another's note is not the user's to edit";
    EXPECT_TRUE(erins->deleteButton()->isHidden()) << "a participant deletes only their own";

    // Opening the editor swaps the note's display inside the row, and the row must stay at 137.
    // The rows are asked for again after the layout rather than taken from the copy made earlier.
    own->editButton()->performClick();
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(list->rows()[0]->frame().height(), 137) << "the editor takes no more room";
    // The spaces at both ends are deliberate: they would be lost if any step between the editor
    // and the core trimmed the text.
    list->rows()[0]->noteEditor()->setStringValue("  Follow up with Mia  ");
    writePNG(window, "highlights-editing-a-note.png");
    list->rows()[0]->saveButton()->performClick();
    // The note is read back from the core and not from the row, so this covers the whole path of a
    // save.
    EXPECT_EQ(resolve<clientcore::HighlightManagerProtocol>()->allHighlights()->value()[0].note,
              std::optional<std::string>("  Follow up with Mia  "))
        << "saved as typed";

    // The same button that started the meeting at once now only raises the question. The meeting
    // is still active while the manager's dialog property is true.
    list->startStopButton()->performClick();
    EXPECT_TRUE(smartMeeting->isSmartMeetingActive()->value()) << "stopping asks first here too";
    EXPECT_TRUE(resolve<app::SmartMeetingUIManagerProtocol>()->showStopSmartMeetingDialog()->value());
}

// Being a moderator widens deletion but not editing, so Erin's row shows one button where a
// participant would see none.
TEST_F(AppsTabFlows, AModeratorsRowOfAnothersHighlightOffersDeleteOnly)
{
    ASSERT_TRUE(joinAsModerator());
    auto list = std::make_shared<app::HighlightsViewController>();
    list->setContainer(container);
    auto window = show(list, {320, 600});
    resolve<clientcore::SmartMeetingManagerProtocol>()->start();
    std::dynamic_pointer_cast<clientcore::HighlightManager>(resolve<clientcore::HighlightManagerProtocol>())
        ->added({"h-erin", "Erin Ellis", foundation::wallClockNow(), "Agreed", "g-erin"}, false);
    ASSERT_EQ(list->rows().size(), 1u);
    EXPECT_TRUE(list->rows()[0]->editButton()->isHidden());
    EXPECT_FALSE(list->rows()[0]->deleteButton()->isHidden());
    list->rows()[0]->deleteButton()->performClick();
    EXPECT_TRUE(resolve<app::HighlightUIManagerProtocol>()->showDeleteHighlightDialog()->value())
        << "deleting asks first";
    // The highlight must survive the click on delete, because only a confirmation removes it and
    // none is given here.
    EXPECT_EQ(resolve<clientcore::HighlightManagerProtocol>()->allHighlights()->value().size(), 1u);
}

// Ten rows of 137 come to 1370, far more than the 600 high window, so the last row can only be
// reached by scrolling. The test then uses real clicks at window positions to show that what
// scrolled into view can also be hit.
TEST_F(AppsTabFlows, TenHighlightsAllReachByScrollingAndTheHeaderGoesBack)
{
    ASSERT_TRUE(joinAsModerator());
    auto list = std::make_shared<app::HighlightsViewController>();
    list->setContainer(container);
    auto window = show(list, {320, 600});
    resolve<clientcore::SmartMeetingManagerProtocol>()->start();
    auto core = std::dynamic_pointer_cast<clientcore::HighlightManager>(
        resolve<clientcore::HighlightManagerProtocol>());
    for (int i = 0; i < 10; ++i)
        core->added({"h-" + std::to_string(i), "Erin Ellis", foundation::wallClockNow(),
                     "Note " + std::to_string(i), "g-erin"},
                    false);
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_EQ(list->tableView()->numberOfRows(), 10);
    // rows() gives only the rows that have cells at the moment, while the table's own count is
    // ten. Index i here is therefore not highlight i once the list has scrolled.
    const auto inView = list->rows();
    ASSERT_FALSE(inView.empty());
    EXPECT_LT(inView.size(), 10u) << "only the rows in view have cells";
    EXPECT_EQ(inView.front()->noteLabel()->stringValue(), "Note 0");

    const auto& scroll = *list->scrollView();
    // The rectangle is converted to window coordinates because the events sent below carry window
    // positions.
    const kit::Rect area = scroll.convertRectTo(scroll.bounds(), nullptr);
    // A distance of 5000 is more than the whole 1370 of content, so the list must stop at its end.
    // The exact figure does not matter as long as it exceeds the content's height.
    window->sendEvent(kit::Event::scrollEvent({area.midX(), area.midY()}, 0, -5000, window));
    window->contentView()->layoutSubtreeIfNeeded();
    const auto rows = list->rows();
    ASSERT_FALSE(rows.empty());
    // Held by value so the row outlives the list of rows; the reference to its delete button below
    // depends on that.
    const auto last = rows.back();
    EXPECT_EQ(last->noteLabel()->stringValue(), "Note 9");
    const auto& remove = *last->deleteButton();
    ASSERT_FALSE(remove.isHidden());
    const kit::Rect button = remove.convertRectTo(remove.bounds(), nullptr);
    EXPECT_GE(button.minY(), area.minY()) << "the last row's buttons are in view";
    // Unlike performClick, this click lands on whatever lies at that point, so it fails if the
    // button is covered or scrolled out of reach.
    click(window, {button.midX(), button.midY()});
    EXPECT_TRUE(resolve<app::HighlightUIManagerProtocol>()->showDeleteHighlightDialog()->value());
    writePNG(window, "highlights-scrolled-to-the-tenth.png");

    // The captions.
    EXPECT_EQ(list->addButton()->text->value(), std::optional<std::string>("ADD HIGHLIGHT"));
    EXPECT_EQ(list->addButton()->font().fontName(), "ProximaNova-Bold");
    EXPECT_EQ(list->addButton()->icon->value().normal, kit::Image::named("small_add_highlight_star"));
    EXPECT_EQ(remove.text->value(), std::optional<std::string>("DELETE"));
    EXPECT_EQ(remove.font().fontName(), "ProximaNova-Bold");
    EXPECT_EQ(remove.font().pointSize(), 11);
    ASSERT_TRUE(list->backButton()->icon->value().normal) << "the mirrored chevron";

    // A click on the title goes back like the chevron.
    auto apps = resolve<app::AppPanelUIManagerProtocol>();
    // The subview is moved away from the main list first, so that finding mainAppList at the end
    // can only be the work of the click.
    apps->setSubview(app::AppPanelSubview::smartMeeting);
    const auto& title = *list->titleLabel();
    const kit::Rect titleFrame = title.convertRectTo(title.bounds(), nullptr);
    click(window, {titleFrame.midX(), titleFrame.midY()});
    EXPECT_EQ(apps->subview()->value(), app::AppPanelSubview::mainAppList);
}

TEST(StopBroadcastingStreamViewModelTest, TheTextAndPictureFollowTheDestination)
{
    using Model = app::StopBroadcastingStreamViewModel;
    EXPECT_EQ(Model::messageFor(BroadcastDestination::facebookLive),
              "This will stop the live stream to Facebook Live.\nYour meeting will continue.");
    EXPECT_EQ(Model::messageFor(BroadcastDestination::workplace),
              "This will stop the live stream to Workplace.\nYour meeting will continue.");
    // With no destination there is nothing to name, so both the message and the icon name come out
    // empty rather than falling back to one of the services.
    EXPECT_EQ(Model::messageFor(std::nullopt), "");
    EXPECT_EQ(Model::iconNameFor(BroadcastDestination::facebookLive), "facebook_broadcast_app");
    EXPECT_EQ(Model::iconNameFor(BroadcastDestination::workplace), "workplace_broadcast_app");
    EXPECT_EQ(Model::iconNameFor(std::nullopt), "");
}

// Runs the dialog through three answers in one meeting, using the same root controller each time.
// Every answer hides the dialog, but only the blue button may pass a stop request on.
TEST_F(AppsTabFlows, TheStopBroadcastDialogAsksAndEachAnswerDoesItsOneThing)
{
    ASSERT_TRUE(join());
    auto liveState = std::dynamic_pointer_cast<clientcore::LiveMeetingStateManager>(
        resolve<clientcore::LiveMeetingStateManagerProtocol>());
    // This stream type is what leads to the Facebook Live wording checked further down.
    liveState->setSocialMediaStream(clientcore::SocialMediaStream{"stream-1", "FBLive"});
    auto root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                    ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
    root->setContainer(container);
    auto window = show(root, {1280, 720});
    // The shared property that raises and hides the dialog. The test sets it to true to show the
    // dialog and later reads it to see that the answer set it back.
    auto visible = managers->stopBroadcasting;
    struct Case {
        const char* answer;
        std::function<void(app::StopBroadcastingStreamViewController&)> give;
        bool stopAsked;
    };
    const Case cases[] = {
        {"not now", [](auto& dialog) { dialog.graySubmitButton.lock()->performClick(); }, false},
        {"the dimmed area", [](auto& dialog) { dialog.underlayClicked(); }, false},
        {"end live stream", [](auto& dialog) { dialog.blueSubmitButton.lock()->performClick(); }, true},
    };
    // Each pass relies on the one before having ended with the dialog gone, which its last line
    // checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        visible->setValue(true);
        clock.advance(500);
        ASSERT_TRUE(root->dialogViewController());
        std::shared_ptr<app::StopBroadcastingStreamViewController> dialog;
        // The root's dialog controller is a wrapper, and the confirmation itself is found among
        // its children by type.
        for (const auto& child : root->dialogViewController()->children())
            if (auto found = std::dynamic_pointer_cast<app::StopBroadcastingStreamViewController>(child))
                dialog = found;
        ASSERT_TRUE(dialog) << "the dialog slot shows the stop confirmation";
        EXPECT_EQ(dialog->actualMessageText.lock()->stringValue(),
                  "This will stop the live stream to Facebook Live.\nYour meeting will continue.");
        EXPECT_EQ(dialog->blueSubmitButton.lock()->text->value(), "END LIVE STREAM");
        EXPECT_EQ(dialog->graySubmitButton.lock()->text->value(), "NOT NOW");
        if (c.stopAsked)
            writePNG(window, "dialog-stop-broadcast.png");
        // Capturing starts just before the answer is given and is new for each case, so a warning
        // from an earlier answer cannot be counted for this one.
        testsupport::LogCapture log;
        c.give(*dialog);
        EXPECT_FALSE(visible->value()) << "every answer hides the dialog";
        // Tess is no moderator: the manager refuses the stop, which shows that it was asked, once.
        EXPECT_EQ(log.contains(foundation::LogLevel::warning, "Not allowed to stop broadcasting"),
                  c.stopAsked);
        // The property changes with the answer itself, while the controller is only expected to be
        // gone after another half second.
        clock.advance(500);
        EXPECT_FALSE(root->dialogViewController());
    }
}

} // namespace
