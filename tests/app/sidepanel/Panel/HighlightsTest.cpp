/*
 * Tests the highlights list below its views, from a single entry's rules up to the view model
 * working with the real core managers, and then the apps tab's switching between screens and the
 * breakout session debug panel. Changes made through an entry or the model are checked in the core
 * as well, and changes made in the core must show up in the model. Most tests join a meeting
 * first, as a participant or a moderator, because that role decides what is allowed. Timed
 * behaviour is driven by the fixture's clock.
 */
#include "tests/app/sidepanel/Panel/SidePanelFixture.h"

#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/sidepanel/AppPanel/AppPanelModels.h"
#include "app/sidepanel/AppPanel/AppPanelViewControllers.h"
#include "app/sidepanel/AppPanel/HighlightsViewModel.h"
#include "app/sidepanel/Apps/AppPanelViewModel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"

#include <gtest/gtest.h>

namespace {

using clientcore::Highlight;

TEST(HighlightEntryTest, RowsShowTheAuthorAndOnlyWhatTheUserMayDo)
{
    foundation::TestClock clock;
    // One row of the table: the user's own id, a highlight and the moderator flag go in; the shown
    // name and the visibility of the edit and delete buttons come out.
    struct Case {
        const char* what;
        std::optional<std::string> self;
        Highlight highlight;
        bool moderator;
        std::string name;
        bool edit, remove;
    };
    // A fixed moment: 50 years of 365 days make 18250 days, or 438000 hours. Only the presence of
    // a timestamp text is checked below, not its format.
    const auto at = foundation::WallTime(std::chrono::hours(24 * 365 * 50));
    // A highlight is the user's own only when both ids are present and equal. Own gives edit, own
    // or moderator gives delete, and "(me)" is added to the name, with "Unknown" standing in for
    // an absent one. For example, h3 by g-erin seen by moderator g-tess can be deleted but not
    // edited.
    const std::vector<Case> cases{
        {"own", "g-tess", {"h1", "Tess", at, "Note", "g-tess"}, false, "Tess (me)", true, true},
        {"another's", "g-tess", {"h2", "Erin", at, "Note", "g-erin"}, false, "Erin", false, false},
        {"another's as moderator", "g-tess", {"h3", "Erin", at, "Note", "g-erin"}, true, "Erin", false, true},
        {"own without a name",
         "g-tess",
         {"h4", std::nullopt, at, "Note", "g-tess"},
         false,
         "Unknown (me)",
         true,
         true},
        {"another's without a name",
         "g-tess",
         {"h5", std::nullopt, at, "", "g-erin"},
         false,
         "Unknown",
         false,
         false},
        // Two absent identifiers do not make a highlight the user's own.
        {"both identifiers absent",
         std::nullopt,
         {"h6", "Erin", at, "Note", std::nullopt},
         false,
         "Erin",
         false,
         false},
        {"own identifier absent",
         std::nullopt,
         {"h7", "Erin", at, "Note", "g-erin"},
         false,
         "Erin",
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto self = std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(c.self);
        // The null argument stands where the entry's list would be, so visibility and texts must
        // be worked out without one.
        app::HighlightEntry entry(c.highlight, nullptr, self, c.moderator);
        EXPECT_EQ(entry.name()->value(), c.name);
        EXPECT_EQ(entry.editButtonVisible()->value(), c.edit);
        EXPECT_EQ(entry.deleteButtonVisible()->value(), c.remove);
        EXPECT_FALSE(entry.timestamp()->value().empty());
        EXPECT_TRUE(entry.staticNoteViewVisible()->value());
        EXPECT_FALSE(entry.editNoteViewVisible()->value());
    }
    auto self = std::make_shared<talvo::StoredProperty<std::optional<std::string>>>("g-tess");
    // Neither a time nor a note is present, and both must come out as empty text.
    app::HighlightEntry bare({"h8", "Tess", std::nullopt, std::nullopt, "g-tess"}, nullptr, self, false);
    EXPECT_EQ(bare.timestamp()->value(), "");
    EXPECT_EQ(bare.note()->value(), "");
    // A row whose list is gone still closes its editor on save.
    bare.editNote();
    EXPECT_TRUE(bare.editNoteViewVisible()->value());
    EXPECT_FALSE(bare.staticNoteViewVisible()->value());
    bare.saveNote("kept");
    EXPECT_FALSE(bare.editNoteViewVisible()->value());
}

// Adds short names for the two core managers. Each call resolves the service again from the
// fixture.
class HighlightsTest : public sidepaneltest::SidePanelFixture {
protected:
    std::shared_ptr<clientcore::HighlightManagerProtocol> highlights()
    {
        return resolve<clientcore::HighlightManagerProtocol>();
    }
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> smartMeeting()
    {
        return resolve<clientcore::SmartMeetingManagerProtocol>();
    }
};

TEST_F(HighlightsTest, NotesAreSavedVerbatimAndEditorsCloseOnAListChange)
{
    ASSERT_TRUE(join());
    auto model = app::HighlightsViewModel::create(container);
    EXPECT_FALSE(model->addHighlightButtonEnabled()->value());
    smartMeeting()->start();
    EXPECT_TRUE(model->addHighlightButtonEnabled()->value());
    model->addHighlight();
    ASSERT_EQ(model->highlights()->value().size(), 1u);
    auto own = model->highlights()->value().front();
    EXPECT_TRUE(own->editButtonVisible()->value());
    // The three notes cover what a save could alter: outer spaces, an empty text and a line break.
    // The empty one must be stored as a present but empty note, not as an absent one, because it
    // is compared with an optional holding "".
    for (const std::string note : {"  spaced out  ", "", "line\nbreak"}) {
        // The entry is fetched again on each pass, so the test edits the one the list holds now
        // and not one from before the last save.
        own = model->highlights()->value().front();
        own->editNote();
        own->saveNote(note);
        EXPECT_EQ(highlights()->allHighlights()->value().front().note, std::optional(note));
        EXPECT_EQ(model->highlights()->value().front()->note()->value(), note);
    }
    // One editor is left open while a second highlight arrives. That change to the list must leave
    // no entry in editing mode, so unsaved typing does not survive it.
    own = model->highlights()->value().front();
    own->editNote();
    model->addHighlight();
    for (const auto& entry : model->highlights()->value())
        EXPECT_FALSE(entry->editNoteViewVisible()->value());
}

TEST_F(HighlightsTest, AScriptedParticipantMarksHighlightsOnlyDuringTheSmartMeeting)
{
    ASSERT_TRUE(join("400500600"));
    auto model = app::HighlightsViewModel::create(container);
    // The script's times run from joining, not from the start of the smart meeting. These 10
    // seconds plus the 51 below make 61, just past the mark at 60.
    clock.advance(10000);
    smartMeeting()->start();
    clock.advance(51000); // Mia marks one at 60 s
    ASSERT_EQ(model->highlights()->value().size(), 1u);
    const auto& erins = model->highlights()->value().front();
    EXPECT_EQ(erins->name()->value(), "Mia Moreno");
    EXPECT_EQ(erins->note()->value(), "Action items agreed");
    EXPECT_FALSE(erins->editButtonVisible()->value());
    EXPECT_FALSE(erins->deleteButtonVisible()->value());
    // Another participant's highlight counts as unread for the apps tab.
    EXPECT_EQ(resolve<app::SidePanelUIManagerProtocol>()->unreadCountForApps()->value(), 1);
    // The core refuses a note or a deletion on it from a participant.
    highlights()->setNote(erins->highlight().id, "mine now");
    highlights()->deleteHighlight(erins->highlight().id);
    ASSERT_EQ(highlights()->allHighlights()->value().size(), 1u);
    EXPECT_EQ(highlights()->allHighlights()->value().front().note,
              std::optional<std::string>("Action items agreed"));
    smartMeeting()->stop();
    // The clock goes from 61 to 121 seconds and so passes the second mark. The first highlight
    // stays in the list although the meeting has stopped.
    clock.advance(60000); // the second one, at 120 s, finds no smart meeting
    EXPECT_EQ(model->highlights()->value().size(), 1u);
}

TEST_F(HighlightsTest, AModeratorDeletesAnothersHighlightAfterConfirming)
{
    ASSERT_TRUE(joinAsModerator());
    auto model = app::HighlightsViewModel::create(container);
    smartMeeting()->start();
    // added() is called on the concrete class to bring in another participant's highlight.
    auto core = std::dynamic_pointer_cast<clientcore::HighlightManager>(highlights());
    ASSERT_TRUE(core);
    core->added({"h-erin", "Erin Ellis", std::nullopt, "Agreed", "g-erin"}, false);
    ASSERT_EQ(model->highlights()->value().size(), 1u);
    auto erins = model->highlights()->value().front();
    EXPECT_TRUE(erins->deleteButtonVisible()->value());
    auto confirmations = resolve<app::HighlightUIManagerProtocol>();
    // The entry only hands its request to the confirmation manager. The dialog property turns true
    // and the core's list keeps its one highlight.
    erins->deleteHighlight();
    EXPECT_TRUE(confirmations->showDeleteHighlightDialog()->value());
    EXPECT_EQ(highlights()->allHighlights()->value().size(), 1u);
    // Cancelling deletes nothing, and the next request asks again.
    confirmations->cancelDeletion();
    EXPECT_FALSE(confirmations->showDeleteHighlightDialog()->value());
    erins->deleteHighlight();
    EXPECT_TRUE(confirmations->showDeleteHighlightDialog()->value());
    // The deletion happens in the core, and the model's list must follow without being asked to
    // refresh.
    confirmations->confirmDeletion();
    EXPECT_FALSE(confirmations->showDeleteHighlightDialog()->value());
    EXPECT_TRUE(model->highlights()->value().empty());
}

// Walks the manager through start, ask, cancel, ask again and confirm, and then does a plain start
// and stop through the view model for comparison.
TEST_F(HighlightsTest, StoppingFromTheTopBarAsksFirst)
{
    ASSERT_TRUE(join());
    auto manager = resolve<app::SmartMeetingUIManagerProtocol>();
    manager->startOrStopSmartMeeting();
    EXPECT_TRUE(smartMeeting()->isSmartMeetingActive()->value());
    EXPECT_FALSE(manager->showStopSmartMeetingDialog()->value());
    manager->startOrStopSmartMeeting();
    EXPECT_TRUE(manager->showStopSmartMeetingDialog()->value());
    EXPECT_TRUE(smartMeeting()->isSmartMeetingActive()->value());
    manager->cancelStopSmartMeeting();
    EXPECT_TRUE(smartMeeting()->isSmartMeetingActive()->value());
    manager->startOrStopSmartMeeting();
    manager->confirmStopSmartMeeting();
    EXPECT_FALSE(manager->showStopSmartMeetingDialog()->value());
    EXPECT_FALSE(smartMeeting()->isSmartMeetingActive()->value());
    // The highlights list stops without asking.
    auto model = app::HighlightsViewModel::create(container);
    model->startOrStopSmartMeeting();
    EXPECT_TRUE(smartMeeting()->isSmartMeetingActive()->value());
    model->startOrStopSmartMeeting();
    EXPECT_FALSE(smartMeeting()->isSmartMeetingActive()->value());
    // Read after the model's stop, to show that this path never left a question open.
    EXPECT_FALSE(manager->showStopSmartMeetingDialog()->value());
}

// The two screens are compared by pointer, so the test fails if switching back builds a new
// controller in place of the one shown before.
TEST_F(HighlightsTest, TheAppsTabSwitchesScreensAndKeepsThem)
{
    ASSERT_TRUE(join());
    auto apps = resolve<app::AppPanelUIManagerProtocol>();
    auto container_ = std::make_shared<app::AppPanelContainerViewController>();
    container_->setContainer(container);
    auto window = kit::Window::make({{0, 0}, {320, 600}}, kit::WindowStyleMask::titled);
    window->setContentView(container_->view());
    window->makeKeyAndOrderFront();
    const auto& switching = container_->switchingViewController();
    EXPECT_EQ(switching->currentViewControllerId(), std::optional<std::string>("AppPanelViewController"));
    // Kept for the comparison after going back.
    const auto grid = switching->currentViewController();
    auto list = std::dynamic_pointer_cast<app::AppPanelViewController>(grid);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->items().empty());
    // The smart meeting's tile comes last; its button opens the highlights.
    list->items().back()->button()->performClick();
    EXPECT_EQ(apps->subview()->value(), app::AppPanelSubview::smartMeeting);
    // Gives the switch a second of clock time before the current controller is read.
    clock.advance(1000);
    auto highlightsScreen =
        std::dynamic_pointer_cast<app::HighlightsViewController>(switching->currentViewController());
    ASSERT_TRUE(highlightsScreen);
    highlightsScreen->backButton()->performClick();
    clock.advance(1000);
    EXPECT_EQ(switching->currentViewController(), grid);
    // This time the screen is changed through the shared manager and not by a button, and the
    // container must follow in the same way.
    apps->setSubview(app::AppPanelSubview::smartMeeting);
    clock.advance(1000);
    EXPECT_EQ(switching->currentViewController(), highlightsScreen);
}

// Presses the debug panel's five buttons in order and checks what its labels show after each.
void pressEveryStep(app::BreakoutSessionDebugViewController& panel, bool moderator)
{
    // The panel has to be untouched when this is called, since the checks begin from the state
    // before any step.
    EXPECT_EQ(panel.stateLabel()->stringValue(), "Not started");
    EXPECT_EQ(panel.currentRoomList()->stringValue(), "");
    const auto& steps = panel.stepButtons();
    ASSERT_EQ(steps.size(), 5u);
    struct Step {
        const char* state;
        const char* rooms;
    };
    // The third button changes neither label, so its row repeats the one above it. Ending the
    // session clears the room list as well.
    const Step expected[] = {{"Have token", ""},
                             {"Session initialized", "Room 1\n\nRoom 2"},
                             {"Session initialized", "Room 1\n\nRoom 2"},
                             {"Session started", "Room 1\n\nRoom 2"},
                             {"Session ended", ""}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]->performClick();
        // For a participant all five presses must leave the labels as they were at the start, so
        // the table is only used for a moderator.
        EXPECT_EQ(panel.stateLabel()->stringValue(), moderator ? expected[i].state : "Not started") << i;
        EXPECT_EQ(panel.currentRoomList()->stringValue(), moderator ? expected[i].rooms : "") << i;
        // The debug text may not mention a token after any step, whatever the role.
        EXPECT_EQ(panel.debugLabel()->stringValue().find("token"), std::string::npos);
    }
}

TEST_F(HighlightsTest, EachDebugButtonRunsItsStepForAModerator)
{
    ASSERT_TRUE(joinAsModerator());
    auto panel = std::make_shared<app::BreakoutSessionDebugViewController>();
    panel->setContainer(container);
    // Called for its effect: it has the view built before the helper reads labels and presses
    // buttons. No window is needed for that.
    panel->view();
    pressEveryStep(*panel, true);
}

TEST_F(HighlightsTest, TheCoreRefusesEveryDebugStepFromAParticipant)
{
    ASSERT_TRUE(join());
    auto panel = std::make_shared<app::BreakoutSessionDebugViewController>();
    panel->setContainer(container);
    panel->view();
    // The buttons can be pressed by a participant too, so it is the unchanged labels that show the
    // refusal.
    pressEveryStep(*panel, false);
}

} // namespace
