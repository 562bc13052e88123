/*
 * Drives the personal meeting card through its controls and handlers, and checks the model, the
 * controls and the recorded calls against one another. A test sets the room or a flag, builds the
 * card, acts on it and reads the result: joins and analytics records for starting, pasteboard text
 * and analytics events for copying. Time is the fixture's clock, so the copied look ends when a
 * test advances it. Some tests set the fakes before makeCard and others after it, which covers
 * both first values and later changes.
 */
#include "app/dashboard/CopyPersonalMeetingButton.h"
#include "app/join/MeetingStartSources.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/basecore/TextHelpers.h"
#include "platform/kit/controls/TextField.h"
#include "tests/app/dashboard/PersonalMeetingCardFixture.h"
#include "tests/app/support/ScreenCheck.h"

using namespace app;
using clientcore::MeetingState;

namespace {

using PersonalMeetingCardTest = dashtest::PersonalMeetingCardFixture;

// Counts exact matches, so other events recorded along the way don't disturb a check.
int countOf(const std::vector<std::string>& events, const std::string& name)
{
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

} // namespace

TEST_F(PersonalMeetingCardTest, StartIsEnabledOnlyWithAKnownRoomAndNoMeeting)
{
    auto card = makeCard();
    struct Case {
        std::optional<std::string> roomID;
        MeetingState state;
        bool enabled;
    };
    // An absent ID and an empty one are different cases: in the idle state nullopt keeps the
    // button off, while an empty string turns it on. With the ID 111222333 the state decides, and
    // idle is the one state here that enables it.
    const Case cases[] = {
        {std::nullopt, MeetingState::idle, false},     {std::string(), MeetingState::idle, true},
        {"111222333", MeetingState::idle, true},       {"111222333", MeetingState::preparingJoin, false},
        {"111222333", MeetingState::inMeeting, false}, {"111222333", MeetingState::leaving, false},
    };
    // One card lives through the whole table, so the rows also check that changes reach a card
    // already showing. After the ID is set and before the state is, the card sees a mix of two
    // rows, so the checks wait for both.
    for (const auto& c : cases) {
        room->id->setValue(c.roomID);
        core->state->setValue(c.state);
        SCOPED_TRACE(c.roomID.value_or("(none)") + " in state " + std::to_string(int(c.state)));
        EXPECT_EQ(card->model()->startButtonEnabled()->value(), c.enabled);
        // Both halves of the combo button have to agree with the model, or a mode could be picked
        // from the menu while the main half is off.
        EXPECT_EQ(card->joinButton->mainButton->enabledProperty->value(), c.enabled);
        EXPECT_EQ(card->joinButton->popoverButton->enabledProperty->value(), c.enabled);
    }
}

TEST_F(PersonalMeetingCardTest, TheCardShowsTheFormattedIDAndStartsWithTheRawOne)
{
    room->id->setValue("111222333");
    auto card = makeCard();
    EXPECT_EQ(card->headerLabel->stringValue(), "MY PERSONAL MEETING INFO");
    EXPECT_EQ(card->copyButton->meetingID->value(), basecore::meetingIDFormat("111222333"));
    EXPECT_NE(card->copyButton->meetingID->value(), "111222333") << "the pill shows the display form";

    card->joinButton->mainButton->performClick();
    // Calls the menu's handler directly. The main button joins with useAudioPreference and this
    // call passes on the chosen mode, which gives two joins in that order.
    card->selected(SecondaryJoinModes::screenShareOnly);
    ASSERT_EQ(roomJoins->joins.size(), 2u);
    EXPECT_EQ(roomJoins->joins[0].first, ZelkJoinMode::useAudioPreference);
    EXPECT_EQ(roomJoins->joins[1].first, ZelkJoinMode::screenShareOnly);
    EXPECT_EQ(roomJoins->joins[1].second, MeetingStartSources::personalMeeting());
    EXPECT_EQ(joinManager->skips, 1) << "only the explicitly chosen mode skips the join delay";
    // One record for each of the two joins, with the raw ID and not the display form.
    const std::vector<std::pair<std::string, std::string>> timeZero = {{"111222333", "personal_meeting"},
                                                                       {"111222333", "personal_meeting"}};
    EXPECT_EQ(analyticsUtil->records, timeZero);
}

TEST_F(PersonalMeetingCardTest, TheMergeFlagDeliveredBeforeTheCardLoadsTakesEffectAtOnce)
{
    // The flag fires before there is a card to hear it, so the card has to pick up the last value
    // as it loads instead of waiting for the next change.
    features->merge.trigger(true);
    auto card = makeCard();
    EXPECT_TRUE(card->joinButton->isMerged());
    EXPECT_EQ(card->secondaryJoinModeMenu()->joinModeOptions->value().size(), 4u);
    EXPECT_EQ(card->secondaryJoinModeMenu()->joinModeOptions->value().front(), SecondaryJoinModes::computer);
    // Turning the flag off on the living card has to undo the merge in both the button and the
    // menu; a one-way switch would pass the checks above and fail here.
    features->merge.trigger(false);
    EXPECT_FALSE(card->joinButton->isMerged());
    EXPECT_EQ(card->secondaryJoinModeMenu()->joinModeOptions->value(), usualSecondaryJoinModes());
    EXPECT_EQ(card->joinButton->mainButton->text->value(), "START");
}

TEST_F(PersonalMeetingCardTest, EachCopySchedulesItsOwnEndOfTheCopiedLook)
{
    room->load("111222333", "https://corvana.example/alice");
    auto card = makeCard();
    card->copyClicked();
    EXPECT_EQ(pasteboardText(), "https://corvana.example/alice");
    EXPECT_TRUE(card->copyButton->copied->value());
    // The first copy happens at 0 and the second at 1000, so the look is checked at 2001. By then
    // the first copy's reset has run, though just 1001 has passed since the second copy, which
    // does not extend the look.
    clock.advance(1000);
    card->copyClicked();
    clock.advance(1001);
    EXPECT_FALSE(card->model()->linkCopied()->value()) << "the first copy's reset ends the look";
    EXPECT_EQ(countOf(analytics->events, "personalMeetingInfoCopied"), 2);
}

TEST_F(PersonalMeetingCardTest, CopyingWithNoLinkLeavesTheClipboardAsItWas)
{
    // No room is loaded in this test, which leaves the card without a link. A copy that cleared
    // the pasteboard before looking for a link would already have lost the text set here.
    privatePasteboard->clearContents();
    privatePasteboard->setString("what the user copied before");
    auto card = makeCard();
    card->copyClicked();
    EXPECT_EQ(pasteboardText(), "what the user copied before");
    EXPECT_FALSE(card->model()->linkCopied()->value());
    EXPECT_EQ(countOf(analytics->events, "personalMeetingInfoCopied"), 1) << "the click is still recorded";
}

TEST_F(PersonalMeetingCardTest, ARefusedWriteShowsNoCopiedLook)
{
    // Put in before makeCard, because the container hands out whatever the member holds when
    // asked. The local pointer keeps the concrete type, which is needed to read clears.
    auto refusing = std::make_shared<dashtest::RefusingPasteboard>();
    pasteboard = refusing;
    room->load("111222333", "https://corvana.example/alice");
    auto card = makeCard();
    card->copyClicked();
    // The one clear shows that the copy got as far as the pasteboard. The copied look therefore
    // has to hang on the result of the write and not on the click.
    EXPECT_EQ(refusing->clears, 1);
    EXPECT_FALSE(card->model()->linkCopied()->value());
}

// A picture of the card with Alice's room, in the tests' temporary folder, and no text of it cut off.
TEST_F(PersonalMeetingCardTest, Snapshot)
{
    room->load("111222333", "https://corvana.example/alice");
    auto card = makeCard();
    // Lets pending work finish, so that the first picture shows the card at rest.
    clock.runUntilIdle();
    apptest::checkScreen(window, "personal-meeting-card");
    card->copyClicked();
    // A fixed step puts the second picture at a known moment after the click, as the end of the
    // copied look is scheduled on this same clock.
    clock.advance(500);
    apptest::checkScreen(window, "personal-meeting-card-copied");
}
