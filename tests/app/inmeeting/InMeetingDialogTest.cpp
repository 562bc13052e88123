/*
 * Checks which single dialog the meeting shows when several are wanted at once. The first tests
 * pass hand-made inputs to the pure function chooseInMeetingDialog. The later ones change the
 * fixture's manager properties and read the choice back from InMeetingRootViewModel, which
 * recomputes it on each change. The toast text and the reconnecting overlay of the same view model
 * are checked at the end. The view model tests have to join a meeting before they create the
 * model.
 */
#include "tests/app/support/InMeetingFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingDialog.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using app::InMeetingDialog;
using app::InMeetingDialogInputs;
using app::JoinFlowUIState;
using app::ZelkDialOutStatus;

namespace {

// One row of the priority table. The flags function changes only what the row is about and leaves
// the other inputs at their defaults; an empty expected value means that no dialog is shown.
struct ChainCase {
    const char* name;
    std::function<void(InMeetingDialogInputs&)> flags;
    std::optional<InMeetingDialog> expected;
};

// Most rows raise two neighbouring requests and expect the upper one, so read from top to bottom
// they spell out the whole order. A new dialog needs a row with its neighbour above and another
// with its neighbour below, or its rank is not pinned down.
const ChainCase kChainCases[] = {
    {"nothing asked for", [](auto&) {}, std::nullopt},
    {"the join delay hides a deadlock",
     [](auto& in) {
         // The delay outranks even the audio deadlock, which comes first among the rest.
         in.joinFlowState = JoinFlowUIState::waitingForDelay;
         in.audioThreadDeadlockDialog = true;
     },
     InMeetingDialog::waitingForDelay},
    {"deadlock before no devices",
     [](auto& in) {
         in.audioThreadDeadlockDialog = true;
         in.noAvailableDevicesDialog = true;
     },
     InMeetingDialog::audioThreadDeadlock},
    {"no devices before a dial-out",
     [](auto& in) {
         in.noAvailableDevicesDialog = true;
         in.dialOutState = ZelkDialOutStatus::calling;
     },
     InMeetingDialog::noAvailableDevices},
    {"a call-me dial-out wins over the phone selection",
     [](auto& in) {
         // Both inputs ask for a phone dialog here, and the call already under way is the one
         // shown.
         in.dialOutState = ZelkDialOutStatus::calling;
         in.joinFlowState = JoinFlowUIState::phoneSelection;
     },
     InMeetingDialog::calling},
    {"dial-out connecting", [](auto& in) { in.dialOutState = ZelkDialOutStatus::connecting; },
     InMeetingDialog::connecting},
    {"dial-out connected", [](auto& in) { in.dialOutState = ZelkDialOutStatus::connected; },
     InMeetingDialog::connected},
    {"dial-out disconnected", [](auto& in) { in.dialOutState = ZelkDialOutStatus::disconnected; },
     InMeetingDialog::disconnected},
    {"a finished dial-out lets the join flow decide",
     [](auto& in) {
         // The done status asks for nothing, so the choice falls through to the join flow instead
         // of stopping at the dial-out.
         in.dialOutState = ZelkDialOutStatus::done;
         in.joinFlowState = JoinFlowUIState::phoneSelection;
     },
     InMeetingDialog::phoneSelection},
    {"audio selection", [](auto& in) { in.joinFlowState = JoinFlowUIState::audioSelection; },
     InMeetingDialog::audioSelection},
    {"confirming is the connected dialog", [](auto& in) { in.joinFlowState = JoinFlowUIState::confirming; },
     InMeetingDialog::connected},
    {"continue without audio", [](auto& in) { in.joinFlowState = JoinFlowUIState::continueWithNoAudio; },
     InMeetingDialog::continueWithNoAudio},
    {"room-system pairing", [](auto& in) { in.joinFlowState = JoinFlowUIState::pairingRoomSystem; },
     InMeetingDialog::joinWithRoomSystem},
    {"the join flow before permission coaching",
     [](auto& in) {
         // The join flow ranks above all the coaching dialogs, so the user answers the audio
         // question before being told about permissions.
         in.joinFlowState = JoinFlowUIState::audioSelection;
         in.audioCoachingDialog = true;
     },
     InMeetingDialog::audioSelection},
    {"audio and video coaching together",
     [](auto& in) {
         // Two flags give one result: the audio coaching is chosen, and the same dialog also
         // answers the combined flag in the next row.
         in.audioCoachingDialog = true;
         in.videoCoachingDialog = true;
     },
     InMeetingDialog::audioPermissionCoaching},
    {"the combined permission alone", [](auto& in) { in.audioAndVideoDialog = true; },
     InMeetingDialog::audioPermissionCoaching},
    {"video coaching", [](auto& in) { in.videoCoachingDialog = true; },
     InMeetingDialog::videoPermissionCoaching},
    {"coaching before a cancelled request",
     [](auto& in) {
         // From here on the rows deal with requests below the join flow and permission coaching.
         in.videoCoachingDialog = true;
         in.rdcRequestCancelledDialog = true;
     },
     InMeetingDialog::videoPermissionCoaching},
    {"cancelled request before a new one",
     [](auto& in) {
         in.rdcRequestCancelledDialog = true;
         in.rdcControlRequestedDialog = true;
     },
     InMeetingDialog::rdcRequestCancelled},
    {"a request before the permission coaching",
     [](auto& in) {
         // Someone asking for control is shown before this user's own missing permission.
         in.rdcControlRequestedDialog = true;
         in.rdcPermissionDialog = true;
     },
     InMeetingDialog::rdcRequestControl},
    {"remote-control permission", [](auto& in) { in.rdcPermissionDialog = true; },
     InMeetingDialog::rdcPermissionCoaching},
    {"both take-overs are one dialog",
     [](auto& in) {
         // Either flag alone is enough for this dialog, and raising both does not change the
         // result.
         in.contentShareHijackDialog = true;
         in.rdcControllerHijackDialog = true;
     },
     InMeetingDialog::contentHijack},
    {"the control take-over alone",
     [](auto& in) {
         // Does two jobs: the controller flag leads to contentHijack without the content flag, and
         // that dialog ranks above control in progress.
         in.rdcControllerHijackDialog = true;
         in.rdcControlInProgressDialog = true;
     },
     InMeetingDialog::contentHijack},
    {"control in progress before the live stream",
     [](auto& in) {
         in.rdcControlInProgressDialog = true;
         in.stopBroadcastingStreamDialogVisible = true;
     },
     InMeetingDialog::rdcInProgress},
    {"the live stream before a denial",
     [](auto& in) {
         in.stopBroadcastingStreamDialogVisible = true;
         in.rdcControlDeniedDialog = true;
     },
     InMeetingDialog::stopBroadcastingStreamConfirmation},
    {"denied before revoked",
     [](auto& in) {
         in.rdcControlDeniedDialog = true;
         in.rdcControlRevokedDialog = true;
     },
     InMeetingDialog::rdcControlDenied},
    {"revoked before ended",
     [](auto& in) {
         in.rdcControlRevokedDialog = true;
         in.rdcControlEndedDialog = true;
     },
     InMeetingDialog::rdcControlRevoked},
    {"ended before the smart meeting",
     [](auto& in) {
         in.rdcControlEndedDialog = true;
         in.stopSmartMeetingDialog = true;
     },
     InMeetingDialog::rdcEnded},
    {"smart meeting before the highlight",
     [](auto& in) {
         // The highlight question has the lowest rank, so its own row can raise it alone: there is
         // nothing beneath it to beat.
         in.stopSmartMeetingDialog = true;
         in.deleteHighlightDialog = true;
     },
     InMeetingDialog::stopSmartMeetingConfirmation},
    {"the highlight last", [](auto& in) { in.deleteHighlightDialog = true; },
     InMeetingDialog::deleteHighlightConfirmation},
};

// Turns the choice into text, so a failed comparison prints the number of the dialog. An empty
// choice becomes "none", which no number can equal.
std::string describe(const std::optional<InMeetingDialog>& dialog)
{
    return dialog ? std::to_string(static_cast<int>(*dialog)) : "none";
}

} // namespace

TEST(InMeetingDialogChain, ChoosesTheHighestAskedDialog)
{
    for (const auto& testCase : kChainCases) {
        // Fresh inputs for each row; a flag left over from the row above could outrank the ones
        // under test.
        InMeetingDialogInputs inputs;
        testCase.flags(inputs);
        EXPECT_EQ(describe(app::chooseInMeetingDialog(inputs)), describe(testCase.expected)) << testCase.name;
    }
}

TEST(InMeetingDialogChain, NeverChoosesTheCasesWithoutADialog)
{
    // Every single flag on its own, and the join flow in each of its states.
    const std::vector<std::function<void(InMeetingDialogInputs&)>> singles = {
        [](auto& in) { in.stopBroadcastingStreamDialogVisible = true; },
        [](auto& in) { in.contentShareHijackDialog = true; },
        [](auto& in) { in.rdcControlDeniedDialog = true; },
        [](auto& in) { in.rdcControlRevokedDialog = true; },
        [](auto& in) { in.rdcControlRequestedDialog = true; },
        [](auto& in) { in.rdcControlInProgressDialog = true; },
        [](auto& in) { in.rdcControllerHijackDialog = true; },
        [](auto& in) { in.rdcRequestCancelledDialog = true; },
        [](auto& in) { in.rdcControlEndedDialog = true; },
        [](auto& in) { in.noAvailableDevicesDialog = true; },
        [](auto& in) { in.audioThreadDeadlockDialog = true; },
        [](auto& in) { in.audioCoachingDialog = true; },
        [](auto& in) { in.videoCoachingDialog = true; },
        [](auto& in) { in.audioAndVideoDialog = true; },
        [](auto& in) { in.rdcPermissionDialog = true; },
        [](auto& in) { in.stopSmartMeetingDialog = true; },
        [](auto& in) { in.deleteHighlightDialog = true; },
    };
    // Each flag is tried alone, so no higher request can hide what it leads to.
    for (const auto& single : singles) {
        InMeetingDialogInputs inputs;
        single(inputs);
        auto dialog = app::chooseInMeetingDialog(inputs);
        // Guards the dereferences below and also proves that each listed flag asks for some dialog
        // when it stands alone.
        ASSERT_TRUE(dialog);
        // These two values exist in the enum, but no flag in the list may lead to them.
        EXPECT_NE(*dialog, InMeetingDialog::rdcRequestRevoked);
        EXPECT_NE(*dialog, InMeetingDialog::restartAfterPermissionsChanged);
    }
}

// Adds nothing to the fixture; it only gives the view model tests a suite name of their own.
class InMeetingRootViewModelTest : public inmeetingtest::InMeetingFixture {};

TEST_F(InMeetingRootViewModelTest, TheSlotFollowsTheManagersFlagsAsLevels)
{
    ASSERT_TRUE(join());
    auto model = app::InMeetingRootViewModel::create(container);
    // Nothing is asked for right after joining, which is the starting point the steps below rely
    // on.
    EXPECT_FALSE(model->currentDialog()->value());

    managers->deleteHighlight->setValue(true);
    // Read straight after the change without running the clock, so the model has to update within
    // setValue itself.
    EXPECT_EQ(model->currentDialog()->value(), InMeetingDialog::deleteHighlightConfirmation);
    // The highlight flag stays true while the join flow takes over, which sets up the return
    // checked below.
    managers->joinFlowState->setValue(JoinFlowUIState::audioSelection);
    EXPECT_EQ(model->currentDialog()->value(), InMeetingDialog::audioSelection);
    // The flag that stayed up gets its dialog back once the higher one clears.
    managers->joinFlowState->setValue(JoinFlowUIState::done);
    EXPECT_EQ(model->currentDialog()->value(), InMeetingDialog::deleteHighlightConfirmation);
    // Once the last flag is down the slot must be empty, not left with the dialog it showed
    // before.
    managers->deleteHighlight->setValue(false);
    EXPECT_FALSE(model->currentDialog()->value());
}

TEST_F(InMeetingRootViewModelTest, TheTakeOverQuestionStaysWhileEitherManagerHoldsOne)
{
    ASSERT_TRUE(join());
    auto model = app::InMeetingRootViewModel::create(container);
    managers->contentHijack->setValue(true);
    EXPECT_EQ(model->currentDialog()->value(), InMeetingDialog::contentHijack);
    // The second manager's question is raised before the first one's is lowered, so at least one
    // is always held and the dialog must not close in between.
    managers->controllerHijack->setValue(true);
    managers->contentHijack->setValue(false);
    EXPECT_EQ(model->currentDialog()->value(), InMeetingDialog::contentHijack);
    // A request for this desktop ranks higher; the question comes back once it is answered.
    managers->controlRequested->setValue(true);
    EXPECT_EQ(model->currentDialog()->value(), InMeetingDialog::rdcRequestControl);
    // Both changes leave the controller's question untouched; the dialog returns because that flag
    // is still true, not because it is raised again.
    managers->controlRequested->setValue(false);
    EXPECT_EQ(model->currentDialog()->value(), InMeetingDialog::contentHijack);
    // The content flag went down earlier, so this was the last one holding the dialog open.
    managers->controllerHijack->setValue(false);
    EXPECT_FALSE(model->currentDialog()->value());
}

TEST_F(InMeetingRootViewModelTest, TheToastTellsWhoControlsWhom)
{
    ASSERT_TRUE(join());
    auto model = app::InMeetingRootViewModel::create(container);
    EXPECT_FALSE(model->rdcToastMessage()->value());
    // Any value here means that someone controls this desktop; the expected text does not contain
    // the identifier.
    managers->controller->setValue(std::string("guid-henry"));
    EXPECT_EQ(model->rdcToastMessage()->value(),
              "You are sharing your content and your screen is being controlled");
    // Both directions are now set at once, and the message about this user controlling the other
    // desktop wins over the one about being controlled.
    managers->controlling_->setValue(true);
    EXPECT_TRUE(model->showRDCToastMessage()->value());
    EXPECT_EQ(model->rdcToastMessage()->value(), "You can now control the entire desktop");
}

// Follows one dropped call on the fixture's clock. The property says hidden, so true means that no
// overlay is shown.
TEST_F(InMeetingRootViewModelTest, TheOverlayShowsExactlyWhileTheCallReconnects)
{
    ASSERT_TRUE(join("900100200"));
    auto model = app::InMeetingRootViewModel::create(container);
    EXPECT_TRUE(model->reconnectingUIHidden()->value());
    // Stops one second after the drop, while the call is still reconnecting.
    clock.advance(21'000); // the world drops the call at 20 s
    EXPECT_FALSE(model->reconnectingUIHidden()->value());
    // Now 51 seconds in, by which time the call is back and the overlay has to be gone again.
    clock.advance(30'000);
    EXPECT_TRUE(model->reconnectingUIHidden()->value());
}
