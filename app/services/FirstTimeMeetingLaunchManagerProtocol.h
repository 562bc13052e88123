#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Property.h"

#include <memory>

namespace app {

class FirstTimeMeetingLaunchManagerEvents final {
public:
    // The wait ended after its timeout without a meeting.
    basecore::Event firstTimeMeetingLaunchTimedOut;
};

// What the application shell uses of the first-time meeting-launch manager: after an install, the
// wait for the first meeting URL. The session subsystem implements it.
class FirstTimeMeetingLaunchManagerProtocol {
public:
    virtual ~FirstTimeMeetingLaunchManagerProtocol() = default;

    // True from `waitForFirstTimeMeetingLaunch()` until a meeting starts or the wait times out.
    virtual std::shared_ptr<const talvo::Property<bool>> waitingForFirstTimeMeetingLaunch() const = 0;
    virtual void waitForFirstTimeMeetingLaunch() = 0;
    virtual const FirstTimeMeetingLaunchManagerEvents& events() const = 0;
};

} // namespace app
