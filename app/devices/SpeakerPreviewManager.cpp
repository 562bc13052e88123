/*
 * Finds the bundled test sound, points it at the given speaker and plays it, returning early when
 * there is no speaker, path or sound.
 */
#include "app/devices/SpeakerPreviewManager.h"

#include "frameworks/clientcore/AVDevice.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/media/Sound.h"

namespace app {

void SpeakerPreviewManager::playTestSound(const std::shared_ptr<clientcore::AVDevice>& speaker)
{
    if (!speaker)
        return;
    auto path = foundation::Bundle::main()->pathForSoundResource("speakerTest");
    if (!path)
        return;
    auto sound = media::Sound::create(*path, true);
    if (!sound)
        return;
    sound->setLoops(false);
    // The device is chosen before `play()`, so a refused speaker ends the call instead of leaving
    // the sound to another output.
    if (auto error = sound->setPlaybackDeviceIdentifier(speaker->identifier())) {
        LOG_VERBOSE("Error playing test sound for device {}: {}", speaker->identifier(),
                    error->description());
        return;
    }
    sound->play();
}

} // namespace app
