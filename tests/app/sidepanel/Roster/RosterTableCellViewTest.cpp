/*
 * Runs the people list's table rows in a window: the tests move the pointer, click, type and
 * advance the clock, then read widths, heights, images and hints off the rows. The usual order is
 * join, makeModel, showRows, after which row i shows entry i and row 0 is the own one. Joining
 * makes every entry anew, so a row keeps its old entry until showRows or setObjectValue hands it
 * the new one. Joining and sharing indicators appear only after a draw, which the tests call by
 * hand.
 */
#include "app/sidepanel/Roster/RosterTableCellView.h"
#include "app/sidepanel/Roster/RosterNameTextField.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/hints/FTUEButton.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/popovers/Popover.h"
#include "platform/kit/views/ImageView.h"
#include "tests/app/support/RosterFixture.h"
#include "tests/app/support/ScreenCheck.h"

namespace rostertest {

using app::RosterTableCellView;
using app::SelectedSubCategory;

// Flipped, so y grows downwards and the row at y 0 is the top one, as the stacking in showRows
// assumes.
class FlippedView final : public kit::View {
public:
    bool isFlipped() const override { return true; }
};

// Rows of the people tab stacked in a key window, each as high as its entry asks.
class RosterRowTest : public RosterFixture {
protected:
    // The application object is shared by all tests in the process, so it is reset before the
    // window is made and again after each test. The window and list are both 300 wide, the width
    // given to the rows.
    RosterRowTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(kit::Rect(0, 0, 300, 640), kit::WindowStyleMask::titled);
        list = std::make_shared<FlippedView>();
        list->setFrame({0, 0, 300, 640});
        window->setContentView(list);
        window->makeKeyAndOrderFront();
    }
    // The window closes before the application is reset, and the cursor, also process-wide state,
    // is restored so that a hover in one test doesn't carry into the next.
    ~RosterRowTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }

    // One row per shown entry, in order; re-laid out on every call.
    void showRows()
    {
        const auto& entries = model->arrangedEntries()->value();
        // Rows are added but not removed, and existing ones are given a new entry, which exercises
        // reuse. A row beyond the number of entries would keep its last entry and frame, so this
        // suits lists that don't shrink.
        while (rows.size() < entries.size()) {
            rows.push_back(RosterTableCellView::create(300));
            list->addSubview(rows.back());
        }
        kit::CGFloat y = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            rows[i]->setObjectValue(entries[i]);
            // Each row starts where the previous one ends, so an expanded row pushes down those
            // below it. Call showRows again after a selection changes a height; the frames don't
            // follow by themselves.
            rows[i]->setFrame({0, y, 300, entries[i]->height()});
            y += entries[i]->height();
        }
        // The list is laid out first, then each row, so positions and widths are settled before a
        // test aims the pointer or reads a size.
        list->layoutSubtreeIfNeeded();
        for (const auto& row : rows)
            row->layoutSubtreeIfNeeded();
    }

    // Aims at the centre of the view, shifted by the offset in the view's own coordinates, and
    // sends the event straight to the window. The view must have been laid out, or the point is
    // taken from stale bounds.
    void moveTo(const std::shared_ptr<kit::View>& view, kit::Point offset = {0, 0})
    {
        auto bounds = view->bounds();
        auto at = view->convertPointTo({bounds.midX() + offset.x, bounds.midY() + offset.y}, nullptr);
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved, at, 0, window));
    }

    void click(const std::shared_ptr<kit::View>& view)
    {
        auto bounds = view->bounds();
        auto at = view->convertPointTo({bounds.midX(), bounds.midY()}, nullptr);
        // The release is queued before the press is sent. A control that follows the mouse inside
        // its press handling then finds the release waiting instead of running out of events.
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
    }

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<FlippedView> list;
    std::vector<std::shared_ptr<RosterTableCellView>> rows;
};

TEST_F(RosterRowTest, HoverOutlineAndArrowFollowThePointerSelectionAndRenaming)
{
    join("Bea");
    makeModel();
    showRows();
    auto own = rows[0];
    auto other = rows[1];
    struct Case {
        const char* name;
        std::shared_ptr<RosterTableCellView> row;
        bool overName;
        std::string arrow;
        double outline;
    };
    // The cases follow one another with the same pointer, so each also leaves the place of the one
    // before. Only the own name gives the normal arrow: the pointer there offers renaming, while
    // another's name acts like the rest of the row and selects.
    const std::vector<Case> cases = {
        {"over another row", other, false, "roster_right_arrow_hover", 1},
        {"over another's name", other, true, "roster_right_arrow_hover", 1},
        {"over the own row", own, false, "roster_right_arrow_hover", 1},
        {"over the own name, renaming allowed", own, true, "roster_right_arrow_normal", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.overName ? c.row->editNameButton() : c.row->dropdownButton(), {40, 0});
        if (c.overName)
            moveTo(c.row->editNameButton());
        EXPECT_EQ(c.row->dropdownArrowImageName(), c.arrow);
        EXPECT_DOUBLE_EQ(c.row->hoverIndicator()->layer()->opacity(), c.outline);
    }
    // The pointer still rests on the own name from the last case. The icon opens to 16 and the
    // arrow's leading space becomes 4; leaving the row takes them back to 0 and -4.
    EXPECT_DOUBLE_EQ(own->editNameIconWidth(), 16) << "over the own name the edit icon opens";
    EXPECT_DOUBLE_EQ(own->dropdownArrowLeading(), 4);
    moveTo(other->dropdownButton());
    EXPECT_DOUBLE_EQ(own->editNameIconWidth(), 0);
    EXPECT_DOUBLE_EQ(own->dropdownArrowLeading(), -4);
    EXPECT_DOUBLE_EQ(own->hoverIndicator()->layer()->opacity(), 0);

    model->entryAt(1)->selectCell();
    // Moves the pointer off the selected row, so its outline can come only from the selection.
    moveTo(own->dropdownButton());
    EXPECT_EQ(other->dropdownArrowImageName(), "roster_right_arrow_selected");
    EXPECT_DOUBLE_EQ(other->hoverIndicator()->layer()->opacity(), 1) << "a selected row keeps its outline";
    // The pointer is still over the own row here, so renaming has to override the hover.
    model->entryAt(0)->setIsEditingName(true);
    EXPECT_DOUBLE_EQ(own->hoverIndicator()->layer()->opacity(), 0) << "no outline while renaming";
    EXPECT_TRUE(own->dropdownButton()->isHidden());
}

TEST_F(RosterRowTest, AfterAScrollUnderAStillPointerTheButtonNowUnderItHasTheHover)
{
    join("Bea");
    join("Cy");
    makeModel();
    showRows();
    moveTo(rows[1]->dropdownButton());
    ASSERT_TRUE(rows[1]->dropdownButton()->hover()->value());
    // The list moves up by one row under the pointer, then tells the rows it scrolled.
    for (auto& row : rows)
        row->setFrameOrigin({0, row->frame().origin.y - app::RosterPanelEntry::DefaultCellHeight});
    // No mouse event is sent after the rows have moved, so this call is what makes the buttons
    // compare themselves with the pointer again. Row 2 now lies where row 1 was and takes over the
    // hover.
    model->currentlyScrolling();
    EXPECT_FALSE(rows[1]->dropdownButton()->hover()->value());
    EXPECT_TRUE(rows[2]->dropdownButton()->hover()->value());
}

TEST_F(RosterRowTest, AClickSelectsAndTheExpandedRowOpensItsPanels)
{
    auto bea = join("Bea");
    makeModel();
    showRows();
    click(rows[1]->editNameButton()); // another's name selects, like the dropdown
    auto entry = model->entryAt(1);
    ASSERT_TRUE(entry->isSelected()->value());
    // Selecting made the entry taller, so the rows are stacked again before the expanded part is
    // checked.
    showRows();
    EXPECT_FALSE(rows[1]->callDetailsButton()->isHidden());
    rows[1]->callDetailsButtonClicked();
    EXPECT_DOUBLE_EQ(rows[1]->callDetailsPanelHeight(), 140);
    // Poor quality adds the 24 high network alert to the open details, so 140 becomes 164 without
    // another showRows.
    bea->setCallQuality(1);
    EXPECT_DOUBLE_EQ(rows[1]->callDetailsPanelHeight(), 164);
    EXPECT_DOUBLE_EQ(rows[1]->networkAlertHeight(), 24);
    rows[1]->dropParticipantButtonClicked();
    EXPECT_DOUBLE_EQ(rows[1]->callDetailsPanelHeight(), 0) << "the drop confirmation replaces the details";
    EXPECT_DOUBLE_EQ(rows[1]->dropPanelHeight(), 140);
    EXPECT_EQ(rows[1]->dropParticipantDropButton()->text->value(), "DROP");
    EXPECT_EQ(rows[1]->dropParticipantCancelButton()->text->value(), "CANCEL");
    rows[1]->dropParticipantCancelButtonClicked();
    EXPECT_DOUBLE_EQ(rows[1]->dropPanelHeight(), 0);
    EXPECT_TRUE(entry->isSelected()->value()) << "cancel keeps the row open";

    rows[1]->dropParticipantButtonClicked();
    bea->setLeader(true); // a moderator cannot be dropped: the confirmation goes at once
    EXPECT_DOUBLE_EQ(rows[1]->dropPanelHeight(), 0);
    EXPECT_EQ(entry->selectedSubCategory()->value(), std::nullopt);

    // Dropping is possible again once Bea is no longer a moderator. The first click opens the
    // confirmation, and the second, on its button, is what reaches the recorded list.
    bea->setLeader(false);
    rows[1]->dropParticipantButtonClicked();
    rows[1]->dropParticipantDropButtonClicked();
    EXPECT_EQ(dropped, (std::vector<std::string>{"Bea"}));
}

TEST_F(RosterRowTest, AReusedRowOrANewEntryShowsNothingOfThePreviousOne)
{
    auto bea = join("Bea");
    bea->setCurrentPresenter(true);
    makeModel();
    showRows();
    auto row = rows[1];
    // The sharing indicator opens only after a draw, so without this line its width would not be
    // the 24 checked below.
    row->draw(row->bounds());
    auto first = model->entryAt(1);
    first->selectCell();
    first->setSelectedSubCategory(SelectedSubCategory::callDetails);
    ASSERT_DOUBLE_EQ(row->callDetailsPanelHeight(), 140);
    ASSERT_DOUBLE_EQ(row->sharingIndicatorWidth(), 24);

    join("Cy"); // every entry is made anew
    // Bea sorts before Cy and keeps index 1, so this is the same person in a different entry
    // object, with the selection and open panel carried over.
    auto rebuilt = model->entryAt(1);
    ASSERT_NE(rebuilt, first);
    row->setObjectValue(rebuilt);
    EXPECT_DOUBLE_EQ(row->callDetailsPanelHeight(), 140) << "the new entry is Bea's, still selected";
    EXPECT_DOUBLE_EQ(row->sharingIndicatorWidth(), 0) << "its joining observation starts with the next draw";
    row->draw(row->bounds());
    EXPECT_DOUBLE_EQ(row->sharingIndicatorWidth(), 24);

    row->prepareForReuse();
    EXPECT_DOUBLE_EQ(row->callDetailsPanelHeight(), 0);
    EXPECT_DOUBLE_EQ(row->hoverIndicator()->layer()->opacity(), 0);
    // The test still holds the first entry, so it stays alive and can change. Only the row's
    // having let go of it in prepareForReuse keeps the drop panel at 0.
    bea->setCallQuality(1);
    first->setSelectedSubCategory(SelectedSubCategory::dropParticipant);
    EXPECT_DOUBLE_EQ(row->dropPanelHeight(), 0) << "the old entries no longer reach it";
}

TEST_F(RosterRowTest, RenamingFoldsLineBreaksAndEscapeKeepsTheOldName)
{
    makeModel();
    showRows();
    auto row = rows[0];
    row->editNameButtonClick();
    ASSERT_TRUE(model->isEditingName()->value());
    ASSERT_TRUE(row->nameTextField()->currentEditor());
    // The field opens with the name alone, without "(me)". The session holds "Ada Lovelace", so
    // after Escape the stored name and the shown one are checked separately.
    EXPECT_EQ(row->nameTextField()->stringValue(), "Ada");

    auto* editor = row->nameTextField()->currentEditor();
    // Selecting everything first makes each text replace the previous one. The editor pointer is
    // captured by reference, so the lambda also works with the editor fetched for the second
    // renaming.
    auto type = [&](const std::string& text) {
        editor->doCommand("selectAll:");
        editor->insertText(text);
    };
    struct Case {
        std::string typed;
        std::string shown;
    };
    // Each line break character becomes one space: "\r\n" and "\n\n" both give two, so breaks are
    // neither merged nor dropped.
    for (const auto& c :
         std::vector<Case>{{"Ada\nKing", "Ada King"}, {"Ada\r\nKing", "Ada  King"}, {"A\n\nB", "A  B"}}) {
        type(c.typed);
        EXPECT_EQ(editor->string(), c.shown) << c.typed;
    }
    type("Countess");
    editor->doCommand(kit::commands::cancelOperation);
    EXPECT_FALSE(model->isEditingName()->value());
    EXPECT_EQ(userSession->name->value(), "Ada Lovelace") << "Escape keeps the old name";
    EXPECT_EQ(row->nameTextField()->stringValue(), "Ada (me)");

    row->editNameButtonClick();
    // The first renaming has ended, so the editor is fetched again instead of using the old
    // pointer.
    editor = row->nameTextField()->currentEditor();
    ASSERT_TRUE(editor);
    type("  Ada King ");
    // Losing the focus stores the name, unlike Escape, and trims it: "  Ada King " becomes "Ada
    // King".
    window->makeFirstResponder(nullptr); // a click elsewhere
    EXPECT_EQ(userSession->name->value(), "Ada King");
    EXPECT_EQ(row->nameTextField()->stringValue(), "Ada King (me)");
}

TEST_F(RosterRowTest, TheJoinedSequenceRunsOnTheClock)
{
    roster->setEnteringMS(10'000);
    auto iris = join("Iris");
    auto long_ = join("Maximilian Alexander Fitzgerald-Worthington");
    makeModel();
    showRows();
    auto row = rows[1];
    auto entry = model->entryAt(1);
    ASSERT_EQ(entry->participant(), iris);
    // Starts the joining display for this row. It has to come before Iris finishes entering, or
    // there would be no spinner to turn into the checkmark.
    row->draw(row->bounds());
    EXPECT_EQ(row->joiningImageName(), "spinner_animation");
    EXPECT_EQ(row->joiningLabel()->stringValue(), "Joining...");
    EXPECT_FALSE(row->joiningLabelCollapsed());
    EXPECT_DOUBLE_EQ(row->joiningAnimationTrailing(), 4);
    rows[2]->draw(rows[2]->bounds());
    EXPECT_EQ(rows[2]->joiningImageName(), "spinner_animation");
    EXPECT_TRUE(rows[2]->joiningLabelCollapsed()) << "a truncated name leaves no room for the label";
    EXPECT_DOUBLE_EQ(rows[2]->joiningAnimationTrailing(), 0);
    (void)long_;

    // Animation groups end on the first frame after their time, so each check keeps a few frames away.
    iris->setIsEntering(false);
    // The steps add up from the moment Iris has entered: 290, 340, 3540, 4540 and 4690 ms.
    // "Joined" appears between the first two, and the sequence completes between the last two.
    clock.advance(290);
    EXPECT_EQ(row->joiningLabel()->stringValue(), "Joining...");
    clock.advance(50); // 0.34 s
    EXPECT_EQ(row->joiningLabel()->stringValue(), "Joined");
    EXPECT_EQ(row->joiningImageName(), "green_checkmark_small");
    clock.advance(3'200); // 3.54 s: held, then fading from 3.6 s
    EXPECT_FALSE(entry->joiningAnimationCompleted()->value());
    EXPECT_EQ(row->joiningImageName(), "green_checkmark_small");
    clock.advance(1'000); // 4.54 s
    EXPECT_FALSE(entry->joiningAnimationCompleted()->value()) << "still fading out";
    clock.advance(150); // 4.69 s
    EXPECT_TRUE(entry->joiningAnimationCompleted()->value());
    EXPECT_EQ(row->joiningImageName(), std::nullopt);
    EXPECT_DOUBLE_EQ(row->joiningAnimationWidth(), 0);

    // The entry has already completed its sequence, so a second entering must not bring the
    // spinner back, even 5 s later.
    iris->setIsEntering(true);
    clock.advance(5'000);
    EXPECT_EQ(row->joiningImageName(), std::nullopt) << "entering again shows nothing new";
}

TEST_F(RosterRowTest, SomeoneAlreadyThereGetsNoAnimation)
{
    join("Bea");
    makeModel();
    showRows();
    // The draw is needed for the check to mean anything, since a row that was never drawn would
    // show no spinner either.
    rows[1]->draw(rows[1]->bounds());
    EXPECT_EQ(rows[1]->joiningImageName(), std::nullopt);
    EXPECT_DOUBLE_EQ(rows[1]->joiningAnimationWidth(), 0);
    EXPECT_TRUE(model->entryAt(1)->joiningAnimationCompleted()->value());
}

TEST_F(RosterRowTest, ThePeopleTabLooksRight)
{
    auto erin = join("Erin Ellis");
    erin->setLeader(true);
    auto frank = join("Frank Foster", ParticipantEndpointType::previousGenerationApp);
    auto grace = join("Grace Green", ParticipantEndpointType::phone);
    join("Henry Hughes");
    frank->setAudioRecvLocalMute(true);
    grace->setVideoRecvLocalMute(true);
    grace->setCallQuality(1);
    grace->setTalkDetected(true);
    makeModel();
    // The order is Ada, Erin, Frank, Grace, Henry, so entry 3 is Grace, whose poor call quality
    // adds the network alert to the details.
    model->entryAt(3)->selectCell();
    model->entryAt(3)->setSelectedSubCategory(SelectedSubCategory::callDetails);
    showRows();
    for (const auto& row : rows)
        row->draw(row->bounds());
    apptest::checkScreen(window, "roster-call-details-poor-network");

    // Entry 2 is Frank. Erin, in row 1, is a moderator and could not show a drop confirmation.
    // Selecting Frank closes Grace's row, so the rows are stacked again.
    model->entryAt(2)->selectCell();
    model->entryAt(2)->setSelectedSubCategory(SelectedSubCategory::dropParticipant);
    showRows();
    apptest::checkScreen(window, "roster-drop-confirmation");
}

TEST_F(RosterRowTest, TheNameKeepsItsWidthWhenTalkingChangesItsFont)
{
    auto bea = join("Bea Bright");
    makeModel();
    showRows();
    auto row = rows[1];
    auto field = row->textField();
    ASSERT_TRUE(field);
    const auto width = field->frame().size.width;
    ASSERT_GT(width, 10);
    // The order matters: the talking font comes first, then the regular one. While talking the
    // width need only stay above 10, since the font differs; afterwards it must return to exactly
    // the starting value.
    for (bool talking : {true, false}) {
        bea->setTalkDetected(talking);
        clock.advance(3000);
        row->layoutSubtreeIfNeeded();
        EXPECT_GT(field->frame().size.width, 10) << "talking " << talking << ", " << field->font().fontName();
    }
    EXPECT_DOUBLE_EQ(field->frame().size.width, width) << "back in the regular font";
}

} // namespace rostertest

namespace rostertest {

TEST_F(RosterRowTest, OnlyTheHintRowOfAModeratorCarriesTheRosterMuteHintUntilItIsSeen)
{
    join("Bea");
    join("Cy");
    makeModel();
    ASSERT_TRUE(model->muteAllFTUEModel());
    EXPECT_EQ(model->muteAllFTUEModel()->location(), app::FTUELocation::muteAll);
    EXPECT_EQ(model->muteAllFTUEModel()->dialogTitle()->value(), "Moderating a large meeting?");
    showRows();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_TRUE(rows[0]->rosterMuteFTUEButton()->isHidden()) << "the own row";
    EXPECT_FALSE(rows[1]->rosterMuteFTUEButton()->isHidden()) << "the first row after it";
    EXPECT_TRUE(rows[2]->rosterMuteFTUEButton()->isHidden());
    const auto& button = rows[1]->rosterMuteFTUEButton();
    EXPECT_EQ(button->model()->location(), app::FTUELocation::rosterMute);
    EXPECT_EQ(button->popoverDisplayEdge, kit::RectEdge::minY);

    // Opening and closing the popover is what counts as seeing the hint. The seen flag is read 500
    // ms after the close and then hides the button.
    button->showPopover();
    ASSERT_TRUE(button->popover());
    button->closePopover();
    clock.advance(500);
    EXPECT_TRUE(hints->ftueShownProperty(app::FTUELocation::rosterMute)->value());
    EXPECT_TRUE(button->isHidden());
    join("Dee"); // every entry is made anew: the hint stays away
    showRows();
    for (const auto& row : rows)
        EXPECT_TRUE(row->rosterMuteFTUEButton()->isHidden());

    // Entry 2 is Cy, who is not the hint row. The button must lose its model as well as stay
    // hidden, or it would still refer to Bea's hint.
    rows[1]->setObjectValue(model->entryAt(2));
    EXPECT_EQ(rows[1]->rosterMuteFTUEButton()->model(), nullptr)
        << "a row given another entry drops the hint";
}

TEST_F(RosterRowTest, HintsSeenInAnEarlierMeetingShowOnNoRow)
{
    // Both flags are set before makeModel, so the model meets them as already seen. It still has a
    // mute-all hint model, only with its button not visible.
    hints->setFTUEShown(true, app::FTUELocation::rosterMute);
    hints->setFTUEShown(true, app::FTUELocation::muteAll);
    join("Bea");
    join("Cy");
    makeModel();
    ASSERT_TRUE(model->muteAllFTUEModel());
    EXPECT_FALSE(model->muteAllFTUEModel()->buttonVisible()->value());
    showRows();
    ASSERT_EQ(rows.size(), 3U);
    for (const auto& row : rows)
        EXPECT_TRUE(row->rosterMuteFTUEButton()->isHidden());
}

} // namespace rostertest
