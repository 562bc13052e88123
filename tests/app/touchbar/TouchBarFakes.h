/*
 * Supplies in-memory implementations of the mute, leave and moderator-presence interfaces for
 * tests. Their state sits in shared StoredProperty objects that a test writes directly, while the
 * interface getters hand out the same objects as properties, so a write shows through a property
 * fetched earlier. Commands are counted, written back to that state or ignored, depending on the
 * fake.
 */
#pragma once

#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteControlUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace touchbartest {

using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
using ReadFlag = std::shared_ptr<const talvo::Property<bool>>;

// Makes a new property on each call, so two members initialised with it never share a value unless
// a test assigns one to the other.
inline Flag flag(bool value = false)
{
    return std::make_shared<talvo::StoredProperty<bool>>(value);
}

// A microphone and a camera control whose states the test sets and whose clicks it counts.
struct MuteControlStates {
    // Both controls start enabled and the other flags start false. One property, off, backs
    // several unrelated getters, so setting it to true changes all those answers together.
    Flag audioEnabled = flag(true), videoEnabled = flag(true), audioPseudo = flag(), videoPseudo = flag(),
         audioAlwaysMuted = flag(), cameraAlwaysMuted = flag(), off = flag();
    int audioClicks = 0, videoClicks = 0;
};

// The getters return the very properties held in MuteControlStates, converted to pointers to
// const. Callers can read them but can't set them through that type.
class SettableMuteControls final : public app::MuteControlUIManagerProtocol, public MuteControlStates {
public:
    ReadFlag audioControlEnabled() const override { return audioEnabled; }
    ReadFlag videoControlEnabled() const override { return videoEnabled; }
    ReadFlag audioControlPseudoDisabled() const override { return audioPseudo; }
    ReadFlag videoControlPseudoDisabled() const override { return videoPseudo; }
    ReadFlag audioControlAlwaysShowsMuted() const override { return audioAlwaysMuted; }
    ReadFlag cameraControlAlwaysShowsMuted() const override { return cameraAlwaysMuted; }
    ReadFlag audioControlNotAuthorized() const override { return off; }
    ReadFlag videoControlNotAuthorized() const override { return off; }
    ReadFlag hasNoAvailableAudioDevices() const override { return off; }
    // A click is only counted. It changes no mute state, so a test that wants the muted look must
    // set that state itself.
    void audioControlClicked() override { ++audioClicks; }
    void videoControlClicked() override { ++videoClicks; }
    ReadFlag audioMicLevelEnabled() const override { return off; }
    ReadFlag hasDisconnectedPairedAudio() const override { return off; }
};

class SettableOutOfMeetingControls final : public app::OutOfMeetingMuteControlUIManagerProtocol,
                                           public MuteControlStates {
public:
    ReadFlag audioControlEnabled() const override { return audioEnabled; }
    ReadFlag videoControlEnabled() const override { return videoEnabled; }
    ReadFlag audioControlPseudoDisabled() const override { return audioPseudo; }
    ReadFlag videoControlPseudoDisabled() const override { return videoPseudo; }
    ReadFlag audioControlAlwaysShowsMuted() const override { return audioAlwaysMuted; }
    ReadFlag cameraControlAlwaysShowsMuted() const override { return cameraAlwaysMuted; }
    ReadFlag audioControlNotAuthorized() const override { return off; }
    ReadFlag videoControlNotAuthorized() const override { return off; }
    ReadFlag hasNoAvailableAudioDevices() const override { return off; }
    void audioControlClicked() override { ++audioClicks; }
    void videoControlClicked() override { ++videoClicks; }
    // Shares off with the authorisation getters. Dismissing the alert below doesn't touch it, so
    // this stays false after a dismissal.
    ReadFlag dismissedAVAccessAlert() const override { return off; }
    void allowAccessUsingPermissionDialog() override {}
    void dismissAVAccessAlert() override {}
};

// The out-of-meeting mute states as the test sets them.
class SettableOutOfMeetingMute final : public app::OutOfMeetingMuteManagerProtocol {
public:
    Flag audio = flag(), video = flag();
    std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const override { return audio; }
    std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const override { return video; }
    // The default state is the same property as the current one: after updateAudioMuteState(true),
    // defaultAudioMuted() reads true as well. Saving a default is ignored and changes neither.
    ReadFlag defaultAudioMuted() const override { return audio; }
    ReadFlag defaultVideoMuted() const override { return video; }
    void updateAudioMuteState(bool muted) override { audio->setValue(muted); }
    void updateVideoMuteState(bool muted) override { video->setValue(muted); }
    void saveDefaultAudioMuteState(bool) override {}
    void saveDefaultVideoMuteState(bool) override {}
};

// Whether the meeting has a moderator, as the test sets it.
class SettableVideoAbsence final : public clientcore::VideoAbsenceManagerProtocol {
public:
    // False means a moderator is present, which is the starting state. The other conditions share
    // off.
    Flag noModeratorFlag = flag(), off = flag();
    ReadFlag noModerator() const override { return noModeratorFlag; }
    ReadFlag noModeratorInScreenShareOnly() const override { return off; }
    ReadFlag noVideo() const override { return off; }
    ReadFlag oneParticipant() const override { return off; }
    ReadFlag noSharing() const override { return off; }
    std::shared_ptr<const talvo::Property<int>> participantCount() const override { return _count; }

private:
    // The count stays at two, which agrees with oneParticipant() reading false.
    std::shared_ptr<talvo::StoredProperty<int>> _count = std::make_shared<talvo::StoredProperty<int>>(2);
};

// Counts the attempts to leave.
class CountingLeave final : public app::LeaveMeetingUIManagerProtocol {
public:
    // Only attemptToLeave() adds to this; the delayed leave and cancel() leave no trace.
    int attempts = 0;
    ReadFlag leaveMeetingConfirmationDialogVisible() const override { return _off; }
    void attemptToLeave() override { ++attempts; }
    void leaveMeetingWithModeratorKickoutDelay(std::optional<int>) override {}
    void cancel() override {}

private:
    Flag _off = flag();
};

} // namespace touchbartest
