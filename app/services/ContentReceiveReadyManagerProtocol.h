#pragma once

#include "frameworks/basecore/Event.h"

namespace app {

// Another participant's content started or stopped arriving, told only while the meeting is ready
// (call connected, join delay over, roster ready); content already arriving when it becomes ready is
// told at that moment.
class ContentReceiveReadyEvents final {
public:
    basecore::Event startedReceivingSharing;
    basecore::Event stoppedReceivingSharing;
};

// Meeting scope; main thread only.
class ContentReceiveReadyManagerProtocol {
public:
    virtual ~ContentReceiveReadyManagerProtocol() = default;
    virtual const ContentReceiveReadyEvents& events() const = 0;
};

} // namespace app
