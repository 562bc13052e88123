#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string>

namespace api {
struct QACError;
}
namespace basecore {
class CancellableTimer;
}
namespace clientcore {
class PairedConnectionManagerProtocol;
class ResiliencyManagerProtocol;
} // namespace clientcore

namespace app {

// The app's state of a "Call me" request, following the meeting core's dial-out status: ringing is
// `calling`, then `connecting`, `connected` (for four seconds, then `done`) and `disconnected` (cleared
// after six seconds). In degraded mode a call that is still dialling skips its dialogs (`done`).
// One per meeting; main thread only.
class PSTNDialOutUIManager final : public PSTNDialOutUIManagerProtocol,
                                   public std::enable_shared_from_this<PSTNDialOutUIManager> {
public:
    static std::shared_ptr<PSTNDialOutUIManager>
    create(std::shared_ptr<clientcore::PairedConnectionManagerProtocol> pairedConnectionManager,
           std::shared_ptr<clientcore::ResiliencyManagerProtocol> resiliencyManager);

    std::shared_ptr<const talvo::Property<std::optional<ZelkDialOutStatus>>> dialOutState() const override
    {
        return _dialOutState;
    }
    void cancelDisconnectedTimeoutTimer() override;

    // The text under the call-me field for a refused request; "Call failed." for anything but a
    // dial-out refusal.
    static std::string translate(const std::optional<api::QACError>& error);
    // "XXX.XXX.XXXX", filled with the input's first ten characters; a dot only before a character.
    static std::string formatPhoneNumber(const std::optional<std::string>& number);
    // The ten national digits of an 11-character number that begins with "1"; otherwise "".
    static std::string attemptToFormatUSNumber(const std::string& number);

    static constexpr int confirmationDelay = 4;
    static constexpr double disconnectedTimeout = 6.0;

private:
    PSTNDialOutUIManager(std::shared_ptr<clientcore::PairedConnectionManagerProtocol> pairedConnectionManager,
                         std::shared_ptr<clientcore::ResiliencyManagerProtocol> resiliencyManager);
    void start();
    void updateDialOutStatus();
    void updateStateForDegradedMode();
    void updateStateToDone();
    void checkForDisconnectedState();
    void removeAnyDialOutState();

    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> _pairedConnectionManager;
    std::shared_ptr<clientcore::ResiliencyManagerProtocol> _resiliencyManager;
    talvo::TalvoUpdater _updater;
    std::shared_ptr<basecore::CancellableTimer> _disconnectedTimeoutTimer;
    std::shared_ptr<talvo::StoredProperty<std::optional<ZelkDialOutStatus>>> _dialOutState =
        std::make_shared<talvo::StoredProperty<std::optional<ZelkDialOutStatus>>>(std::nullopt);
    talvo::Lifetime _lifetime;
};

} // namespace app
