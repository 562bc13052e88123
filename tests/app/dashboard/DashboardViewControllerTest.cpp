/*
 * Loads a small DashboardViewController subclass in the fixture's container and checks its
 * preference reminder, its panes and the stacking of its dialogs. The reminder tests set a
 * property on the fake dialog chain, move the test clock past the delay and look at
 * preferencesReminderVC(). The pane test sets dashboard states one after another and reads which
 * views are hidden. The chain, not the dialog, decides how long the reminder stays, so a test has
 * to turn the property off to see it go.
 */
#include "DashboardFixture.h"

#include "app/dashboard/DashboardViewController.h"
#include "app/dashboard/DisconnectReasonViewController.h"
#include "app/preferences/PreferenceReminderDialog.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/ui/controls/SimpleButton.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "tests/app/support/DialogChainFakes.h"
#include "tests/app/support/PreferenceReminderFakes.h"

namespace {

using app::DashboardUIState;
using apptest::stored;

// The three blocking properties share one value that stays false, so nothing else in the chain
// holds the reminder back. `reminder` is public for the tests to switch.
class Chain final : public apptest::QuietDialogChain {
public:
    std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const override
    {
        return reminder;
    }
    std::shared_ptr<talvo::StoredProperty<bool>> reminder = stored(false);

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
};

// A dashboard with a view that slides out, one that goes at once, and a place for its dialogs.
class PlainDashboard final : public app::DashboardViewController {
public:
    void loadView() override
    {
        // The order of the subviews matters to the dialog test: the drawer lies at the bottom and
        // the form directly above it, and added dialogs go between the two.
        auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
        drawer = std::make_shared<kit::View>();
        form = std::make_shared<kit::View>();
        title = std::make_shared<kit::View>();
        root->addSubview(drawer);
        root->addSubview(form);
        root->addSubview(title);
        setView(root);
    }
    void viewDidLoad() override
    {
        DashboardViewController::viewDidLoad();
        // The drawer exists by now because loadView() made it. Dialogs are placed relative to this
        // view, directly above it.
        childViewsRelativePositionView = drawer;
    }
    std::shared_ptr<kit::View> drawer;
    std::shared_ptr<kit::View> form;
    std::shared_ptr<kit::View> title;

protected:
    // The form is listed here and is also the sliding view, so it stays visible during the exit.
    // The title is only listed here and hides at once.
    std::vector<std::shared_ptr<kit::View>> transitioningViews() const override { return {form, title}; }
    std::shared_ptr<kit::View> slidingView() const override { return form; }
};

class DashboardViewControllerTest : public dashtest::DashboardFixture {
protected:
    DashboardViewControllerTest()
    {
        // The services must be registered before the container is handed over and view() loads the
        // dashboard. Loading here also means the tests can read `form` and `title` without loading
        // anything themselves.
        add<app::OutOfMeetingDialogUIManagerProtocol>(chain);
        reminderServices.registerIn(*container, nullptr, hints);
        dashboardView->setContainer(container);
        dashboardView->view();
    }
    std::shared_ptr<Chain> chain = std::make_shared<Chain>();
    apptest::PreferenceReminderServices reminderServices;
    std::shared_ptr<PlainDashboard> dashboardView = std::make_shared<PlainDashboard>();
};

TEST_F(DashboardViewControllerTest, ThePreferenceReminderShowsAfterItsDelayOnlyIfStillWanted)
{
    chain->reminder->setValue(true);
    // The two steps bracket the delay of 1.2 seconds: nothing at 1100 ms, the reminder at 1300 ms.
    clock.advance(1100);
    EXPECT_FALSE(dashboardView->preferencesReminderVC());
    clock.advance(200);
    ASSERT_TRUE(dashboardView->preferencesReminderVC()) << "1.2 seconds after the chain asked";

    // The chain still asks at this point; the change of state alone takes the reminder away.
    setState(DashboardUIState::transitioningToJoining);
    EXPECT_FALSE(dashboardView->preferencesReminderVC()) << "a join hides it at once";

    // The property is still true from above, so it must go off first for the next change to count
    // as a new request. That request is withdrawn after 600 ms, and the last look comes at 1600
    // ms, well past the delay.
    chain->reminder->setValue(false);
    chain->reminder->setValue(true);
    clock.advance(600);
    chain->reminder->setValue(false);
    clock.advance(1000);
    EXPECT_FALSE(dashboardView->preferencesReminderVC()) << "the chain stopped asking before the delay ended";
}

TEST_F(DashboardViewControllerTest, AskingTwiceShowsOneReminderAndStoppingHidesIt)
{
    chain->reminder->setValue(true);
    clock.advance(1300);
    // Held here so that its parent can still be checked after the dashboard has let go of it.
    auto first = dashboardView->preferencesReminderVC();
    ASSERT_TRUE(first);
    chain->reminder->setValue(false);
    EXPECT_FALSE(dashboardView->preferencesReminderVC());
    EXPECT_FALSE(first->parent()) << "the dialog host is taken away";
    chain->reminder->setValue(true);
    clock.advance(1300);
    EXPECT_TRUE(dashboardView->preferencesReminderVC());
    // A host left over from the first showing would make this three.
    EXPECT_EQ(dashboardView->children().size(), 2U) << "one reminder's host beside the banner stack";
}

TEST_F(DashboardViewControllerTest,
       TheReminderIsItsOwnDialogWhoseGotItMarksItsHintAndStaysUntilTheChainLetsGo)
{
    // Set before the reminder appears, so the label is read from the stored choice and not from a
    // default.
    reminderServices.audio->preference->setValue(app::AudioSelectionPreference::phone);
    chain->reminder->setValue(true);
    clock.advance(1300);
    ASSERT_TRUE(dashboardView->preferencesReminderVC());
    // preferencesReminderVC() is the host, and the dialog itself is its first child. The cast
    // gives null for any other type, which the next line catches.
    auto reminder = std::dynamic_pointer_cast<app::PreferenceReminderDialogViewController>(
        dashboardView->preferencesReminderVC()->children().front());
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->computerAudioPreferenceLabel->stringValue(), "Phone Audio");
    reminder->gotItButton->performClick();
    // The click records the hint, but the fake chain does not react to it. `reminder` stays true,
    // so the dialog stays until the test turns the property off.
    EXPECT_TRUE(hints->ftueShownProperty(app::FTUELocation::preferenceRemind)->value()) << "seen for good";
    EXPECT_TRUE(dashboardView->preferencesReminderVC()) << "the dashboard follows the chain, not the click";
    chain->reminder->setValue(false);
    EXPECT_FALSE(dashboardView->preferencesReminderVC());
}

// Over the reminder's "Preferences" link, on the dashboard the reminder shows on, the pointer is a hand.
TEST_F(DashboardViewControllerTest, TheRemindersLinkShowsTheHandOnTheDashboard)
{
    // Mouse events are sent through a window, so the dashboard's view needs one for this test.
    auto window = kit::Window::make({{0, 0}, {960, 540}});
    window->setContentView(dashboardView->view());
    window->makeKeyAndOrderFront();
    chain->reminder->setValue(true);
    clock.advance(1300);
    ASSERT_TRUE(dashboardView->preferencesReminderVC());
    auto reminder = std::dynamic_pointer_cast<app::PreferenceReminderDialogViewController>(
        dashboardView->preferencesReminderVC()->children().front());
    ASSERT_TRUE(reminder);
    // The link is searched for by position, so the text must be laid out. Time then passes for
    // whatever the showing started on the clock, and a second layout settles the result.
    window->layoutIfNeeded();
    clock.advance(1000);
    window->layoutIfNeeded();
    auto& prompt = *reminder->preferencePromptTextView;
    std::optional<kit::Point> overLink;
    const auto bounds = prompt.bounds();
    // Tries points on a grid three units apart until one lies on the link. The points three units
    // to its left and right must be on the link too, so the chosen one is not at its edge. The
    // margin of four keeps those neighbours inside: the first x is minX + 4, and its left
    // neighbour is minX + 1.
    for (double y = bounds.minY() + 2; y < bounds.maxY() && !overLink; y += 3)
        for (double x = bounds.minX() + 4; x < bounds.maxX() - 4 && !overLink; x += 3)
            if (prompt.linkAt(prompt.characterIndexForPoint({x, y})) &&
                prompt.linkAt(prompt.characterIndexForPoint({x - 3, y})) &&
                prompt.linkAt(prompt.characterIndexForPoint({x + 3, y})))
                overLink = kit::Point{x, y};
    ASSERT_TRUE(overLink);
    // Moves the pointer to a corner first, so that the second event is a move onto the link from
    // elsewhere.
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved, {5, 5}, 0, window));
    // The point found above is in the text view's own coordinates and must be converted, because
    // the event goes to the window.
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved,
                                             prompt.convertPointTo(*overLink, nullptr), 0, window));
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::pointingHand());
    // The fixture keeps the view after this test body ends, so it is taken out of the window here.
    window->setContentView(nullptr);
}

// The panes make way for a join: the sliding one (the drawer moves it) stays until the exit has
// played, the others go at once; all come back when the dashboard returns. Nothing is reported to the
// state machine from here: the drawer hears its own animations end.
TEST_F(DashboardViewControllerTest, ThePanesMakeWayForAJoinAndComeBackAfterIt)
{
    setState(DashboardUIState::transitioningToJoining);
    EXPECT_TRUE(dashboardView->title->isHidden());
    EXPECT_FALSE(dashboardView->form->isHidden()) << "the form slides out first";
    setState(DashboardUIState::joining);
    EXPECT_TRUE(dashboardView->form->isHidden());

    setState(DashboardUIState::transitioningToDashboard);
    EXPECT_FALSE(dashboardView->form->isHidden());
    EXPECT_FALSE(dashboardView->title->isHidden());
    // Reached without an exit animation before it, yet the form must still end up hidden.
    setState(DashboardUIState::showingUltimateJoinScreen);
    EXPECT_TRUE(dashboardView->form->isHidden());
    setState(DashboardUIState::dashboard);
    EXPECT_FALSE(dashboardView->form->isHidden());
    EXPECT_FALSE(dashboardView->title->isHidden());
    // Long enough for delayed work to show up; the recorded calls must still be empty after it.
    clock.advance(2000);
    EXPECT_TRUE(dashboard->calls.empty());
}

class PlainDialog final : public kit::ViewController {
public:
    // An empty view is enough, since only its place among the subviews is checked.
    void loadView() override { setView(std::make_shared<kit::View>()); }
};

TEST_F(DashboardViewControllerTest, DialogsAddedLaterLieBelowEarlierOnesAllAboveTheDrawer)
{
    for (const char* name : {"TestDialogFirst", "TestDialogSecond"})
        if (!kit::Storyboard::isRegistered(name))
            kit::Storyboard::registerStoryboard(
                name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                                   return std::make_shared<PlainDialog>();
                               }}}});
    auto first = dashboardView->addDialog("TestDialogFirst");
    auto second = dashboardView->addDialog("TestDialogSecond");
    const auto& subviews = dashboardView->view()->subviews();
    // Three views from loadView(), the two dialogs and one more that the test does not place. Each
    // dialog goes in directly above the drawer: the first takes index 1, then the second takes it
    // and pushes the first to 2 and the form to 3.
    ASSERT_EQ(subviews.size(), 6U);
    EXPECT_EQ(subviews[0], dashboardView->drawer);
    EXPECT_EQ(subviews[1], second->view());
    EXPECT_EQ(subviews[2], first->view());
    EXPECT_EQ(subviews[3], dashboardView->form);
    EXPECT_EQ(first->parent(), dashboardView.get());
}

} // namespace
