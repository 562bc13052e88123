/*
 * Checks the values a roster row publishes, from name style, mute images and height to sharing and
 * desktop control, while participants and meeting services change. Tests add participants with
 * join, build the roster with makeModel and then fetch rows with entryFor, so that order matters.
 * Most changes must reach a row already in hand; after a change of the moderator role the tests
 * build a new model and fetch the row again. The last test needs no meeting and walks a table of
 * endpoint types.
 */
#include "app/sidepanel/Roster/EndpointTypeDisplay.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/PropertyValue.h"
#include "tests/app/support/RosterFixture.h"

namespace rostertest {

using app::RDCButtonConfiguration;
using app::SelectedSubCategory;

class RosterPanelEntryTest : public RosterFixture {};

TEST_F(RosterPanelEntryTest, NameFontAndColourFollowSelfAndSpeaking)
{
    auto bea = join("Bea");
    makeModel();
    auto own = entryFor(self);
    auto other = entryFor(bea);
    EXPECT_EQ(own->name()->value(), "Ada (me)");
    EXPECT_EQ(own->nameFontName()->value(), "ProximaNova-Semibold");
    EXPECT_EQ(other->nameFontName()->value(), "ProximaNova-Regular");
    EXPECT_EQ(other->nameColor()->value(), kit::Color::fromBytes(86, 98, 133));
    // Speaking overrides the resting style in the same way for both rows. The check after the loop
    // shows that the own row returns to its semibold, not to the regular font of the others.
    for (const auto& [participant, entry] : {std::pair{self, own}, std::pair{bea, other}}) {
        participant->setTalkDetected(true);
        EXPECT_EQ(entry->nameFontName()->value(), "ProximaNova-Bold");
        EXPECT_EQ(entry->nameColor()->value(), kit::Color::fromBytes(33, 34, 37));
        participant->setTalkDetected(false);
    }
    EXPECT_EQ(own->nameFontName()->value(), "ProximaNova-Semibold");
}

TEST_F(RosterPanelEntryTest, ModeratorAndPinnedIndicatorsAndTooltips)
{
    auto bea = join("Bea");
    makeModel();
    auto entry = entryFor(bea);
    EXPECT_FALSE(entry->displayLeftIndicator()->value());
    EXPECT_EQ(entry->leftIndicatorImage()->value(), std::nullopt);
    EXPECT_EQ(entry->tooltip()->value(), "Bea");

    bea->setLeader(true);
    EXPECT_EQ(entry->leftIndicatorImage()->value(), "roster_moderator");
    EXPECT_EQ(entry->leftIndicatorTooltip()->value(), "Moderator");
    EXPECT_EQ(entry->tooltip()->value(), "Bea (Moderator)");
    EXPECT_FALSE(entry->displayDropParticipantButton()->value()) << "moderators are not dropped";

    // Bea is still the moderator here, so the pin image replacing the moderator image shows that
    // pinning takes precedence.
    entry->togglePinned();
    EXPECT_EQ(entry->leftIndicatorImage()->value(), "roster_pin_filled");
    EXPECT_EQ(entry->leftIndicatorTooltip()->value(), "Bea's video has been pinned");
    EXPECT_EQ(entry->pinningButtonText()->value(), "Unpin participant");
    // Only one participant is pinned at a time: pinning the own row releases Bea, and her button
    // offers pinning again.
    entryFor(self)->togglePinned();
    EXPECT_EQ(entryFor(self)->leftIndicatorTooltip()->value(), "Your video has been pinned");
    EXPECT_EQ(entry->pinningButtonText()->value(), "Pin participant");
}

TEST_F(RosterPanelEntryTest, MuteImagesFollowWhoMuted)
{
    auto bea = join("Bea");
    makeModel();
    auto other = entryFor(bea);
    auto own = entryFor(self);
    EXPECT_EQ(other->audioMuteButtonImage()->value(), "roster_mic_unmuted");
    bea->setAudioRecvRemoteMute(true);
    EXPECT_EQ(other->audioMuteButtonImage()->value(), "roster_mic_moderator_muted");
    // The moderator's mute stays set underneath, so both flags are on when the local image is
    // expected.
    bea->setAudioRecvLocalMute(true);
    EXPECT_EQ(other->audioMuteButtonImage()->value(), "roster_mic_local_muted") << "the own mute wins";
    bea->setVideoRecvRemoteMute(true);
    EXPECT_EQ(other->videoMuteButtonImage()->value(), "roster_camera_moderator_muted");

    EXPECT_EQ(own->videoMuteButtonImage()->value(), "roster_camera_unmuted");
    // The own row takes its state from the mute control and the mute manager, where Bea's row
    // reads the flags of her participant.
    muteControl->cameraAlwaysMuted->setValue(true);
    EXPECT_EQ(own->videoMuteButtonImage()->value(), "roster_camera_local_muted");
    muteControl->cameraAlwaysMuted->setValue(false);
    mute->moderatorSetAudioMuted(true);
    EXPECT_EQ(own->audioMuteButtonImage()->value(), "roster_mic_moderator_muted");

    muteControl->videoNotAuthorized->setValue(true);
    EXPECT_DOUBLE_EQ(own->videoButtonAlpha()->value(), 0.6);
    EXPECT_DOUBLE_EQ(other->videoButtonAlpha()->value(), 1.0) << "only the own row fades";
}

TEST_F(RosterPanelEntryTest, MuteButtonsGoToTheOwnControlOrTheModeratorActions)
{
    auto bea = join("Bea");
    makeModel();
    // Clicks on the own row end in the mute control, which counts them. The same click on Bea's
    // row, made as moderator, sets the remote mute on her participant instead.
    entryFor(self)->toggleMuteAudio();
    entryFor(self)->toggleMuteVideo();
    EXPECT_EQ(muteControl->audioClicks, 1);
    EXPECT_EQ(muteControl->videoClicks, 1);
    EXPECT_TRUE(entryFor(bea)->audioMuteButtonEnabled()->value());
    entryFor(bea)->toggleMuteVideo();
    EXPECT_TRUE(bea->videoRecvRemoteMute()->value());

    // Without the moderator role the buttons of other rows are disabled. The model is made again
    // after the change, and each row is looked up afresh so that none comes from the old model.
    session->moderator->setValue(false);
    makeModel();
    EXPECT_FALSE(entryFor(bea)->audioMuteButtonEnabled()->value());
    EXPECT_FALSE(entryFor(bea)->videoMuteButtonEnabled()->value());
    muteControl->audioEnabled->setValue(false);
    EXPECT_FALSE(entryFor(self)->audioMuteButtonEnabled()->value());
}

TEST_F(RosterPanelEntryTest, HeightsOfCollapsedAndExpandedRows)
{
    auto bea = join("Bea");
    makeModel();
    auto entry = entryFor(bea);
    EXPECT_DOUBLE_EQ(entry->height(), 36);
    // Takes the desktop control button out of the sums below until it is switched on again.
    rdc->controllable->setValue(false);
    auto roomOnly = [&] {
        session->moderator->setValue(false);
        makeModel();
        entry = entryFor(bea);
    };
    roomOnly();
    entry->selectCell();
    // 36 for the row itself plus 41 that selection adds. Each inner button adds another 36 and an
    // open panel 140.
    EXPECT_DOUBLE_EQ(entry->height(), 77) << "selected, no inner button, no panel";

    session->moderator->setValue(true);
    makeModel();
    entry = entryFor(bea);
    entry->selectCell();
    entry->setSelectedSubCategory(SelectedSubCategory::dropParticipant);
    EXPECT_DOUBLE_EQ(entry->height(), 36 + 41 + 72 + 140) << "pin and drop, the drop panel open";
    bea->setLeader(true);
    // The drop panel is still the chosen one, but a moderator cannot be dropped, so both its
    // button and its 140 vanish: 36 + 41 + 36 = 113.
    EXPECT_DOUBLE_EQ(entry->height(), 36 + 41 + 36) << "no drop button: the drop panel adds nothing";
    bea->setLeader(false);

    rdc->controllable->setValue(true);
    bea->setCallQuality(1);
    entry->setSelectedSubCategory(SelectedSubCategory::callDetails);
    // 36 + 41 + 3 × 36 + 140 = 325, and the network alert brings the remaining 24.
    EXPECT_DOUBLE_EQ(entry->height(), 349) << "three buttons, call details with the network alert";
    EXPECT_DOUBLE_EQ(entryFor(self)->height(), 36);
    // A row can outlive its model, and then has to fall back to the collapsed height, although it
    // was still selected with its details open.
    model.reset();
    EXPECT_DOUBLE_EQ(entry->height(), 36) << "without its model";
}

TEST_F(RosterPanelEntryTest, StartingToRenameTheSelectedOwnRowClosesIt)
{
    makeModel();
    auto own = entryFor(self);
    own->selectCell();
    EXPECT_TRUE(own->canEditName()->value());
    // One call has three effects: the row is deselected, which also ends canEditName, and the
    // model as a whole reports that a name is being edited.
    own->setIsEditingName(true);
    EXPECT_FALSE(own->isSelected()->value());
    EXPECT_FALSE(own->canEditName()->value());
    EXPECT_TRUE(model->isEditingName()->value());
}

TEST_F(RosterPanelEntryTest, CallDetailsLabelsInBothDirections)
{
    auto bea = join("Bea", ParticipantEndpointType::browser);
    // Directions are crossed between the data and the labels: what is received from Bea is what
    // she sends. So the 1280 by 720 of videoRecv appears under sending, and the 320 by 180 of
    // videoSend under receiving.
    bea->setCallDetails({.videoRecvWidth = 1280,
                         .videoRecvHeight = 720,
                         .videoSendWidth = 320,
                         .videoSendHeight = 180,
                         .videoRecvCodec = "H264",
                         .audioRecvCodec = std::nullopt,
                         .videoSendCodec = "VP9",
                         .audioSendCodec = "G722"});
    makeModel();
    auto entry = entryFor(bea);
    EXPECT_EQ(entry->endPointLabel()->value(), "Connection: Browser");
    EXPECT_EQ(entry->resolutionSendingLabel()->value(), "1280 \u00D7 720");
    EXPECT_EQ(entry->resolutionReceivingLabel()->value(), "320 \u00D7 180");
    EXPECT_EQ(entry->videoSendingCodecLabel()->value(), "H264");
    EXPECT_EQ(entry->videoReceivingCodecLabel()->value(), "VP9");
    // audioRecvCodec was left empty above, and a missing codec reads as a word instead of an empty
    // label.
    EXPECT_EQ(entry->audioSendingCodecLabel()->value(), "Unknown");
    EXPECT_EQ(entry->audioReceivingCodecLabel()->value(), "G722");
    // The mute concerns the video coming from Bea, so only her sending label changes.
    bea->setVideoRecvRemoteMute(true);
    EXPECT_EQ(entry->resolutionSendingLabel()->value(), "N/A");
    EXPECT_EQ(entry->resolutionReceivingLabel()->value(), "320 \u00D7 180") << "never N/A";

    auto own = entryFor(self);
    // The flag that would count on another row is set on the own participant first, to show that
    // it has no effect there.
    self->setVideoRecvLocalMute(true);
    EXPECT_NE(own->resolutionSendingLabel()->value(), "N/A") << "the own row follows the mute manager only";
    mute->setLocalVideoMuted(true);
    EXPECT_EQ(own->resolutionSendingLabel()->value(), "N/A");
}

TEST_F(RosterPanelEntryTest, NetworkStrengthFollowsTheQualitySwitch)
{
    auto bea = join("Bea");
    makeModel();
    auto entry = entryFor(bea);
    bea->setCallQuality(1);
    EXPECT_EQ(entry->networkStrength()->value(), 1);
    // The quality of 1 is still set on the participant; the switch alone makes the row report 0.
    roster->setCallQualityEnabled(false);
    EXPECT_EQ(entry->networkStrength()->value(), 0);
    entry->selectCell();
    entry->setSelectedSubCategory(SelectedSubCategory::callDetails);
    // 325, which is 24 less than the same row with the alert in the heights test.
    EXPECT_DOUBLE_EQ(entry->height(), 36 + 41 + 72 + 36 + 140) << "no poor-network line with the switch off";
}

TEST_F(RosterPanelEntryTest, SharingIndicatorAndTooltips)
{
    auto bea = join("Bea");
    auto cy = join("Cy");
    makeModel();
    auto own = entryFor(self);
    auto beaRow = entryFor(bea);
    auto cyRow = entryFor(cy);
    // The tooltips have their texts even while nobody shares; whether an indicator shows is
    // decided by its image.
    EXPECT_EQ(own->sharingIndicatorToolTip()->value(), "You are sharing your screen");
    EXPECT_EQ(beaRow->sharingIndicatorToolTip()->value(), "You are receiving Bea's screen");

    cy->setCurrentPresenter(true);
    EXPECT_EQ(cyRow->sharingIndicatorImage()->value(), std::nullopt)
        << "not before its joining animation ended";
    cyRow->joiningAnimationCompleted()->setValue(true);
    EXPECT_EQ(cyRow->sharingIndicatorImage()->value(), "roster_sharing_indicator");

    // The first guid is the controller, the second the one controlled; the tooltips show guid-1 to
    // be Bea and guid-2 Cy. While such a session runs, its two rows carry the indicators and the
    // presenter's is withheld.
    bystander->setSession("guid-self", "guid-1");
    EXPECT_EQ(own->sharingIndicatorImage()->value(), "rdc_indicator");
    EXPECT_EQ(beaRow->sharingIndicatorImage()->value(), "roster_sharing_indicator");
    EXPECT_EQ(cyRow->sharingIndicatorImage()->value(), std::nullopt) << "even while presenting";
    EXPECT_EQ(own->sharingIndicatorToolTip()->value(), "You are controlling Bea's screen");

    bystander->setSession("guid-1", "guid-self");
    EXPECT_EQ(beaRow->sharingIndicatorToolTip()->value(), "Bea is controlling your screen");
    EXPECT_EQ(own->sharingIndicatorToolTip()->value(), "You are sharing your screen");
    // A session between two others: the controller's row names both, while the controlled row
    // keeps its ordinary receiving text.
    bystander->setSession("guid-1", "guid-2");
    EXPECT_EQ(beaRow->sharingIndicatorToolTip()->value(), "Bea is controlling Cy's screen");
    EXPECT_EQ(cyRow->sharingIndicatorToolTip()->value(), "You are receiving Cy's screen");
}

TEST_F(RosterPanelEntryTest, DesktopControlIsOfferedOnlyWhereItCanBeUsed)
{
    // The first five fields after the name are the inputs, and offered is the expected result.
    struct Case {
        const char* name;
        bool isSelf;
        ParticipantEndpointType type;
        app::JoinFlowUIState state;
        bool contentSharing;
        bool ignoreRefusedEndpoint;
        bool offered;
    };
    using S = app::JoinFlowUIState;
    using T = ParticipantEndpointType;
    // The first row is the plain case that is offered. Those after it change one input each,
    // except the last, which adds the override to the refused endpoint type and gets the offer
    // back.
    const std::vector<Case> cases = {
        {"another participant", false, T::currentApp, S::done, true, false, true},
        {"while confirming", false, T::currentApp, S::confirming, true, false, true},
        {"the own row", true, T::currentApp, S::done, true, false, false},
        {"selecting audio", false, T::currentApp, S::audioSelection, true, false, false},
        {"pairing a room", false, T::currentApp, S::pairingRoomSystem, true, false, false},
        {"no content sharing", false, T::currentApp, S::done, false, false, false},
        {"the previous app", false, T::previousGenerationApp, S::done, true, false, false},
        {"the previous app, allowed", false, T::previousGenerationApp, S::done, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        joinFlow->flowState->setValue(c.state);
        // Assigned directly and not through setValue, so the model is made only after all inputs
        // of the case are in place.
        session->meetingFeatures.contentSharing = c.contentSharing;
        defaults->set(foundation::PropertyValue(c.ignoreRefusedEndpoint),
                      "rdcIgnoreBlackListedOstrelEndpoint");
        auto participant = c.isSelf ? self : join("Guest", c.type);
        makeModel();
        EXPECT_EQ(entryFor(participant)->displayRDCButton()->value(), c.offered);
        // The guest leaves again, so the next case does not find an earlier one in the roster; the
        // own participant stays throughout.
        if (!c.isSelf)
            roster->participantLeft(participant->guid());
    }
}

TEST_F(RosterPanelEntryTest, DesktopControlRequestCancelGrantAndStop)
{
    auto bea = join("Bea");
    auto cy = join("Cy");
    makeModel();
    auto entry = entryFor(bea);
    auto idle = RDCButtonConfiguration{"roster_rdc_indicator", "Request desktop control", false};
    EXPECT_EQ(entry->rdcButtonConfiguration()->value(), idle);
    EXPECT_TRUE(entry->rdcButtonEnabled()->value());
    EXPECT_FALSE(entry->rdcCancelButtonEnabled()->value());
    EXPECT_EQ(entry->rdcButtonTitleTextColor()->value(), app::Colors::fiftyShadesDarker());

    // A pending request replaces the icon with the spinner, disables the button itself and enables
    // only its cancel link.
    entry->requestRDCControl();
    EXPECT_EQ(entry->rdcButtonConfiguration()->value(),
              (RDCButtonConfiguration{std::nullopt, "Request sent", true}));
    EXPECT_EQ(entry->rdcButtonSubtitleText()->value(), "Cancel");
    EXPECT_FALSE(entry->rdcButtonEnabled()->value());
    EXPECT_TRUE(entry->rdcCancelButtonEnabled()->value());
    EXPECT_EQ(entry->rdcButtonTitleTextColor()->value(), app::Colors::martinGrey());
    entry->cancelRDCControl();
    EXPECT_EQ(entry->rdcButtonConfiguration()->value(), idle);

    // The grant is played by hand: no request is open any more and Bea becomes the one controlled.
    rdc->requested->setValue(nullptr);
    rdc->controllee->setValue(bea);
    EXPECT_EQ(entry->rdcButtonConfiguration()->value(),
              (RDCButtonConfiguration{"roster_rdc_check", "Request desktop control", false}));
    EXPECT_EQ(entry->rdcButtonSubtitleText()->value(), "Stop");
    // There is one controlled participant at a time, so naming Cy puts Bea's row back to idle.
    rdc->controllee->setValue(cy);
    EXPECT_EQ(entry->rdcButtonConfiguration()->value(), idle);
    EXPECT_TRUE(entryFor(cy)->isCurrentRDCControllee()->value());
    // The same call does different things by row: it cancels a pending request, gives up control
    // of the controlled participant, and does nothing otherwise. That is why the list below has
    // three entries for four calls.
    entry->cancelRDCControl(); // Bea is neither controlled nor requested
    entryFor(cy)->cancelRDCControl();
    EXPECT_EQ(rdc->calls, (std::vector<std::string>{"request Bea", "cancel", "relinquish"}));
}

TEST(EndpointTypeDisplayTest, EveryEndpointTypeHasItsTextAndIcon)
{
    // The position in the list is the numeric value of the type, 0 to 21, so index 8 must be the
    // browser. Repeated lines are separate types with the same text; a type inserted or moved in
    // the enumeration needs the same change here.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Chat only", "endpoint_unknown"},
        {"Skype", "endpoint_unknown"},
        {"Skype", "endpoint_unknown"},
        {"Google video chat", "endpoint_unknown"},
        {"Microsoft Lync", "endpoint_unknown"},
        {"Room system (H.323)", "endpoint_room_system"},
        {"Phone", "endpoint_phone"},
        {"Phone", "endpoint_phone"},
        {"Browser", "endpoint_browser"},
        {"Room system (SIP)", "endpoint_room_system"},
        {"Cisco Jabber", "endpoint_room_system"},
        {"Cisco TelePresence", "endpoint_room_system"},
        {"Mobile", "endpoint_mobile"},
        {"Mobile", "endpoint_mobile"},
        {"Browser (WebRTC)", "endpoint_browser"},
        {"Corvana App", "endpoint_web"},
        {"Corvana app", "endpoint_web"},
        {"Corvana Room", "endpoint_huddle"},
        {"Corvana Room", "endpoint_huddle"},
        {"Corvana Room", "endpoint_huddle"},
        {"Corvana Room", "endpoint_huddle"},
        {"Unknown", "endpoint_unknown"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto type = static_cast<ParticipantEndpointType>(i);
        // Names the type in a failure message, where the index alone would say little.
        SCOPED_TRACE(clientcore::kParticipantEndpointTypes.rawValue(type));
        EXPECT_EQ(app::displayString(type), expected[i].first);
        EXPECT_EQ(app::displayImageName(type), expected[i].second);
        EXPECT_EQ(app::displayImage(type), expected[i].second)
            << "each icon is among the application's images";
    }
}

} // namespace rostertest
