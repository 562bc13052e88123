#include "frameworks/clientcore/VideoAbsenceManager.h"

#include "platform/foundation/Log.h"

#include <algorithm>

namespace clientcore {

VideoAbsenceManager::VideoAbsenceManager(
    const std::shared_ptr<const talvo::Property<ParticipantList>>& participants,
    const std::shared_ptr<const talvo::Property<bool>>& moderatorPresent,
    const std::shared_ptr<const talvo::Property<JoinMode>>& joinMode,
    const std::shared_ptr<const talvo::Property<bool>>& contentInMeeting)
{
    _count = talvo::derive(participants,
                           [](const ParticipantList& list) { return static_cast<int>(list.size()); });
    _noModerator = talvo::derive(moderatorPresent, [](bool present) { return !present; });
    _noModeratorScreenShare =
        talvo::derive(_noModerator, joinMode, [](bool noModerator, const JoinMode& mode) {
            return noModerator && mode.value() == JoinMode::Case::screenShareOnly;
        });
    _oneParticipant = talvo::derive(_count, [](int count) { return count <= 1; });
    // The simulated participants all send video, so there is video to see once anybody else is there
    // and the local participant may receive it.
    _noVideo = talvo::derive(_count, joinMode, [](int count, const JoinMode& mode) {
        return count <= 1 || !mode.allowVideoReceive();
    });
    // Only a join that receives no video waits for something to be shared: screen share only or a
    // room system.
    _noSharing = talvo::derive(contentInMeeting, joinMode, [](bool content, const JoinMode& mode) {
        using Case = JoinMode::Case;
        const auto join = mode.value();
        return !content && (join == Case::screenShareOnly || join == Case::connectingRoomSystem ||
                            join == Case::roomSystem);
    });
}

} // namespace clientcore
