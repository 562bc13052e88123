/*
 * Stands in for the manager that links a meeting to a phone or a room system, without any
 * connection behind it. State flows one way: the test writes a stored property, and the getters
 * hand out that same object as read-only, so a screen observing it sees the write. Requests flow
 * the other way, into counters, lists and two stored completions. No request changes a property by
 * itself, so after a dial-out or a pairing the test must set the status and run the completion to
 * play the core's part.
 */
#pragma once

#include "frameworks/api/QACError.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

// The paired-connection manager as the app's screens use it: pairing flags, the call's status, the
// pairing code and the room pairing's status set by the test, its two events fired by the test;
// requests are recorded and their completions kept for the test to run.
class FakePairedConnection final : public clientcore::PairedConnectionManagerProtocol {
public:
    template <typename T> using Stored = std::shared_ptr<talvo::StoredProperty<T>>;
    // T is deduced from the argument, so an empty optional has to be passed with its full type, as
    // `code` does; a bare std::nullopt would give a property of the wrong type.
    template <typename T> static Stored<T> make(T value)
    {
        return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
    }

    // A phone that dialled in with the pairing code, and a paired room system, as the core reports them.
    Stored<bool> paired = make(false);
    Stored<bool> roomPaired = make(false);
    Stored<bool> disconnected = make(false);
    Stored<bool> cameraDisabled = make(false);
    Stored<std::optional<clientcore::DialOutStatus>> status =
        make(std::optional<clientcore::DialOutStatus>());
    Stored<std::optional<std::string>> code = make(std::optional<std::string>());
    Stored<std::optional<clientcore::RoomPairingStatus>> room =
        make(std::optional<clientcore::RoomPairingStatus>());
    basecore::Event roomLost;
    basecore::Event phoneDisconnected;
    // These do not follow dialOut(): a test that wants a dialled number shown sets them itself.
    std::optional<std::string> number, callingCode;

    bool switchRequested = false;
    int ended = 0, pairingCodeRequests = 0;
    std::vector<std::pair<std::string, std::string>> dialOuts;
    // Empty until the first dialOut(); calling it before then throws std::bad_function_call.
    std::function<void(api::QACError)> dialOutCompletion;
    std::vector<std::string> pairings;
    std::function<void(std::optional<api::QACError>)> pairCompletion;

    std::shared_ptr<const talvo::Property<bool>> phonePaired() const override { return paired; }
    std::shared_ptr<const talvo::Property<bool>> roomSystemPaired() const override { return roomPaired; }
    const basecore::Event& roomSystemLost() const override { return roomLost; }
    const basecore::Event& phoneAudioDisconnected() const override { return phoneDisconnected; }
    void setPhoneSwitchRequested(bool requested) override { switchRequested = requested; }
    std::shared_ptr<const talvo::Property<bool>> pairedAudioDisconnected() const override
    {
        return disconnected;
    }
    std::shared_ptr<const talvo::Property<bool>> cameraControlDisabled() const override
    {
        return cameraDisabled;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> pairingCode() const override
    {
        return code;
    }
    void requestPhonePairingCode() override { ++pairingCodeRequests; }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::DialOutStatus>>>
    dialOutStatus() const override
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
    void dialOut(const std::string& callingCodeValue, const std::string& digits,
                 std::function<void(api::QACError)> completion) override
    {
        // The list keeps each dial-out, but the completion slot holds just the latest: after two
        // calls dialOuts has two entries, and the first call's completion is gone unless the test
        // ran or copied it in between.
        dialOuts.emplace_back(callingCodeValue, digits);
        dialOutCompletion = std::move(completion);
    }
    void pair(const std::string& passcode,
              std::function<void(std::optional<api::QACError>)> completion) override
    {
        pairings.push_back(passcode);
        // Replaces the completion of an earlier pairing in the same way; running it with
        // std::nullopt reports no error.
        pairCompletion = std::move(completion);
    }
    // Counts the request and leaves `status` as it was, so the call still looks alive until the
    // test changes it.
    void endDialOut() override { ++ended; }
};

} // namespace apptest
