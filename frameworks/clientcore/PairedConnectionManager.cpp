#include "frameworks/clientcore/PairedConnectionManager.h"

#include "platform/foundation/DispatchQueue.h"

#include <cctype>

namespace clientcore {

namespace {
// How long each step of a simulated phone call takes, in seconds.
constexpr foundation::TimeInterval kDialStep = 2.0;

bool allDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (unsigned char character : text) {
        if (!std::isdigit(character) && character != ' ' && character != '-')
            return false;
    }
    return true;
}

std::string digitsOf(const std::string& text)
{
    std::string digits;
    for (unsigned char character : text) {
        if (std::isdigit(character))
            digits.push_back(static_cast<char>(character));
    }
    return digits;
}

api::QACError refusal(api::PSTNServiceError kind, std::string detail)
{
    api::QACError error;
    error.errorType = kind;
    error.detail = std::move(detail);
    return error;
}
} // namespace

PairedConnectionManager::PairedConnectionManager(std::string meetingID, SimulatedPhoneNetwork network)
    : _meetingID(std::move(meetingID))
    , _network(std::move(network))
{
}

void PairedConnectionManager::requestPhonePairingCode()
{
    std::weak_ptr<PairedConnectionManager> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(0.2, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        unsigned hash = 7;
        for (char character : self->_meetingID)
            hash = hash * 31 + static_cast<unsigned char>(character);
        auto code = std::to_string(10000 + hash % 90000);
        self->_pairingCode->setValue(code);
    });
}

void PairedConnectionManager::dialOut(const std::string& callingCode, const std::string& number,
                                      std::function<void(api::QACError)> completion)
{
    auto refuse = [completion](api::QACError error) {
        foundation::DispatchQueue::main().async([completion, error] { completion(error); });
    };
    if (!allDigits(callingCode) || !allDigits(number)) {
        refuse(refusal(api::PSTNServiceError::invalidNumber, "not a phone number"));
        return;
    }
    simservice::PhoneCall call;
    call.number = digitsOf(callingCode) + digitsOf(number);
    for (const auto& planned : _network.calls) {
        if (digitsOf(planned.number) == call.number)
            call = planned;
    }
    switch (call.outcome) {
    case simservice::PhoneCallOutcome::invalidNumber:
        refuse(refusal(api::PSTNServiceError::invalidNumber, "the number does not exist"));
        return;
    case simservice::PhoneCallOutcome::countryNotAllowed:
        refuse(refusal(api::PSTNServiceError::dialOutNotAllowedInCountry, "the country is not allowed"));
        return;
    case simservice::PhoneCallOutcome::meetingLocked:
        refuse(refusal(api::PSTNServiceError::meetingLocked, "the meeting is locked"));
        return;
    case simservice::PhoneCallOutcome::answer:
    case simservice::PhoneCallOutcome::busy:
    case simservice::PhoneCallOutcome::noAnswer:
        break;
    }
    _dialedCallingCode = callingCode;
    _dialedNumber = number;
    _dialOutStatus->setValue(DialOutStatus::dialing);
    int generation = ++_dialGeneration;
    std::weak_ptr<PairedConnectionManager> weakSelf = weak_from_this();
    auto step = [weakSelf, generation](DialOutStatus status, bool paired) {
        return [weakSelf, generation, status, paired] {
            auto self = weakSelf.lock();
            if (!self || self->_dialGeneration != generation)
                return;
            // The phone joins the meeting's audio before the call is reported connected, so that
            // whoever follows the status finds the meeting already on the phone.
            if (paired)
                self->_phonePaired->setValue(true);
            self->_dialOutStatus->setValue(status);
        };
    };
    auto& main = foundation::DispatchQueue::main();
    main.asyncAfter(kDialStep, step(DialOutStatus::ringing, false));
    const double answered = kDialStep + call.ringSeconds.value_or(kDialStep);
    if (call.outcome == simservice::PhoneCallOutcome::busy) {
        main.asyncAfter(2 * kDialStep, step(DialOutStatus::busy, false));
        return;
    }
    if (call.outcome == simservice::PhoneCallOutcome::noAnswer) {
        main.asyncAfter(answered + kDialStep, step(DialOutStatus::noAnswer, false));
        return;
    }
    main.asyncAfter(answered, step(DialOutStatus::connecting, false));
    main.asyncAfter(answered + kDialStep, step(DialOutStatus::connected, true));
    if (call.hangUpAfter) {
        main.asyncAfter(answered + kDialStep + *call.hangUpAfter, [weakSelf, generation] {
            auto self = weakSelf.lock();
            if (self && self->_dialGeneration == generation)
                self->phoneHungUp();
        });
    }
}

void PairedConnectionManager::pair(const std::string& code,
                                   std::function<void(std::optional<api::QACError>)> completion)
{
    auto& main = foundation::DispatchQueue::main();
    if (!_network.networkAvailable()) {
        api::QACError error;
        error.errorType = api::GenericError::networkFailure;
        error.detail = "no network";
        main.async([completion, error] { completion(error); });
        return;
    }
    _roomPairingStatus->setValue(RoomPairingStatus::pairing);
    bool known = false;
    for (const auto& room : _network.roomSystems)
        known = known || room.code == code;
    std::weak_ptr<PairedConnectionManager> weakSelf = weak_from_this();
    main.asyncAfter(kDialStep, [weakSelf, completion, known] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        self->_roomPairingStatus->setValue(RoomPairingStatus::notPairing);
        if (!known) {
            api::QACError error;
            error.errorType = api::GenericError::notFound;
            error.detail = "no room system has this code";
            completion(error);
            return;
        }
        self->_roomPaired->setValue(true);
        completion(std::nullopt);
    });
}

void PairedConnectionManager::endDialOut()
{
    ++_dialGeneration;
    bool wasPaired = _phonePaired->value();
    _dialOutStatus->setValue(std::nullopt);
    _dialedNumber.reset();
    _dialedCallingCode.reset();
    _phonePaired->setValue(false);
    if (wasPaired)
        _phoneAudioDisconnected.trigger();
}

void PairedConnectionManager::phoneHungUp()
{
    if (!_phonePaired->value())
        return;
    _dialOutStatus->setValue(DialOutStatus::hungUp);
    _phonePaired->setValue(false);
    _pairedAudioDisconnected->setValue(true);
    _phoneAudioDisconnected.trigger();
}

} // namespace clientcore
