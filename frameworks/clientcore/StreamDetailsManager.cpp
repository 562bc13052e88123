#include "frameworks/clientcore/StreamDetailsManager.h"

#include "platform/foundation/Log.h"

#include <algorithm>

namespace clientcore {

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
