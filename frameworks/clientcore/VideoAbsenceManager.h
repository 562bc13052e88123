#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace clientcore {

class VideoAbsenceManagerProtocol {
public:
    virtual ~VideoAbsenceManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> noModerator() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noModeratorInScreenShareOnly() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noVideo() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> oneParticipant() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noSharing() const = 0;
    virtual std::shared_ptr<const talvo::Property<int>> participantCount() const = 0;
};

// Derived from the roster, the moderator presence, the join mode and the content in the meeting.
class VideoAbsenceManager final : public VideoAbsenceManagerProtocol {
public:
    VideoAbsenceManager(const std::shared_ptr<const talvo::Property<ParticipantList>>& participants,
                        const std::shared_ptr<const talvo::Property<bool>>& moderatorPresent,
                        const std::shared_ptr<const talvo::Property<JoinMode>>& joinMode,
                        const std::shared_ptr<const talvo::Property<bool>>& contentInMeeting);
    std::shared_ptr<const talvo::Property<bool>> noModerator() const override { return _noModerator; }
    std::shared_ptr<const talvo::Property<bool>> noModeratorInScreenShareOnly() const override
    {
        return _noModeratorScreenShare;
    }
    std::shared_ptr<const talvo::Property<bool>> noVideo() const override { return _noVideo; }
    std::shared_ptr<const talvo::Property<bool>> oneParticipant() const override { return _oneParticipant; }
    std::shared_ptr<const talvo::Property<bool>> noSharing() const override { return _noSharing; }
    std::shared_ptr<const talvo::Property<int>> participantCount() const override { return _count; }

private:
    std::shared_ptr<const talvo::Property<int>> _count;
    std::shared_ptr<const talvo::Property<bool>> _noModerator;
    std::shared_ptr<const talvo::Property<bool>> _noModeratorScreenShare;
    std::shared_ptr<const talvo::Property<bool>> _noVideo;
    std::shared_ptr<const talvo::Property<bool>> _oneParticipant;
    std::shared_ptr<const talvo::Property<bool>> _noSharing;
};

} // namespace clientcore
