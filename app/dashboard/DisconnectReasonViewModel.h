#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "platform/foundation/Time.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class DisconnectReasonUIManagerProtocol;
class OutOfMeetingMuteManagerProtocol;

// The model of the screen that says why the last meeting ended. Each time the screen becomes visible it
// schedules its own dismissal `dismissTimeout` seconds later; that dismissal is for the reason it was
// scheduled for only: when the screen was dismissed and shown again meanwhile, the later showing keeps
// its own full time. Main thread only.
class DisconnectReasonViewModel final : public std::enable_shared_from_this<DisconnectReasonViewModel> {
    struct Token {};

public:
    static constexpr foundation::TimeInterval kDismissTimeout = 7.0;

    // From the app-scope container; both services must be registered.
    static std::shared_ptr<DisconnectReasonViewModel> create(basecore::Container& container);
    static std::shared_ptr<DisconnectReasonViewModel>
    create(std::shared_ptr<OutOfMeetingMuteManagerProtocol> muteManager,
           std::shared_ptr<DisconnectReasonUIManagerProtocol> disconnectReasonUIManager);
    DisconnectReasonViewModel(Token, std::shared_ptr<OutOfMeetingMuteManagerProtocol> muteManager,
                              std::shared_ptr<DisconnectReasonUIManagerProtocol> disconnectReasonUIManager);

    std::shared_ptr<const talvo::Property<bool>> showDisconnectReasonView() const
    {
        return _showDisconnectReasonView;
    }
    std::shared_ptr<const talvo::Property<std::string>> disconnectReasonMessage() const
    {
        return _disconnectReasonMessage;
    }
    std::shared_ptr<const talvo::Property<bool>> videoMuted() const { return _videoMuted; }
    foundation::TimeInterval dismissTimeout() const { return kDismissTimeout; }

    void dismissDisconnectReasonScreen();

private:
    void scheduleDismissal();

    std::shared_ptr<OutOfMeetingMuteManagerProtocol> _muteManager;
    std::shared_ptr<DisconnectReasonUIManagerProtocol> _disconnectReasonUIManager;
    std::shared_ptr<const talvo::Property<bool>> _showDisconnectReasonView;
    std::shared_ptr<const talvo::Property<std::string>> _disconnectReasonMessage;
    std::shared_ptr<const talvo::Property<bool>> _videoMuted;
    // Counts the showings, so that a dismissal knows whether it is still the one it was scheduled for.
    unsigned _showing = 0;
    talvo::Lifetime _lifetime;
};

} // namespace app
