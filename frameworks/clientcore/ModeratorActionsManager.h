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

// What a moderator does to others. Every action checks the local participant's moderator rights
// first and does nothing (with a warning) without them.
class ModeratorActionsManagerProtocol {
public:
    virtual ~ModeratorActionsManagerProtocol() = default;
    virtual void pushLayoutToAll(ServerLayout layout) = 0;
    virtual void muteEverybodysAudio() = 0;
    virtual void unmuteEverybodysAudio() = 0;
    virtual void drop(const std::shared_ptr<Participant>& participant) = 0;
    virtual void toggleAudioMute(const std::shared_ptr<Participant>& participant) = 0;
    virtual void toggleVideoMute(const std::shared_ptr<Participant>& participant) = 0;
};

class ModeratorActionsManager final : public ModeratorActionsManagerProtocol {
public:
    struct Requests {
        std::function<void(ServerLayout)> pushLayout;
        // The service drops the participant (it then leaves the roster).
        std::function<void(const std::shared_ptr<Participant>&)> drop;
    };
    ModeratorActionsManager(std::shared_ptr<const talvo::Property<bool>> isModerator,
                            std::shared_ptr<const talvo::Property<ParticipantList>> participants,
                            Requests requests)
        : _isModerator(std::move(isModerator))
        , _participants(std::move(participants))
        , _requests(std::move(requests))
    {
    }
    void pushLayoutToAll(ServerLayout layout) override;
    void muteEverybodysAudio() override { setEverybodysAudio(true); }
    void unmuteEverybodysAudio() override { setEverybodysAudio(false); }
    void drop(const std::shared_ptr<Participant>& participant) override;
    void toggleAudioMute(const std::shared_ptr<Participant>& participant) override;
    void toggleVideoMute(const std::shared_ptr<Participant>& participant) override;

private:
    bool allowed() const;
    void setEverybodysAudio(bool muted);

    std::shared_ptr<const talvo::Property<bool>> _isModerator;
    std::shared_ptr<const talvo::Property<ParticipantList>> _participants;
    Requests _requests;
};

} // namespace clientcore
