#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clientcore {

class RosterManagerEvents final {
public:
    basecore::EventWithMetadata<std::shared_ptr<Participant>> participantEntering;
    basecore::EventWithMetadata<std::shared_ptr<Participant>> participantEntered;
    basecore::EventWithMetadata<std::shared_ptr<Participant>> participantLeft;
};

// Who is in the meeting. `participants` holds everyone present, the local participant first, then the
// others in the order they entered; someone no longer in it has left.
class RosterManagerProtocol {
public:
    virtual ~RosterManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<ParticipantList>> participants() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> selfParticipant() const = 0;
    virtual void rename(const std::string& newName, const std::shared_ptr<Participant>& participant) = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> callQualityEnabled() const = 0;
    // False while the call's connection is lost.
    virtual std::shared_ptr<const talvo::Property<bool>> connected() const = 0;
    // True once the roster has its first complete list.
    virtual std::shared_ptr<const talvo::Property<bool>> ready() const = 0;
    virtual const RosterManagerEvents& events() const = 0;
    // The participant with this call GUID, when present.
    virtual std::shared_ptr<Participant> participant(const std::string& guid) const = 0;
};

class RosterManager final : public RosterManagerProtocol, public std::enable_shared_from_this<RosterManager> {
public:
    explicit RosterManager(std::shared_ptr<Participant> self);

    std::shared_ptr<const talvo::Property<ParticipantList>> participants() const override
    {
        return _participants;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> selfParticipant() const override
    {
        return _self;
    }
    void rename(const std::string& newName, const std::shared_ptr<Participant>& participant) override;
    std::shared_ptr<const talvo::Property<bool>> callQualityEnabled() const override
    {
        return _callQualityEnabled;
    }
    std::shared_ptr<const talvo::Property<bool>> connected() const override { return _connected; }
    std::shared_ptr<const talvo::Property<bool>> ready() const override { return _ready; }
    const RosterManagerEvents& events() const override { return _events; }
    std::shared_ptr<Participant> participant(const std::string& guid) const override;

    // --- Inputs of the meeting session ---------------------------------------------------------
    // Who may rename whom: the local participant itself always, others only as a moderator.
    void
    setRenameHandler(std::function<bool(const std::shared_ptr<Participant>&, const std::string&)> handler)
    {
        _renameHandler = std::move(handler);
    }
    // `enteringMS`: how long this newcomer's admission takes (none: the roster's `setEnteringMS`).
    void participantJoined(const std::shared_ptr<Participant>& participant,
                           std::optional<int> enteringMS = std::nullopt);
    void participantLeft(const std::string& guid);
    // How long a newcomer stays `isEntering` after it appears in the list.
    void setEnteringMS(int milliseconds) { _enteringMS = milliseconds; }
    // With admission on, `participantEntered` comes when a newcomer's admission is over (after its
    // `isEntering` turned false); without, at once after `participantEntering`.
    void setAnnouncesAdmission(bool on) { _announcesAdmission = on; }
    void setConnected(bool connected) { _connected->setValue(connected); }
    void setCallQualityEnabled(bool enabled) { _callQualityEnabled->setValue(enabled); }
    void setReady(bool ready) { _ready->setValue(ready); }

private:
    std::shared_ptr<talvo::StoredProperty<ParticipantList>> _participants;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _self;
    std::shared_ptr<talvo::StoredProperty<bool>> _callQualityEnabled;
    std::shared_ptr<talvo::StoredProperty<bool>> _connected;
    std::shared_ptr<talvo::StoredProperty<bool>> _ready;
    RosterManagerEvents _events;
    std::function<bool(const std::shared_ptr<Participant>&, const std::string&)> _renameHandler;
    int _enteringMS = 0;
    bool _announcesAdmission = false;
};

} // namespace clientcore
