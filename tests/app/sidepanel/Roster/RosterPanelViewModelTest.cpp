/*
 * Checks the model behind the people list: which rows it shows and in what order, what holds still
 * while the own name is edited, and the row events, confirmations and link copies it produces. A
 * test joins participants, calls makeModel, then changes a participant, the session or the clock
 * and reads the model back. Row numbers count the shown rows from 0, and the own row "Ada" is row
 * 0 of the full list. recordEvents has to follow makeModel, because it subscribes to the model
 * that exists at that moment.
 */
#include "tests/app/support/RosterFixture.h"

namespace rostertest {

using app::SelectedSubCategory;

class RosterPanelViewModelTest : public RosterFixture {
protected:
    // Records the model's row events as text: "scroll 2", "heights 1 2".
    void recordEvents()
    {
        model->events().scrollToWhollyVisibleRow.subscribe(
            _lifetime, [this](int row) { events.push_back("scroll " + std::to_string(row)); });
        // The rows are written in the order the model sends them, so {2, 1} becomes "heights 2 1"
        // and a comparison also checks which row was named first.
        model->events().rowHeightsChanged.subscribe(_lifetime, [this](const std::vector<int>& rows) {
            std::string text = "heights";
            for (int row : rows)
                text += " " + std::to_string(row);
            events.push_back(text);
        });
    }

    // Both kinds of event share one list in order of arrival, so a test can check that the scroll
    // comes before the height change. Tests clear it to start a new count.
    std::vector<std::string> events;

private:
    // Passed to both subscriptions, whose callbacks capture this. Declared after events, it is
    // destroyed before the list those callbacks write to.
    talvo::Lifetime _lifetime;
};

TEST_F(RosterPanelViewModelTest, TheOwnRowComesFirstThenNamesInCaseInsensitiveStableOrder)
{
    join("bob");
    auto unnamed = join("");
    // No name at all, as opposed to the empty one given to join. The row then reads "Unknown" and
    // is sorted under that word, between "carol" and "Zed".
    unnamed->serviceSetName(std::nullopt);
    join("Zed");
    auto firstCarol = join("Carol");
    join("alice");
    auto secondCarol = join("carol");
    join("Aaron");
    makeModel();
    EXPECT_EQ(displayedNames(), (std::vector<std::string>{"Ada (me)", "Aaron", "alice", "bob", "Carol",
                                                          "carol", "Unknown", "Zed"}));
    const auto& entries = model->arrangedEntries()->value();
    EXPECT_EQ(entries[4]->participant(), firstCarol) << "equal names keep the roster's order";
    EXPECT_EQ(entries[5]->participant(), secondCarol);

    std::vector<bool> hints;
    for (const auto& entry : entries)
        hints.push_back(entry->canShowMuteFTUE());
    EXPECT_EQ(hints, (std::vector<bool>{false, true, false, false, false, false, false, false}))
        << "the hint row is the first after the own one";
}

TEST_F(RosterPanelViewModelTest, AnEmptyRosterOrOnlyTheOwnRowHasNoHintAndANonModeratorNeverOne)
{
    makeModel();
    ASSERT_EQ(model->arrangedEntries()->value().size(), 1u);
    EXPECT_FALSE(model->arrangedEntries()->value()[0]->canShowMuteFTUE());

    // Going from moderator to not, then making a second model, shows that row 1, which would
    // otherwise carry the hint, gets none.
    session->moderator->setValue(false);
    join("Bea");
    makeModel();
    EXPECT_FALSE(model->showMuteAllControls());
    EXPECT_FALSE(model->arrangedEntries()->value()[1]->canShowMuteFTUE());
    session->moderator->setValue(true);
    EXPECT_FALSE(model->showMuteAllControls()) << "read when the model is made";
}

TEST_F(RosterPanelViewModelTest, ADroppingParticipantLeavesAtOnceAndRenamingFreezesTheList)
{
    auto bea = join("Bea");
    join("Cy");
    makeModel();
    bea->dropping()->setValue(true); // tentative, the service has not answered
    EXPECT_EQ(displayedNames(), (std::vector<std::string>{"Ada (me)", "Cy"}));

    auto own = model->arrangedEntries()->value()[0];
    own->setIsEditingName(true);
    join("Dee");
    // This is Cy, as the last check shows. Neither the join nor the departure reaches the shown
    // rows until editing ends; then both are applied together, giving Dee without Cy.
    roster->participantLeft("guid-2");
    EXPECT_EQ(displayedNames(), (std::vector<std::string>{"Ada", "Cy"}))
        << "frozen, and the own name without (me)";
    own->setIsEditingName(false);
    EXPECT_EQ(displayedNames(), (std::vector<std::string>{"Ada (me)", "Dee"}));
}

TEST_F(RosterPanelViewModelTest, WhosTalkingShowsTheSpeakersAndRowIndexesAreTheShownRows)
{
    auto bea = join("Bea");
    auto cy = join("Cy");
    join("Dee");
    makeModel();
    recordEvents();
    model->showSpeakingEntriesOnly();
    EXPECT_TRUE(model->whosTalkingButtonSelected()->value());
    EXPECT_FALSE(model->everyoneButtonSelected()->value());
    EXPECT_TRUE(displayedNames().empty());

    // Cy starts talking before Bea, yet Bea is listed first: speakers are ordered by name, not by
    // when they began.
    cy->setTalkDetected(true);
    bea->setTalkDetected(true);
    EXPECT_EQ(displayedNames(), (std::vector<std::string>{"Bea", "Cy"}));
    // Cy is row 1 among the two speakers but row 2 in the full list, so an index taken from the
    // full list would give "scroll 2" here.
    model->entryAt(1)->selectCell();
    EXPECT_EQ(events, (std::vector<std::string>{"scroll 1", "heights 1"})) << "Cy is the second shown row";
    bea->setTalkDetected(false);
    EXPECT_EQ(displayedNames(), (std::vector<std::string>{"Cy"}));
    // The selection stays with Cy while the row number follows the shown list: 1 beside Bea, 0
    // once Bea is silent, and 2 in the full list of Ada, Bea, Cy, Dee.
    EXPECT_EQ(model->previousSelectedRow(), 0);

    model->showAllEntries();
    EXPECT_TRUE(model->everyoneButtonSelected()->value());
    EXPECT_EQ(displayedNames().size(), 4u);
    EXPECT_EQ(model->previousSelectedRow(), 2);
}

TEST_F(RosterPanelViewModelTest, SelectionAndSubPanelsSendTheirRowEvents)
{
    auto bea = join("Bea");
    auto cy = join("Cy");
    makeModel();
    recordEvents();
    entryFor(bea)->setSelectedSubCategory(SelectedSubCategory::callDetails);
    EXPECT_FALSE(model->rosterSelection()->value()) << "no sub-panel without a selected row";
    model->selectCellFor(cy); // before any selection: nothing measured yet
    entryFor(bea)->selectCell();
    entryFor(bea)->selectCell();
    entryFor(bea)->selectCell();
    // Bea is row 1 and Cy row 2. The first pair opens Cy. Selecting Bea scrolls to 1 and changes
    // two heights, Cy's closing and Bea's opening. The second click on Bea closes the row, which
    // changes its height without scrolling, and the third opens it again.
    EXPECT_EQ(events, (std::vector<std::string>{"scroll 2", "heights 2", "scroll 1", "heights 2 1",
                                                "heights 1", "scroll 1", "heights 1"}));

    events.clear();
    auto entry = entryFor(bea);
    entry->setSelectedSubCategory(SelectedSubCategory::callDetails);
    EXPECT_EQ(entry->selectedSubCategory()->value(), SelectedSubCategory::callDetails);
    entry->setSelectedSubCategory(SelectedSubCategory::dropParticipant);
    EXPECT_EQ(entry->selectedSubCategory()->value(), SelectedSubCategory::dropParticipant);
    entry->setSelectedSubCategory(SelectedSubCategory::dropParticipant);
    EXPECT_EQ(entry->selectedSubCategory()->value(), std::nullopt) << "the open panel again closes it";
    EXPECT_TRUE(entry->isSelected()->value());
    EXPECT_FALSE(entryFor(cy)->selectedSubCategory()->value());

    // The row was still selected after its panel closed, so this click deselects it. Clearing the
    // log afterwards leaves just one opening and one closing to compare.
    entry->selectCell(); // closes the row
    events.clear();
    entry->selectCell();
    entry->selectCell();
    EXPECT_EQ(events, (std::vector<std::string>{"scroll 1", "heights 1", "heights 1"}));
}

TEST_F(RosterPanelViewModelTest, MuteAllAndUnmuteAllConfirmOnTheClock)
{
    auto bea = join("Bea");
    makeModel();
    model->muteAll();
    EXPECT_TRUE(bea->audioRecvRemoteMute()->value());
    EXPECT_TRUE(model->confirmingMuteAll()->value());
    clock.advance(1000);
    // Clicked at 1000 ms, so this confirmation runs to 3000 ms. The checks at 2999 and 3000 also
    // show that nothing pending from the first click, made at 0, cuts it short.
    model->unmuteAll();
    EXPECT_FALSE(bea->audioRecvRemoteMute()->value());
    EXPECT_FALSE(model->confirmingMuteAll()->value()) << "ends at once";
    EXPECT_TRUE(model->confirmingUnmuteAll()->value());
    clock.advance(1999);
    EXPECT_TRUE(model->confirmingUnmuteAll()->value()) << "the full time from the second click";
    clock.advance(1);
    EXPECT_FALSE(model->confirmingUnmuteAll()->value());
    EXPECT_FALSE(model->confirmingMuteAll()->value());

    model->muteAll();
    // Destroys the model while its confirmation is still pending, so the clock then runs past the
    // end of a timer whose model is gone.
    model.reset();
    clock.advance(3000); // the timer finds no model and does nothing
}

TEST_F(RosterPanelViewModelTest, RenamingTrimsSpacesAndTabsAndIgnoresEmptyOrUnchangedNames)
{
    makeModel();
    struct Case {
        std::string typed;
        std::string stored;
        std::string shown;
    };
    // The cases run in order on one session, so the second and third rely on the "Ada King" stored
    // by the first. Blank input keeps that name, and the last case shows that a line break inside
    // the name survives while the outer tab and space go.
    const std::vector<Case> cases = {
        {"  Ada King\t", "Ada King", "Ada King (me)"},
        {" \t ", "Ada King", "Ada King (me)"},
        {"Ada King", "Ada King", "Ada King (me)"},
        {"\tAda\nKing ", "Ada\nKing", "Ada\nKing (me)"},
    };
    userSession->name->setValue("Ada");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The entry is fetched again for each use, so the checks don't depend on one entry
        // outliving a rename.
        model->arrangedEntries()->value()[0]->updateName(c.typed);
        EXPECT_EQ(userSession->name->value(), c.stored);
        EXPECT_EQ(model->arrangedEntries()->value()[0]->name()->value(), c.shown);
    }
}

TEST_F(RosterPanelViewModelTest, CopyingTheLinkShowsCopiedForTwoSecondsOnlyWhenWritten)
{
    makeModel();
    model->copyLink();
    EXPECT_EQ(pasteboard->strings, (std::vector<std::string>{"https://corvana.example/j/320320320"}));
    EXPECT_TRUE(model->meetingURLCopied()->value());
    clock.advance(1000);
    // A second copy at 1000 ms does not extend the message: it still ends at 2000 ms. The mute
    // confirmations differ, as a new click there gets its own full time.
    model->copyLink();
    clock.advance(1000);
    EXPECT_FALSE(model->meetingURLCopied()->value()) << "2 s after the first copy";

    pasteboard->refuses = true;
    model->copyLink();
    EXPECT_FALSE(model->meetingURLCopied()->value());

    // Without the scheduled meeting the model has to fall back to joinLink. A new model is made so
    // that the address is worked out from the changed session.
    session->scheduled.reset();
    session->joinLink = "https://corvana.example/join/320320320";
    EXPECT_EQ(makeModel()->meetingURL(), "https://corvana.example/join/320320320")
        << "without a scheduled meeting, the meeting's join link";
}

TEST_F(RosterPanelViewModelTest, ManyRosterChangesKeepOneEntryPerParticipantAlive)
{
    for (int i = 0; i < 20; ++i)
        join("P" + std::to_string(i));
    makeModel();
    // Held weakly so that the test itself doesn't keep the entry alive; a shared pointer here
    // would make the expiry check fail.
    std::weak_ptr<app::RosterPanelEntry> old = model->arrangedEntries()->value()[1];
    join("Late");
    EXPECT_TRUE(old.expired()) << "a roster change releases the previous entries";
    // Twenty joined, plus "Late" and the own row, make 22. Had the 21 entries from before the last
    // join stayed subscribed, the count would be 43.
    EXPECT_EQ(model->events().scrolled.subscriberCount(), 22u) << "one scrolling subscription per live entry";
}

} // namespace rostertest
