#pragma once

#include "frameworks/api/PhoneNumberService.h"
#include "frameworks/api/QACError.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace phonetest {

using clientcore::DialOutStatus;

// The paired-connection manager as the phone screens use it: statuses and the pairing code set by the
// test, requests recorded, completions kept for the test to run.
class FakePairedConnection final : public clientcore::PairedConnectionManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<std::optional<DialOutStatus>>> status =
        std::make_shared<talvo::StoredProperty<std::optional<DialOutStatus>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> code =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::RoomPairingStatus>>> room =
        std::make_shared<talvo::StoredProperty<std::optional<clientcore::RoomPairingStatus>>>(std::nullopt);
    std::optional<std::string> number, callingCode;
    int ended = 0, pairingCodeRequests = 0;
    std::vector<std::pair<std::string, std::string>> dialOuts;
    std::function<void(api::QACError)> dialOutCompletion;
    std::vector<std::string> pairings;
    std::function<void(std::optional<api::QACError>)> pairCompletion;

    // A phone that dialled in with the pairing code, as the core reports it.
    std::shared_ptr<talvo::StoredProperty<bool>> paired =
        std::make_shared<talvo::StoredProperty<bool>>(false);

    std::shared_ptr<const talvo::Property<bool>> phonePaired() const override { return paired; }
    std::shared_ptr<const talvo::Property<bool>> roomSystemPaired() const override { return _false; }
    const basecore::Event& roomSystemLost() const override { return _event; }
    const basecore::Event& phoneAudioDisconnected() const override { return _event; }
    void setPhoneSwitchRequested(bool) override {}
    std::shared_ptr<const talvo::Property<bool>> pairedAudioDisconnected() const override { return _false; }
    std::shared_ptr<const talvo::Property<bool>> cameraControlDisabled() const override { return _false; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> pairingCode() const override
    {
        return code;
    }
    void requestPhonePairingCode() override { ++pairingCodeRequests; }
    std::shared_ptr<const talvo::Property<std::optional<DialOutStatus>>> dialOutStatus() const override
    {
        return status;
    }
    std::optional<std::string> dialedNumber() const override { return number; }
    std::optional<std::string> dialedCallingCode() const override { return callingCode; }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::RoomPairingStatus>>>
    roomPairingStatus() const override
    {
        return room;
    }
    void dialOut(const std::string& code, const std::string& digits,
                 std::function<void(api::QACError)> completion) override
    {
        dialOuts.emplace_back(code, digits);
        dialOutCompletion = std::move(completion);
    }
    void pair(const std::string& passcode,
              std::function<void(std::optional<api::QACError>)> completion) override
    {
        pairings.push_back(passcode);
        pairCompletion = std::move(completion);
    }
    void endDialOut() override { ++ended; }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _false =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    basecore::Event _event;
};

inline api::AllQVXNumbersInfo dialIn(int id, std::string number, std::optional<std::string> country,
                                     std::optional<std::string> name, std::optional<std::string> city = {})
{
    api::AllQVXNumbersInfo info(id, std::move(number), false, false, false, false, 0);
    info.country = std::move(country);
    info.countryName = std::move(name);
    info.city = std::move(city);
    return info;
}

} // namespace phonetest
