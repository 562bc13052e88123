#include "frameworks/clientcore/ModeratorActionsManager.h"

#include "platform/foundation/Log.h"

#include <algorithm>

namespace clientcore {

bool ModeratorActionsManager::allowed() const
{
    if (_isModerator->value())
        return true;
    LOG_WARNING("Moderator actions: refused, the local participant is not a moderator");
    return false;
}

void ModeratorActionsManager::pushLayoutToAll(ServerLayout layout)
{
    if (allowed() && _requests.pushLayout)
        _requests.pushLayout(layout);
}

void ModeratorActionsManager::setEverybodysAudio(bool muted)
{
    if (!allowed())
        return;
    for (const auto& participant : _participants->value()) {
        if (!participant->isSelf())
            participant->setAudioRecvRemoteMute(muted);
    }
}

void ModeratorActionsManager::drop(const std::shared_ptr<Participant>& participant)
{
    if (!participant || participant->isSelf() || !allowed())
        return;
    participant->dropping()->setValue(true);
    if (_requests.drop)
        _requests.drop(participant);
}

void ModeratorActionsManager::toggleAudioMute(const std::shared_ptr<Participant>& participant)
{
    if (participant && !participant->isSelf() && allowed())
        participant->setAudioRecvRemoteMute(!participant->audioRecvRemoteMute()->value());
}

void ModeratorActionsManager::toggleVideoMute(const std::shared_ptr<Participant>& participant)
{
    if (participant && !participant->isSelf() && allowed())
        participant->setVideoRecvRemoteMute(!participant->videoRecvRemoteMute()->value());
}

} // namespace clientcore
