/*
 * Checks the row of mute, share and leave controls, first as views across the dashboard states and
 * then as a model driven by control rules. SetControls holds those rules and shares one SetMute
 * object with the fixture, so a click that goes through the model ends in the same mute state the
 * test reads. The view test changes only the dashboard state, while the model test changes only
 * the mute state and the rules.
 */
#include "DashboardFixture.h"
#include "DashboardModelFakes.h"

#include "app/dashboard/DashboardMuteControlViewController.h"
#include "app/dashboard/DashboardMuteControlViewModel.h"
#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/ui/controls/CallControlButton.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace {

using app::DashboardUIState;
using apptest::stored;

// Control rules the test sets directly; a click toggles the mute state unless the control lacks access.
class SetControls final : public app::OutOfMeetingMuteControlUIManagerProtocol {
public:
    // Takes the mute object the fixture also registers. With a separate one, a click would change
    // a state that the model does not show.
    explicit SetControls(std::shared_ptr<dashtest::SetMute> mute)
        : _mute(std::move(mute))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const override { return audioEnabled; }
    std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const override { return videoEnabled; }
    std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const override
    {
        return audioPseudo;
    }
    std::shared_ptr<const talvo::Property<bool>> videoControlPseudoDisabled() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const override
    {
        return audioAlways;
    }
    std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const override
    {
        return videoAlways;
    }
    // The same property as the pseudo-disabled one, so in this fake an audio control that lacks
    // access is always pseudo-disabled too, and the reverse.
    std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const override
    {
        return audioPseudo;
    }
    std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const override { return _off; }
    void audioControlClicked() override
    {
        // Without access the click counts a coaching and leaves the mute state alone. With access
        // it writes the opposite of the current state, so false becomes true.
        if (audioPseudo->value())
            ++coachings;
        else
            _mute->updateAudioMuteState(!_mute->audio->value());
    }
    // Toggles without an access check, because the video control is always authorized in this
    // fake.
    void videoControlClicked() override { _mute->updateVideoMuteState(!_mute->video->value()); }
    std::shared_ptr<const talvo::Property<bool>> dismissedAVAccessAlert() const override { return _off; }
    void allowAccessUsingPermissionDialog() override {}
    void dismissAVAccessAlert() override {}

    std::shared_ptr<talvo::StoredProperty<bool>> audioEnabled = stored(true);
    std::shared_ptr<talvo::StoredProperty<bool>> videoEnabled = stored(true);
    std::shared_ptr<talvo::StoredProperty<bool>> audioPseudo = stored(false);
    // Independent of the pseudo flag, so a test that wants the no-access look has to set both.
    std::shared_ptr<talvo::StoredProperty<bool>> audioAlways = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> videoAlways = stored(false);
    int coachings = 0;

private:
    std::shared_ptr<dashtest::SetMute> _mute;
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
};

class DashboardMuteControlTest : public dashtest::DashboardFixture {
protected:
    // Runs after the base constructor, adding the two services that the mute row needs on top of
    // the common ones.
    DashboardMuteControlTest()
    {
        add<app::OutOfMeetingMuteManagerProtocol>(mute);
        add<app::OutOfMeetingMuteControlUIManagerProtocol>(controls);
    }
    // Must stay above controls: members are initialized in declaration order, and controls is
    // built from this pointer.
    std::shared_ptr<dashtest::SetMute> mute = std::make_shared<dashtest::SetMute>();
    std::shared_ptr<SetControls> controls = std::make_shared<SetControls>(mute);
};

// Hidden buttons must also give up their space, so the widths and margins are checked along with
// the hidden flags.
TEST_F(DashboardMuteControlTest, ShareAndLeaveShowWhileAJoinIsOnScreenAndTakeNoRoomOtherwise)
{
    auto row = std::make_shared<app::DashboardMuteControlViewController>();
    row->setContainer(container);
    row->view();
    // The three states in which a join is under way show the buttons, and the other three do not.
    const std::pair<DashboardUIState, bool> cases[] = {
        {DashboardUIState::dashboard, false},
        {DashboardUIState::transitioningToJoining, true},
        {DashboardUIState::showingUltimateJoinScreen, true},
        {DashboardUIState::joining, true},
        {DashboardUIState::joinError, false},
        {DashboardUIState::transitioningToDashboard, false},
    };
    for (const auto& [state, visible] : cases) {
        setState(state);
        SCOPED_TRACE(std::string(app::kDashboardUIStates.rawValue(state)));
        EXPECT_EQ(row->shareButton->isHidden(), !visible);
        EXPECT_EQ(row->leaveButton->isHidden(), !visible);
        // A visible button is 40 wide with 8 on each side, and a hidden one shrinks to 0 in all of
        // them.
        EXPECT_EQ(row->shareButtonWidthConstraint->constant(), visible ? 40 : 0);
        EXPECT_EQ(row->leaveButtonWidthConstraint->constant(), visible ? 40 : 0);
        for (const auto& margin :
             {row->shareLeftMargin, row->shareRightMargin, row->leaveLeftMargin, row->leaveRightMargin})
            EXPECT_EQ(margin->constant(), visible ? 8 : 0);
        // The mute buttons do not depend on the state, so they are expected to be visible in every
        // row.
        EXPECT_FALSE(row->videoButton->isHidden());
        EXPECT_FALSE(row->audioButton->isHidden());
        EXPECT_FALSE(row->shareButton->enabledProperty->value()) << "share never works before the meeting";
    }
    // Called once after the loop, and it has to reach the core's join manager exactly once.
    row->leaveMeeting();
    EXPECT_EQ(core->leaves, 1);
}

TEST_F(DashboardMuteControlTest, TheAudioControlShowsItsStateTooltipAndDimmingAsItsRulesSay)
{
    // The model is built straight from the container, so no view takes part in this test.
    app::DashboardMuteControlViewModel model(app::DashboardMuteControlViewModel::servicesFrom(*container));
    struct Row {
        bool muted, enabled, pseudo, always;
        bool shownMuted;
        std::optional<std::string> tooltip;
        double alpha;
    };
    // The third row has audio not muted, yet the always flag makes it show as muted, and being
    // pseudo-disabled it has no tooltip and an alpha of 0.8. The fourth gets the same look from
    // being disabled, with pseudo at false.
    const Row rows[] = {
        {false, true, false, false, false, "Mute Audio", 1.0},
        {true, true, false, false, true, "Unmute Audio", 1.0},
        {false, true, true, true, true, std::nullopt, 0.8},   // no access: pseudo-disabled
        {false, false, false, true, true, std::nullopt, 0.8}, // no device, or the join mode cannot send
    };
    for (const auto& row : rows) {
        // The model is read only after all four values are written, so the mixed states in between
        // are not checked.
        mute->audio->setValue(row.muted);
        controls->audioEnabled->setValue(row.enabled);
        controls->audioPseudo->setValue(row.pseudo);
        controls->audioAlways->setValue(row.always);
        EXPECT_EQ(model.audioMuted()->value(), row.shownMuted);
        EXPECT_EQ(model.audioTooltip()->value(), row.tooltip);
        EXPECT_DOUBLE_EQ(model.audioButtonAlpha()->value(), row.alpha);
        EXPECT_EQ(model.audioButtonPseudoDisabled()->value(), row.pseudo);
    }
    // Clears what the last row left behind, so that the click below meets an enabled control with
    // access.
    controls->audioPseudo->setValue(false);
    controls->audioAlways->setValue(false);
    controls->audioEnabled->setValue(true);
    mute->audio->setValue(true);
    // Starts from muted, so the toggle gives false and the tooltip offers muting again.
    model.toggleAudioMuted();
    EXPECT_FALSE(model.audioMuted()->value());
    EXPECT_EQ(model.audioTooltip()->value(), "Mute Audio");
    controls->audioPseudo->setValue(true);
    // The state was false before this click and has to be false after it, which shows that nothing
    // was toggled.
    model.toggleAudioMuted();
    EXPECT_EQ(controls->coachings, 1) << "without access the click coaches instead of toggling";
    EXPECT_FALSE(mute->audio->value());
}

} // namespace
