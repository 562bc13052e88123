#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class JoinModeManagerProtocol;
class LiveMeetingStateManagerProtocol;
class MeetingSessionProtocol;
class ModeratorActionsManagerProtocol;
} // namespace clientcore

namespace app {

class InMeetingLayoutUIManagerProtocol;
class PrimaryControlUIManagerProtocol;
enum class InMeetingVideoLayout;

// The settings tab's lower section: fit video to the view and always show the controls for everyone;
// for a moderator (as they were when the model was made) the entry mutes, silent entry, the lock and a
// layout pushed to everyone. Every state lives with its owner; the operations only ask it to change.
// Main thread only.
class InMeetingAdvancedSettingsViewModel final {
public:
    explicit InMeetingAdvancedSettingsViewModel(const std::shared_ptr<basecore::Container>& container);
    ~InMeetingAdvancedSettingsViewModel();

    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const { return _fitVideoToView; }
    // "Fit video to view", or "Fit content to view" where no video is received.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> fitVideoToViewLabel() const
    {
        return _fitVideoToViewLabel;
    }
    std::shared_ptr<const talvo::Property<bool>> showModeratorControls() const
    {
        return _showModeratorControls;
    }
    std::shared_ptr<const talvo::Property<bool>> audioMuteOnEntry() const { return _audioMuteOnEntry; }
    std::shared_ptr<const talvo::Property<bool>> videoMuteOnEntry() const { return _videoMuteOnEntry; }
    std::shared_ptr<const talvo::Property<bool>> silentParticipantEntry() const
    {
        return _silentParticipantEntry;
    }
    std::shared_ptr<const talvo::Property<bool>> locked() const { return _locked; }
    std::shared_ptr<const talvo::Property<bool>> alwaysShowVideoAndLayoutControls() const
    {
        return _alwaysShowVideoAndLayoutControls;
    }

    void configureFitVideoToView(bool value);
    void setVideoAndLayoutControlsVisibility(bool value);
    void configureAudioMuteOnEntry(bool value);
    void configureVideoMuteOnEntry(bool value);
    void configureSilentParticipantEntry(bool value);
    void configureLocked(bool value);
    // People, speaker and gallery views map onto the server's layouts of the same names; the filmstrip
    // is not offered and pushes nothing.
    void pushModerator(InMeetingVideoLayout layout);

private:
    std::shared_ptr<InMeetingLayoutUIManagerProtocol> _inMeetingLayoutUIManager;
    std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> _liveMeetingStateManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<clientcore::ModeratorActionsManagerProtocol> _moderatorActionsManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<const talvo::Property<bool>> _fitVideoToView;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _fitVideoToViewLabel;
    std::shared_ptr<const talvo::Property<bool>> _showModeratorControls;
    std::shared_ptr<const talvo::Property<bool>> _audioMuteOnEntry;
    std::shared_ptr<const talvo::Property<bool>> _videoMuteOnEntry;
    std::shared_ptr<const talvo::Property<bool>> _silentParticipantEntry;
    std::shared_ptr<const talvo::Property<bool>> _locked;
    std::shared_ptr<const talvo::Property<bool>> _alwaysShowVideoAndLayoutControls;
};

} // namespace app
