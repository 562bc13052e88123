#pragma once

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/RestartMeetingLaunchManagerProtocol.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/clientcore/JoinInformation.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class UserDefaultsProtocol;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

// What the restart needs of the application: quit, and start again once this process has ended.
class ApplicationRestartProtocol {
public:
    virtual ~ApplicationRestartProtocol() = default;
    virtual void restartApplication() = 0;
};

// Restart into a meeting: the dialogs that resolve a media permission or an audio deadlock by
// restarting call `restartIntoMeeting()`; at the next start the shell calls `joinMeetingAfterRestart()`
// when `shouldJoinMeeetingAfterRestart()`.
//
// The meeting is the last join information the core announced (`beforeJoining`), forgotten when the
// meeting state returns to idle. It is written as a `RejoinMeetingInfo` under "launchMeetingInfo"; its
// passcode goes to the keychain item `passcodeKeychainItem()` (replaced, or removed when the join had
// none), never into the defaults. A keychain that cannot be written costs the passcode only: the rejoin
// then asks for it. The record and the item are removed together after every rejoin attempt, so a
// record is used at most once. Nothing logged carries the passcode. Main thread only.
class RestartMeetingLaunchManager final : public RestartMeetingLaunchManagerProtocol,
                                          public std::enable_shared_from_this<RestartMeetingLaunchManager> {
public:
    static std::shared_ptr<RestartMeetingLaunchManager>
    create(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
           std::shared_ptr<basecore::KeychainManager> keychain,
           std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
           std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
           std::shared_ptr<ApplicationRestartProtocol> applicationState);

    static basecore::KeychainItem passcodeKeychainItem()
    {
        return {"com.corvananet.zelk", "launchMeetingPasscode",
                "Corvana meeting passcode for rejoining after a restart"};
    }
    // The record's text of a core join mode: the case name, "undetermined" for any mode without one.
    static std::string joinModeText(clientcore::ClientJoinMode mode);

    void restartIntoMeeting() override;
    void joinMeetingAfterRestart() override;
    bool shouldJoinMeeetingAfterRestart() const override;

private:
    RestartMeetingLaunchManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                                std::shared_ptr<basecore::KeychainManager> keychain,
                                std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                                std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
                                std::shared_ptr<ApplicationRestartProtocol> applicationState);
    void subscribe();
    void forgetRecord();

    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<basecore::KeychainManager> _keychain;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<ZelkMeetingJoinManagerProtocol> _zelkMeetingJoinManager;
    std::shared_ptr<ApplicationRestartProtocol> _applicationState;
    std::optional<clientcore::JoinInformation> _joinInfo;
    talvo::Lifetime _lifetime;
};

} // namespace app
