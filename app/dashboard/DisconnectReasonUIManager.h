#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

// Why the last meeting ended, kept after it ended until it is dismissed or a later meeting reports its
// own reason, and whether that is to be shown now.
class DisconnectReasonUIManagerProtocol {
public:
    virtual ~DisconnectReasonUIManagerProtocol() = default;
    virtual const std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::DisconnectReason>>>&
    lastMeetingDisconnectReason() const = 0;
    // True while a reason other than `notDisconnected` is kept and no meeting runs.
    virtual std::shared_ptr<const talvo::Property<bool>> showDisconnectReason() const = 0;
    // Forgets the reason, which hides it.
    virtual void dismiss() = 0;
};

// The message that says why a meeting ended: empty for no reason and for `notDisconnected`.
std::string disconnectReasonMessage(const std::optional<clientcore::DisconnectReason>& reason);

// Each time the meeting core enters a meeting, follows that meeting's live-state disconnect reason and
// copies it here on every change, so the copy made while the meeting ends stays once the core has let
// the meeting go. App scope; main thread only.
class DisconnectReasonUIManager final : public DisconnectReasonUIManagerProtocol,
                                        public std::enable_shared_from_this<DisconnectReasonUIManager> {
    struct Token {};

public:
    static std::shared_ptr<DisconnectReasonUIManager>
    create(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);
    DisconnectReasonUIManager(Token,
                              std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);

    const std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::DisconnectReason>>>&
    lastMeetingDisconnectReason() const override
    {
        return _lastMeetingDisconnectReason;
    }
    std::shared_ptr<const talvo::Property<bool>> showDisconnectReason() const override
    {
        return _showDisconnectReason;
    }
    void dismiss() override;

private:
    void subscribeToDisconnectReason();

    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::DisconnectReason>>>
        _lastMeetingDisconnectReason;
    std::shared_ptr<const talvo::Property<bool>> _showDisconnectReason;
    talvo::Lifetime _lifetime;
};

} // namespace app
