#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class DominantSpeakerManagerProtocol;
class JoinModeManagerProtocol;
class Participant;
class RosterManagerProtocol;
} // namespace clientcore

namespace app {

class InMeetingLayoutUIManagerProtocol;

// Who is talking, for the stage's badge: the dominant speaker while they talk, when that is another
// participant than the user (a speaker who stopped stays dominant, but no longer talks), shown only
// while the user
// does not take part with screen sharing only, no shared content fills the stage and the user's own
// connection does not go through a secondary mixer. Main thread only.
class WhosTalkingViewModel final {
public:
    explicit WhosTalkingViewModel(const std::shared_ptr<basecore::Container>& container);
    ~WhosTalkingViewModel();

    std::shared_ptr<const talvo::Property<bool>> talkingVisible() const { return _talkingVisible; }
    // "<name> is talking"; "Someone" for a participant without a name.
    std::shared_ptr<const talvo::Property<std::string>> talkingText() const { return _talkingText; }
    // Whether the talker sends video; none while there is no one to show.
    std::shared_ptr<const talvo::Property<std::optional<bool>>> isVideoOn() const { return _isVideoOn; }

private:
    std::shared_ptr<clientcore::DominantSpeakerManagerProtocol> _dominantSpeakerManager;
    std::shared_ptr<clientcore::RosterManagerProtocol> _rosterManager;
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<InMeetingLayoutUIManagerProtocol> _inMeetingLayoutManager;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> _isSelfParticipantConnectedToSlaveMixer;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> _speakerTalks;
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
        _talkingParticipantToShow;
    std::shared_ptr<const talvo::Property<bool>> _talkingVisible;
    std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>> _talkingName;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> _isVideoOn;
    std::shared_ptr<const talvo::Property<std::string>> _talkingText;
};

} // namespace app
