#pragma once

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class AppOwnerFeatureManagerProtocol;
class Container;
class UserSessionProtocol;
} // namespace basecore
namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class ApplicationStateProtocol;
class ClusterSelectionUIManagerProtocol;
class ClusterSelectionViewModel;
class MeetingLinkParserProtocol;
class URLLaunchManagerProtocol;
class UserDefaultsManagerProtocol;

// One-shot happenings of the join form for its view.
class JoinViewViewModelEvents final {
public:
    // Put the keyboard focus in the meeting ID field with its text selected.
    basecore::Event focusMeetingId;
    // A join this form started was refused for its passcode (`passcodeRequired` or `invalidPasscode`):
    // put the focus in the passcode field and say why.
    basecore::EventWithMetadata<clientcore::MeetingJoinFailureReason> passcodeNeeded;
    // The account owner's merge-join-buttons setting; delivers its latest value to a late subscriber.
    const basecore::EventWithHistoryAndMetadata<bool>* mergeJoinButtons = nullptr;
};

// The model of the join form: the meeting ID, passcode and name as entered (the last ones that joined
// come back at the next start), a pasted meeting link split into its parts, whether Join may be pressed,
// and the join request itself. The entered values are remembered only once a join succeeds. Main
// thread only; every closure it hands out holds it weakly.
class JoinViewViewModel : public std::enable_shared_from_this<JoinViewViewModel> {
protected:
    struct Token {};

public:
    struct Services {
        std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager;
        std::shared_ptr<UserDefaultsManagerProtocol> userDefaultsManager;
        std::shared_ptr<basecore::UserSessionProtocol> userSession;
        std::shared_ptr<URLLaunchManagerProtocol> urlLaunchManager;
        std::shared_ptr<MeetingLinkParserProtocol> meetingLinkParser;
        std::shared_ptr<ClusterSelectionUIManagerProtocol> clusterSelectionUIManager;
        std::shared_ptr<ApplicationStateProtocol> applicationState;
        std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> featureManager;
        // Where the join failures come from.
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager;
    };
    // Every service must be registered in `container`.
    static Services servicesFrom(basecore::Container& container);
    static std::shared_ptr<JoinViewViewModel> create(Services services);
    JoinViewViewModel(Token, Services services);
    virtual ~JoinViewViewModel();

    const std::shared_ptr<ClusterSelectionViewModel>& clusterSelectionViewModel() const
    {
        return _clusterSelectionViewModel;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> meetingID() const
    {
        return _meetingID;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> passcode() const { return _passcode; }
    std::shared_ptr<const talvo::Property<std::string>> name() const { return _name; }
    // True exactly when the meeting ID holds more than whitespace and the name is not empty; the
    // passcode plays no part.
    std::shared_ptr<const talvo::Property<bool>> joinButtonEnabled() const { return _joinButtonEnabled; }
    std::shared_ptr<const talvo::Property<bool>> showClusterSelectionDropdown() const
    {
        return _showClusterSelectionDropdown;
    }
    JoinViewViewModelEvents& events() { return _events; }

    // The text as typed; a meeting link becomes its meeting ID, passcode and cluster.
    void setMeetingID(const std::string& text);
    // Stored without whitespace (observers see the text as given first).
    void setPasscode(const std::string& text);
    void setName(const std::string& text);
    // Each time the form appears: asks for the meeting ID's focus (unless the application is quitting)
    // and takes the session's display name.
    virtual void viewDidAppear();
    // Sends the request; a mode other than `useAudioPreference` skips the join delay.
    virtual void joinMeeting(ZelkJoinMode joinMode);

protected:
    void initialize();

private:
    void initializeFromUserDefaults();
    void saveToUserDefaults();
    void joinFailed(clientcore::MeetingJoinFailureReason reason);

    Services _services;
    std::shared_ptr<ClusterSelectionViewModel> _clusterSelectionViewModel;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _meetingID;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _passcode;
    std::shared_ptr<talvo::StoredProperty<std::string>> _name;
    std::shared_ptr<const talvo::Property<bool>> _joinButtonEnabled;
    std::shared_ptr<const talvo::Property<bool>> _showClusterSelectionDropdown;
    JoinViewViewModelEvents _events;
    // True from a join this form sent until it succeeds or fails.
    bool _joinPending = false;
    talvo::Lifetime _lifetime;
};

} // namespace app
