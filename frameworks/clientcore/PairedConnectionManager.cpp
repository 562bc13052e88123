#include "frameworks/clientcore/PairedConnectionManager.h"

#include "platform/foundation/DispatchQueue.h"

#include <cctype>

namespace clientcore {

namespace {
// How long each step of a simulated phone call takes, in seconds.
constexpr foundation::TimeInterval kDialStep = 1.0;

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
} // namespace

PairedConnectionManager::PairedConnectionManager(std::string meetingID)
    : _meetingID(std::move(meetingID))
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
                                      std::function<void(PairingError)> completion)
{
    if (!allDigits(callingCode) || !allDigits(number)) {
        foundation::DispatchQueue::main().async(
            [completion] { completion(PairingError{"The phone number is not valid."}); });
        return;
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
            self->_dialOutStatus->setValue(status);
            if (paired)
                self->_phonePaired->setValue(true);
        };
    };
    foundation::DispatchQueue::main().asyncAfter(kDialStep, step(DialOutStatus::ringing, false));
    foundation::DispatchQueue::main().asyncAfter(2 * kDialStep, step(DialOutStatus::connecting, false));
    foundation::DispatchQueue::main().asyncAfter(3 * kDialStep, step(DialOutStatus::connected, true));
}

void PairedConnectionManager::pair(const std::string& code,
                                   std::function<void(std::optional<PairingError>)> completion)
{
    if (code.size() != 5) {
        foundation::DispatchQueue::main().async(
            [completion] { completion(PairingError{"The pairing code has five characters."}); });
        return;
    }
    _roomPairingStatus->setValue(RoomPairingStatus::pairing);
    std::weak_ptr<PairedConnectionManager> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(kDialStep, [weakSelf, completion] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        self->_roomPairingStatus->setValue(RoomPairingStatus::notPairing);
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
