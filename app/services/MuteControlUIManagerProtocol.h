#pragma once

#include "app/services/GenericMuteControlUIManagerProtocol.h"

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// The states of the in-meeting microphone and camera controls, and their clicks: every screen that
// shows an in-meeting microphone or camera button reads these. A click mutes or unmutes, or opens what
// repairs the cause: reconnecting audio, the screen-share-only audio dialog, the permission request.
// Meeting scope; main thread only.
class MuteControlUIManagerProtocol : public GenericMuteControlUIManagerProtocol {
public:
    // The microphone control shows the live input level.
    virtual std::shared_ptr<const talvo::Property<bool>> audioMicLevelEnabled() const = 0;
    // The meeting's audio went through a paired phone or room system that has disconnected.
    virtual std::shared_ptr<const talvo::Property<bool>> hasDisconnectedPairedAudio() const = 0;
};

} // namespace app
