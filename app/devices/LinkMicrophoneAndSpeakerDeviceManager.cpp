/*
 * Keeps an on/off setting and, while it is on, selects the paired half of a microphone or speaker
 * in the device manager. The setting is held in an observable property, which the checks read, and
 * in user defaults, which are read at construction and written on each set.
 */
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"

#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

LinkMicrophoneAndSpeakerDeviceManager::LinkMicrophoneAndSpeakerDeviceManager(
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _deviceManager(std::move(deviceManager))
    , _defaults(std::move(defaults))
{
    // Tests for the key's presence, not its value, so a stored false is kept and not replaced by
    // the default.
    if (!_defaults->object(UserDefaultsKeys::LinkMicrophoneAndSpeaker))
        _defaults->set(foundation::PropertyValue(true), UserDefaultsKeys::LinkMicrophoneAndSpeaker);
    _microphoneAndSpeakersLinked = std::make_shared<talvo::StoredProperty<bool>>(
        _defaults->boolForKey(UserDefaultsKeys::LinkMicrophoneAndSpeaker));
    // Runs for the first value too, so the property has to exist by now. The updater is the last
    // member and is destroyed first, while the rest of the object is still there for the callback.
    _updater.onTransition(_microphoneAndSpeakersLinked,
                          [this](const std::optional<bool>&, bool) { linkAudioAndSpeakerPairedDevices(); });
    static const bool reflected =
        foundation::reflectClass("LinkMicrophoneAndSpeakerDeviceManager",
                                 foundation::StoredProperties<LinkMicrophoneAndSpeakerDeviceManager>().add(
                                     "microphoneAndSpeakersLinked",
                                     &LinkMicrophoneAndSpeakerDeviceManager::_microphoneAndSpeakersLinked));
    (void)reflected;
}

void LinkMicrophoneAndSpeakerDeviceManager::linkAudioAndSpeakerPairedDevices()
{
    if (!_microphoneAndSpeakersLinked->value())
        return;
    auto speaker = _deviceManager->selectedSpeaker()->value();
    // The speaker wins: if speaker and microphone belong to different pairs, the speaker's partner
    // replaces the microphone, whose own pair is not looked at.
    if (speaker && speaker->hasPairedDevice()) {
        conditionallySelectPairedMicrophoneDevice(speaker);
        return;
    }
    auto microphone = _deviceManager->selectedMicrophone()->value();
    if (microphone && microphone->hasPairedDevice())
        conditionallySelectPairedSpeakerDevice(microphone);
}

void LinkMicrophoneAndSpeakerDeviceManager::conditionallySelectPairedSpeakerDevice(
    const std::shared_ptr<clientcore::AVDevice>& microphone)
{
    // A null device, one without a pair, or linking switched off leaves the selection unchanged.
    if (!microphone || !microphone->hasPairedDevice() || !_microphoneAndSpeakersLinked->value())
        return;
    _deviceManager->selectSpeaker(microphone->pairedDevice());
}

void LinkMicrophoneAndSpeakerDeviceManager::conditionallySelectPairedMicrophoneDevice(
    const std::shared_ptr<clientcore::AVDevice>& speaker)
{
    if (!speaker || !speaker->hasPairedDevice() || !_microphoneAndSpeakersLinked->value())
        return;
    _deviceManager->selectMicrophone(speaker->pairedDevice());
}

void LinkMicrophoneAndSpeakerDeviceManager::setMicrophoneAndSpeakersLinked(bool linked)
{
    // Setting the property triggers the re-link. Switching on can change a selection at once;
    // switching off changes none.
    _microphoneAndSpeakersLinked->setValue(linked);
    _defaults->set(foundation::PropertyValue(linked), UserDefaultsKeys::LinkMicrophoneAndSpeaker);
}

} // namespace app
