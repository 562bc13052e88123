#pragma once

#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class UserDefaultsProtocol;
}

namespace app {

// The setting "link microphone and speaker": while it is on, choosing one half of a headset also
// chooses the other. Stored under "linkMicrophoneAndSpeaker", on by default. App scope; main thread.
class LinkMicrophoneAndSpeakerDeviceManagerProtocol {
public:
    virtual ~LinkMicrophoneAndSpeakerDeviceManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> microphoneAndSpeakersLinked() const = 0;
    // After the user chose `microphone`: selects its paired speaker when linking is on.
    virtual void
    conditionallySelectPairedSpeakerDevice(const std::shared_ptr<clientcore::AVDevice>& microphone) = 0;
    // After the user chose `speaker`: selects its paired microphone when linking is on.
    virtual void
    conditionallySelectPairedMicrophoneDevice(const std::shared_ptr<clientcore::AVDevice>& speaker) = 0;
    virtual void setMicrophoneAndSpeakersLinked(bool linked) = 0;
};

class LinkMicrophoneAndSpeakerDeviceManager final : public LinkMicrophoneAndSpeakerDeviceManagerProtocol {
public:
    // Every change of the setting (and its first value) brings the selected headset's other half in:
    // the speaker's when the selected speaker has one, else the microphone's.
    LinkMicrophoneAndSpeakerDeviceManager(std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
                                          std::shared_ptr<basecore::UserDefaultsProtocol> defaults);

    std::shared_ptr<const talvo::Property<bool>> microphoneAndSpeakersLinked() const override
    {
        return _microphoneAndSpeakersLinked;
    }
    void
    conditionallySelectPairedSpeakerDevice(const std::shared_ptr<clientcore::AVDevice>& microphone) override;
    void
    conditionallySelectPairedMicrophoneDevice(const std::shared_ptr<clientcore::AVDevice>& speaker) override;
    void setMicrophoneAndSpeakersLinked(bool linked) override;

private:
    void linkAudioAndSpeakerPairedDevices();

    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _deviceManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<talvo::StoredProperty<bool>> _microphoneAndSpeakersLinked;
    talvo::TalvoUpdater _updater;
};

} // namespace app
