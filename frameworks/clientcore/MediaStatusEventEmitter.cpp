/*
 * Derives one situation from the audio, video and call states and fires an event when it changes.
 * The derived property does the judging, and update() compares the new situation with the last one
 * to choose the event.
 */
#include "frameworks/clientcore/MediaStatusEventEmitter.h"

#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace clientcore {

MediaStatusEventEmitter::MediaStatusEventEmitter(
    const std::shared_ptr<RTPMediaStatusManagerProtocol>& rtpMediaStatusManager,
    const std::shared_ptr<CallConnectionManagerProtocol>& callConnectionManager)
{
    _situation =
        talvo::derive(rtpMediaStatusManager->audioStreamsUp(), rtpMediaStatusManager->videoStreamsUp(),
                      callConnectionManager->callState(), [](bool audio, bool video, CallStates state) {
                          // Tested first, because the checks below would call this someDown. With
                          // the call connected, both streams down is just someDown.
                          if (state == CallStates::reconnecting && !audio && !video)
                              return Situation::allDownReconnecting;
                          if (state != CallStates::connected && state != CallStates::reconnecting)
                              return Situation::unknown; // before and after the call nothing is reported
                          if (audio && video)
                              return Situation::allUp;
                          return Situation::someDown;
                      });
    // The situation at construction is the starting point and fires nothing.
    _last = _situation->value();
    _situation->onChange(_lifetime, [this] { update(); });
    static const bool reflected = foundation::reflectClass(
        "MediaStatusEventEmitter", foundation::StoredProperties<MediaStatusEventEmitter>()
                                       .add("situation", &MediaStatusEventEmitter::_situation)
                                       .add("last", &MediaStatusEventEmitter::_last));
    (void)reflected;
}

MediaStatusEventEmitter::~MediaStatusEventEmitter() = default;

void MediaStatusEventEmitter::update()
{
    auto now = _situation->value();
    auto previous = _last;
    // Stored before any event fires, so a subscriber that causes another change finds the right
    // previous value.
    _last = now;
    switch (now) {
    case Situation::allUp:
        // Coming from unknown, streams that are up are a normal start of the call, not a recovery,
        // so no event fires.
        if (previous == Situation::someDown || previous == Situation::allDownReconnecting)
            _events.allMediaStreamsAreUp.trigger();
        break;
    case Situation::someDown:
        _events.someMediaStreamsAreDown.trigger();
        break;
    case Situation::allDownReconnecting:
        _events.allMediaStreamsAreDownAndCallIsReconnecting.trigger();
        break;
    case Situation::unknown:
        break;
    }
}

} // namespace clientcore
