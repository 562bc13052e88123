/*
 * Checks the toolbar's view model without any view. Each test joins a meeting, builds a model on
 * the meeting's container, changes one input at a time and reads the model's properties straight
 * away. The inputs come from two sides: the real managers resolved from the container (join mode,
 * mute, content share) and the fixture's settable fakes. Because inputs stay as they were last
 * set, many steps first undo the previous one, so that an expectation rests on a single cause.
 * Where controls hide or the meeting acts by itself, the test clock is advanced by hand, in
 * milliseconds.
 */
#include "app/callcontrols/Toolbar/CallControlViewModel.h"

#include "app/callcontrols/Toolbar/CallControlDropdown.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "tests/app/callcontrols/CallControlFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace callcontrolstest;
using clientcore::JoinMode;

class CallControlViewModelTest : public CallControlFixture {
protected:
    // Call after join(), since the container handed to the model is null before that.
    std::shared_ptr<app::CallControlViewModel> makeModel()
    {
        return std::make_shared<app::CallControlViewModel>(container);
    }
    // Joins each entry's title with the text of its value, giving for example "Switch to phone
    // audio (phone)", so one comparison covers wording, destination and order. Every entry must
    // carry a text value, as it is dereferenced unchecked.
    std::vector<std::string> titles(const app::CallControlViewModel& model)
    {
        std::vector<std::string> result;
        for (const auto& entry : model.audioDropdownDestinations->value())
            result.push_back(entry->title + " (" + *entry->value.text() + ")");
        return result;
    }
};

TEST_F(CallControlViewModelTest, TheAudioMenuFollowsTheJoinModeAndPairing)
{
    ASSERT_TRUE(join());
    auto model = makeModel();
    auto joinMode = container->resolveRequired<clientcore::JoinModeManagerProtocol>();
    struct Case {
        JoinMode::Case mode;
        bool pairedDisconnected;
        std::vector<std::string> entries;
        bool arrowHidden;
    };
    // Phone mode appears twice to separate the mode from the pairing. With the paired audio
    // connected it offers one switch to the computer; once disconnected it offers the same two
    // "Add" rows as screenShareOnly. The room system row shows that the arrow can be hidden while
    // the list still has an entry.
    const std::vector<Case> cases = {
        {JoinMode::Case::allCapabilities, false, {"Switch to phone audio (phone)"}, false},
        {JoinMode::Case::phone, false, {"Switch to computer audio (computer)"}, false},
        {JoinMode::Case::phone, true, {"Add computer audio (computer)", "Add phone audio (phone)"}, false},
        {JoinMode::Case::screenShareOnly,
         false,
         {"Add computer audio (computer)", "Add phone audio (phone)"},
         false},
        {JoinMode::Case::roomSystem, false, {"Switch to computer audio (computer)"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(JoinMode(c.mode).rawValue()) +
                     (c.pairedDisconnected ? " disconnected" : ""));
        joinMode->setJoinMode(c.mode);
        muteControls->pairedDisconnected->setValue(c.pairedDisconnected);
        EXPECT_EQ(titles(*model), c.entries);
        EXPECT_EQ(model->audioDropdownButtonHidden->value(), c.arrowHidden);
        for (const auto& entry : model->audioDropdownDestinations->value())
            EXPECT_TRUE(std::dynamic_pointer_cast<app::CallControlDropdownEntry>(entry)->typeIcon);
    }
    // The last case left the room system mode, which hides the arrow by itself. Going back to
    // allCapabilities makes the missing microphone the only reason left.
    joinMode->setJoinMode(JoinMode::Case::allCapabilities);
    muteControls->noMicrophone->setValue(true);
    EXPECT_TRUE(model->audioDropdownButtonHidden->value()) << "no microphone";
    muteControls->noMicrophone->setValue(false);
    flows->flowState->setValue(app::JoinFlowUIState::audioSelection);
    EXPECT_TRUE(model->audioDropdownButtonHidden->value()) << "the join flow is not done";
}

TEST_F(CallControlViewModelTest, TooltipsAndLooks)
{
    ASSERT_TRUE(join());
    auto model = makeModel();
    EXPECT_EQ(model->audioTooltip->value(), "Mute Audio");
    EXPECT_EQ(model->videoTooltip->value(), "Mute Video");
    EXPECT_EQ(model->shareTooltip->value(), "Share Screen");
    EXPECT_EQ(model->leaveTooltip->value(), "End Call");
    EXPECT_EQ(model->audioDropdownButtonTooltip->value(), "Audio options");
    EXPECT_EQ(model->audioButtonAlpha->value(), 1.0);

    // This goes through the meeting's own mute manager, not the settable flags, so the tooltip is
    // seen to follow the real mute state.
    container->resolveRequired<clientcore::MuteManagerProtocol>()->setLocalAudioMuted(true);
    EXPECT_EQ(model->audioTooltip->value(), "Unmute Audio");
    EXPECT_TRUE(model->audioLocalMuted->value());
    container->resolveRequired<clientcore::MuteManagerProtocol>()->setLocalAudioMuted(false);
    muteControls->noMicrophone->setValue(true);
    EXPECT_EQ(model->audioTooltip->value(), "Connect Audio");
    muteControls->noMicrophone->setValue(false);
    // The meeting's audio is unmuted at this point, so both the muted look and the "Unmute Audio"
    // text come from this flag alone.
    muteControls->audioAlwaysMuted->setValue(true);
    EXPECT_TRUE(model->audioLocalMuted->value()) << "the always-muted look";
    EXPECT_EQ(model->audioTooltip->value(), "Unmute Audio");

    // With these two set the tooltip is absent (nullopt), not an empty text, and the button dims
    // from 1.0 to 0.8. Video reaches the same result below through its enabled flag.
    muteControls->audioNotAuthorized->setValue(true);
    muteControls->audioPseudo->setValue(true);
    EXPECT_EQ(model->audioTooltip->value(), std::nullopt);
    EXPECT_EQ(model->audioButtonAlpha->value(), 0.8);
    muteControls->videoEnabled->setValue(false);
    EXPECT_EQ(model->videoTooltip->value(), std::nullopt);
    EXPECT_EQ(model->videoButtonAlpha->value(), 0.8);
}

TEST_F(CallControlViewModelTest, AMicrophoneClickMutesOrOpensTheAudioMenu)
{
    ASSERT_TRUE(join());
    auto model = makeModel();
    int menuOpenings = 0;
    talvo::Lifetime lifetime;
    // The callback writes to menuOpenings by reference. The lifetime is declared after the counter
    // and is therefore destroyed before it.
    model->events().openAudioDropdown.subscribe(lifetime, [&] { ++menuOpenings; });
    auto joinMode = container->resolveRequired<clientcore::JoinModeManagerProtocol>();

    model->toggleAudioMuted();
    EXPECT_EQ(muteControls->audioClicks, 1);
    // Three states in turn send the click to the menu: screen share only, no microphone, and
    // disconnected paired audio. Each is undone before the next is set, so the totals below, one
    // mute click and three openings, count every state once.
    joinMode->setJoinMode(JoinMode::Case::screenShareOnly);
    model->toggleAudioMuted();
    joinMode->setJoinMode(JoinMode::Case::allCapabilities);
    muteControls->noMicrophone->setValue(true);
    model->toggleAudioMuted();
    muteControls->noMicrophone->setValue(false);
    muteControls->pairedDisconnected->setValue(true);
    model->toggleAudioMuted();
    EXPECT_EQ(muteControls->audioClicks, 1);
    EXPECT_EQ(menuOpenings, 3);

    model->toggleVideoMuted();
    EXPECT_EQ(muteControls->videoClicks, 1);
    model->switchAudio(app::SwitchAudioDestination::phone);
    model->switchAudio(app::SwitchAudioDestination::computer);
    model->endMeeting();
    // Comparing the whole list also proves that none of the earlier microphone clicks started a
    // flow.
    EXPECT_EQ(flows->calls,
              (std::vector<std::string>{"switchToPhoneAudio", "switchToComputerAudio", "attemptToLeave"}));
}

TEST_F(CallControlViewModelTest, ShareClicksAndShareEnablement)
{
    ASSERT_TRUE(join());
    auto model = makeModel();
    EXPECT_TRUE(model->shareEnabled->value());
    flows->flowState->setValue(app::JoinFlowUIState::audioSelection);
    EXPECT_FALSE(model->shareEnabled->value()) << "while the audio is chosen";
    flows->flowState->setValue(app::JoinFlowUIState::confirming);
    EXPECT_TRUE(model->shareEnabled->value());

    model->screenShareButtonClicked();
    EXPECT_EQ(flows->calls, (std::vector<std::string>{"startContentSelectionFlow"}));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{
                                     "screenShareFlowStarted screenshare_flow_started_source=control_bar"}));

    auto share = container->resolveRequired<clientcore::ContentShareManagerProtocol>();
    // Started on the manager itself, so the model has to learn of it from the meeting. The same
    // click that opened the share flow above now stops the whiteboard, and the event count stays
    // at the one recorded earlier.
    share->startWhiteboard();
    ASSERT_TRUE(share->isWhiteboarding()->value());
    EXPECT_TRUE(model->shareButtonSecondaryState->value());
    EXPECT_EQ(model->shareTooltip->value(), "Stop Sharing");
    model->screenShareButtonClicked();
    EXPECT_FALSE(share->isWhiteboarding()->value());
    EXPECT_EQ(analytics->events.size(), 1u) << "stopping the whiteboard records nothing";
}

TEST_F(CallControlViewModelTest, HoverAndAnOpenMenuHoldTheControlsUp)
{
    ASSERT_TRUE(join());
    auto model = makeModel();
    auto controls = container->resolveRequired<app::PrimaryControlUIManagerProtocol>();
    model->mouseEntered();
    controls->showControls();
    // Four seconds pass with the pointer inside, and the controls must still be there.
    clock.advance(4000);
    EXPECT_TRUE(controls->controlsShown()->value());
    // The menu opens before the pointer leaves, so at every moment at least one reason holds the
    // controls up. Closing the menu removes the last one, and they hide at once, with no further
    // clock step.
    model->setAudioDropdownMenuOpen(true);
    model->mouseExited();
    EXPECT_TRUE(controls->controlsShown()->value());
    EXPECT_TRUE(model->audioButtonPrecludeHover->value()) << "no hover look while the menu is open";
    model->setAudioDropdownMenuOpen(false);
    EXPECT_FALSE(controls->controlsShown()->value());
    EXPECT_FALSE(model->audioButtonPrecludeHover->value());
}

} // namespace

namespace {

TEST_F(CallControlViewModelTest, TheModeratorMutesEveryoneInTheStandUp)
{
    ASSERT_TRUE(join());
    auto model = makeModel();
    // The test only moves time; the muting comes from the meeting world itself. The checks fall 69
    // s, 70.5 s and 80.5 s after the join, just before and just after the moments named in the
    // messages.
    clock.advance(69 * 1000);
    EXPECT_FALSE(model->audioRemoteMuted->value());
    EXPECT_FALSE(model->audioLocalMuted->value());
    clock.advance(1500);
    EXPECT_TRUE(model->audioRemoteMuted->value()) << "muted by the moderator at 70 s";
    EXPECT_TRUE(model->audioLocalMuted->value());
    // Lifting the moderator's hold clears the remote mute only. The local mute it brought along
    // stays on until the user acts.
    clock.advance(10 * 1000);
    EXPECT_FALSE(model->audioRemoteMuted->value()) << "the hold is lifted at 80 s";
    EXPECT_TRUE(model->audioLocalMuted->value()) << "the user unmutes themself";
}

} // namespace
