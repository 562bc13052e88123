#include "frameworks/clientcore/SpeakerManagers.h"

#include "platform/foundation/Log.h"

#include <algorithm>

namespace clientcore {

std::shared_ptr<const talvo::Property<bool>>
PinningManager::canBePinned(const std::shared_ptr<Participant>& participant) const
{
    std::weak_ptr<Participant> weakParticipant = participant;
    return talvo::derive(_participants, [weakParticipant](const ParticipantList& list) {
        auto participant = weakParticipant.lock();
        return participant && std::find(list.begin(), list.end(), participant) != list.end();
    });
}

void PinningManager::togglePin(const std::shared_ptr<Participant>& participant)
{
    if (!participant)
        return;
    auto previous = _pinned->value();
    if (previous == participant) {
        _pinned->setValue(nullptr);
        announce(participant, false);
        return;
    }
    const auto& list = _participants->value();
    if (std::find(list.begin(), list.end(), participant) == list.end())
        return;
    _pinned->setValue(participant);
    if (previous)
        announce(previous, false);
    announce(participant, true);
}

void PinningManager::announce(const std::shared_ptr<Participant>& participant, bool pinned)
{
    if (participant->isSelf()) {
        if (pinned)
            _events.selfParticipantPinned.trigger();
        else
            _events.selfParticipantUnpinned.trigger();
    } else if (pinned) {
        _events.otherParticipantPinned.trigger(participant);
    } else {
        _events.otherParticipantUnpinned.trigger(participant);
    }
}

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
    _noSharing = talvo::derive(contentInMeeting, [](bool content) { return !content; });
}

namespace {

class StreamDetails final : public StreamDetailsProtocol {
public:
    explicit StreamDetails(
        const std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>>& participant)
    {
        _name = talvo::derive(
            participant,
            [](const std::shared_ptr<Participant>& p) -> std::optional<std::optional<std::string>> {
                if (!p)
                    return std::nullopt;
                return p->name()->value();
            });
        _muted = talvo::derive(participant, [](const std::shared_ptr<Participant>& p) -> std::optional<bool> {
            return p ? std::optional<bool>(p->audioRecvLocalMute()->value()) : std::nullopt;
        });
        _remoteMuted =
            talvo::derive(participant, [](const std::shared_ptr<Participant>& p) -> std::optional<bool> {
                return p ? std::optional<bool>(p->audioRecvRemoteMute()->value()) : std::nullopt;
            });
        _networkLevel =
            talvo::derive(participant, [](const std::shared_ptr<Participant>& p) -> std::optional<int> {
                return p ? std::optional<int>(p->callQuality()->value()) : std::nullopt;
            });
        _resolution = talvo::derive(participant, [](const std::shared_ptr<Participant>& p) {
            return p ? StreamResolution{double(p->videoRecvWidth()), double(p->videoRecvHeight())}
                     : StreamResolution{};
        });
    }
    std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>> name() const override
    {
        return _name;
    }
    std::shared_ptr<const talvo::Property<std::optional<bool>>> muted() const override { return _muted; }
    std::shared_ptr<const talvo::Property<std::optional<bool>>> remoteMuted() const override
    {
        return _remoteMuted;
    }
    std::shared_ptr<const talvo::Property<std::optional<int>>> networkLevel() const override
    {
        return _networkLevel;
    }
    std::shared_ptr<const talvo::Property<StreamResolution>> resolution() const override
    {
        return _resolution;
    }

private:
    std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>> _name;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> _muted;
    std::shared_ptr<const talvo::Property<std::optional<bool>>> _remoteMuted;
    std::shared_ptr<const talvo::Property<std::optional<int>>> _networkLevel;
    std::shared_ptr<const talvo::Property<StreamResolution>> _resolution;
};

} // namespace

std::shared_ptr<StreamDetailsProtocol> StreamDetailsManager::streamDetails(int index)
{
    if (auto found = _details.find(index); found != _details.end())
        return found->second;
    auto participant =
        talvo::derive(_participants, _dominantSpeaker,
                      [index](const ParticipantList& list, const std::shared_ptr<Participant>& speaker) {
                          ParticipantList others;
                          for (const auto& p : list) {
                              if (!p->isSelf())
                                  others.push_back(p);
                          }
                          if (index == 0)
                              return speaker ? speaker : (others.empty() ? nullptr : others.front());
                          return index - 1 < static_cast<int>(others.size()) ? others[index - 1]
                                                                             : std::shared_ptr<Participant>();
                      });
    auto details = std::make_shared<StreamDetails>(participant);
    _details.emplace(index, details);
    return details;
}

} // namespace clientcore
