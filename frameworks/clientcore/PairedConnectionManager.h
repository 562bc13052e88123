#pragma once

#include "frameworks/api/QACError.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/simservice/World.h"
#include "frameworks/talvo/StoredProperty.h"

#include "platform/foundation/EnumTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clientcore {

// A call to the user's phone, from the meeting ("Call me").
enum class DialOutStatus {
    idle,
    dialing,
    ringing,
    connecting,
    connected,
    busy,
    noAnswer,
    failed,
    hungUp,
    cancelled
};

inline constexpr foundation::EnumTable<DialOutStatus, 10> kDialOutStatuses{{{
    {DialOutStatus::idle, "idle"},
    {DialOutStatus::dialing, "dialing"},
    {DialOutStatus::ringing, "ringing"},
    {DialOutStatus::connecting, "connecting"},
    {DialOutStatus::connected, "connected"},
    {DialOutStatus::busy, "busy"},
    {DialOutStatus::noAnswer, "noAnswer"},
    {DialOutStatus::failed, "failed"},
    {DialOutStatus::hungUp, "hungUp"},
    {DialOutStatus::cancelled, "cancelled"},
}}};
inline std::string_view rawValue(DialOutStatus value)
{
    return kDialOutStatuses.rawValue(value);
}

enum class RoomPairingStatus { pairing, notPairing };

// What the simulated phone network and the room systems answer.
struct SimulatedPhoneNetwork {
    std::vector<simservice::PhoneCall> calls;
    std::vector<simservice::RoomSystem> roomSystems;
    // Whether a request can reach the service at all.
    std::function<bool()> networkAvailable = [] { return true; };
};

// Audio and video through a paired phone or room system.
class PairedConnectionManagerProtocol {
public:
    virtual ~PairedConnectionManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> phonePaired() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> roomSystemPaired() const = 0;
    virtual const basecore::Event& roomSystemLost() const = 0;
    virtual const basecore::Event& phoneAudioDisconnected() const = 0;
    // On while the phone dialog is open to switch the audio to a phone.
    virtual void setPhoneSwitchRequested(bool requested) = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> pairedAudioDisconnected() const = 0;
    // The camera control is disabled while true (a room system carries the video).
    virtual std::shared_ptr<const talvo::Property<bool>> cameraControlDisabled() const = 0;
    // Filled by the answer to `requestPhonePairingCode()`.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> pairingCode() const = 0;
    virtual void requestPhonePairingCode() = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<DialOutStatus>>> dialOutStatus() const = 0;
    virtual std::optional<std::string> dialedNumber() const = 0;
    virtual std::optional<std::string> dialedCallingCode() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<RoomPairingStatus>>>
    roomPairingStatus() const = 0;
    // `completion` runs only on failure, on the main thread, with the service's refusal (a
    // `PSTNServiceError`). The calling code comes without "+".
    virtual void dialOut(const std::string& callingCode, const std::string& number,
                         std::function<void(api::QACError)> completion) = 0;
    // Pairs with a room system by its five-character code; `completion` runs once, on the main thread,
    // with no error on success. Without network the error is `GenericError::networkFailure`.
    virtual void pair(const std::string& code,
                      std::function<void(std::optional<api::QACError>)> completion) = 0;
    // Ends the dial-out; the status becomes absent.
    virtual void endDialOut() = 0;
};

class PairedConnectionManager final : public PairedConnectionManagerProtocol,
                                      public std::enable_shared_from_this<PairedConnectionManager> {
public:
    // `meetingID` makes the pairing code: the simulated service's code is derived from it.
    explicit PairedConnectionManager(std::string meetingID, SimulatedPhoneNetwork network = {});

    std::shared_ptr<const talvo::Property<bool>> phonePaired() const override { return _phonePaired; }
    std::shared_ptr<const talvo::Property<bool>> roomSystemPaired() const override { return _roomPaired; }
    const basecore::Event& roomSystemLost() const override { return _roomSystemLost; }
    const basecore::Event& phoneAudioDisconnected() const override { return _phoneAudioDisconnected; }
    void setPhoneSwitchRequested(bool requested) override { _phoneSwitchRequested = requested; }
    std::shared_ptr<const talvo::Property<bool>> pairedAudioDisconnected() const override
    {
        return _pairedAudioDisconnected;
    }
    std::shared_ptr<const talvo::Property<bool>> cameraControlDisabled() const override
    {
        return _roomPaired;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> pairingCode() const override
    {
        return _pairingCode;
    }
    void requestPhonePairingCode() override;
    std::shared_ptr<const talvo::Property<std::optional<DialOutStatus>>> dialOutStatus() const override
    {
        return _dialOutStatus;
    }
    std::optional<std::string> dialedNumber() const override { return _dialedNumber; }
    std::optional<std::string> dialedCallingCode() const override { return _dialedCallingCode; }
    std::shared_ptr<const talvo::Property<std::optional<RoomPairingStatus>>>
    roomPairingStatus() const override
    {
        return _roomPairingStatus;
    }
    void dialOut(const std::string& callingCode, const std::string& number,
                 std::function<void(api::QACError)> completion) override;
    void pair(const std::string& code, std::function<void(std::optional<api::QACError>)> completion) override;
    void endDialOut() override;

    bool phoneSwitchRequested() const { return _phoneSwitchRequested; }
    // Input of the meeting session: the paired phone hung up.
    void phoneHungUp();

private:
    std::string _meetingID;
    SimulatedPhoneNetwork _network;
    std::shared_ptr<talvo::StoredProperty<bool>> _phonePaired =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _roomPaired =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _pairedAudioDisconnected =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _pairingCode =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<DialOutStatus>>> _dialOutStatus =
        std::make_shared<talvo::StoredProperty<std::optional<DialOutStatus>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<RoomPairingStatus>>> _roomPairingStatus =
        std::make_shared<talvo::StoredProperty<std::optional<RoomPairingStatus>>>(std::nullopt);
    std::optional<std::string> _dialedNumber;
    std::optional<std::string> _dialedCallingCode;
    bool _phoneSwitchRequested = false;
    int _dialGeneration = 0;
    basecore::Event _roomSystemLost;
    basecore::Event _phoneAudioDisconnected;
};

} // namespace clientcore
