#include "frameworks/clientcore/RosterManager.h"

#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace clientcore {

RosterManager::RosterManager(std::shared_ptr<Participant> self)
    : _participants(std::make_shared<talvo::StoredProperty<ParticipantList>>(ParticipantList{self}))
    , _self(std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(self))
    , _callQualityEnabled(std::make_shared<talvo::StoredProperty<bool>>(true))
    , _connected(std::make_shared<talvo::StoredProperty<bool>>(true))
    , _ready(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // The roster by names: who is in the meeting (names only, no identifiers) and whether it is live.
    static const bool reflected = foundation::reflectClass(
        "RosterManager", foundation::StoredProperties<RosterManager>()
                             .add("participants",
                                  [](const RosterManager& m) {
                                      std::vector<std::string> names;
                                      for (const auto& participant : m._participants->value())
                                          if (participant)
                                              names.push_back(participant->name()->value().value_or(""));
                                      return names;
                                  })
                             .add("callQualityEnabled", &RosterManager::_callQualityEnabled)
                             .add("connected", &RosterManager::_connected)
                             .add("ready", &RosterManager::_ready));
    (void)reflected;
}

void RosterManager::rename(const std::string& newName, const std::shared_ptr<Participant>& participant)
{
    if (!participant || newName.empty())
        return;
    participant->name()->setValue(newName);
    if (!_renameHandler || !_renameHandler(participant, newName))
        LOG_INFO("Roster: the rename was not accepted; the name falls back");
}

std::shared_ptr<Participant> RosterManager::participant(const std::string& guid) const
{
    const auto& list = _participants->value();
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p->guid() == guid; });
    return found == list.end() ? nullptr : *found;
}

void RosterManager::participantJoined(const std::shared_ptr<Participant>& participant,
                                      std::optional<int> enteringMS)
{
    if (this->participant(participant->guid()))
        return;
    const int admissionMS = enteringMS.value_or(_enteringMS);
    const bool announcesLater = _announcesAdmission && admissionMS > 0;
    participant->setIsEntering(true);
    _events.participantEntering.trigger(participant);
    auto list = _participants->value();
    list.push_back(participant);
    _participants->setValue(std::move(list));
    if (!announcesLater)
        _events.participantEntered.trigger(participant);
    if (admissionMS <= 0) {
        participant->setIsEntering(false);
        return;
    }
    std::weak_ptr<RosterManager> weakSelf = weak_from_this();
    basecore::CancellableTimer::runAfterMS(
        admissionMS, foundation::DispatchQueue::main(),
        [weakSelf, announcesLater, weak = std::weak_ptr<Participant>(participant)] {
            auto entered = weak.lock();
            if (!entered)
                return;
            entered->setIsEntering(false);
            auto self = weakSelf.lock();
            // Admitted: announced unless it left meanwhile.
            if (announcesLater && self && self->participant(entered->guid()) == entered)
                self->_events.participantEntered.trigger(entered);
        });
}

void RosterManager::participantLeft(const std::string& guid)
{
    auto leaving = participant(guid);
    if (!leaving || leaving->isSelf())
        return;
    auto list = _participants->value();
    std::erase(list, leaving);
    _participants->setValue(std::move(list));
    _events.participantLeft.trigger(leaving);
}

} // namespace clientcore
