/*
 * Stores the shared control states as pointers to observable properties and hands them out through
 * the getters that the protocol declares. A concrete manager inherits the template with its own
 * protocol as the argument, so it implements that protocol and gets these getters in one step. Its
 * constructor fills the protected pointers, and from then on a state changes inside the property
 * and not by replacing the pointer. The getters do no null check, so a pointer left unset reaches
 * the caller as null.
 */
#pragma once

#include "app/services/GenericMuteControlUIManagerProtocol.h"

#include <concepts>
#include <memory>

namespace app {

// The control states every mute-control manager publishes, kept once: a manager derives from this over
// its own protocol and sets the protected properties in its constructor, before anyone reads them.
template <std::derived_from<GenericMuteControlUIManagerProtocol> Protocol>
class MuteControlUIManagerBase : public Protocol {
public:
    // Returns a copy of the shared pointer, so the caller shares ownership and the property can
    // outlive the manager. The const element type lets callers read the state but not set it
    // through this pointer.
    std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const override
    {
        return _audioControlEnabled;
    }
    std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const override
    {
        return _videoControlEnabled;
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const override
    {
        return _audioControlPseudoDisabled;
    }
    std::shared_ptr<const talvo::Property<bool>> videoControlPseudoDisabled() const override
    {
        return _videoControlPseudoDisabled;
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const override
    {
        return _audioControlAlwaysShowsMuted;
    }
    std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const override
    {
        return _cameraControlAlwaysShowsMuted;
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const override
    {
        return _audioControlNotAuthorized;
    }
    std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const override
    {
        return _videoControlNotAuthorized;
    }
    std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const override
    {
        return _hasNoAvailableAudioDevices;
    }

protected:
    // These start out null, because the base is constructed before the derived constructor's body
    // runs. Assigning one again later would leave earlier callers holding the old property, which
    // no longer follows the manager.
    std::shared_ptr<const talvo::Property<bool>> _audioControlNotAuthorized;
    std::shared_ptr<const talvo::Property<bool>> _videoControlNotAuthorized;
    std::shared_ptr<const talvo::Property<bool>> _hasNoAvailableAudioDevices;
    std::shared_ptr<const talvo::Property<bool>> _hasNoAvailableCameraDevices;
    std::shared_ptr<const talvo::Property<bool>> _audioControlEnabled;
    std::shared_ptr<const talvo::Property<bool>> _videoControlEnabled;
    std::shared_ptr<const talvo::Property<bool>> _audioControlPseudoDisabled;
    std::shared_ptr<const talvo::Property<bool>> _videoControlPseudoDisabled;
    std::shared_ptr<const talvo::Property<bool>> _audioControlAlwaysShowsMuted;
    std::shared_ptr<const talvo::Property<bool>> _cameraControlAlwaysShowsMuted;
};

} // namespace app
