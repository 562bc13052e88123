#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Responder.h"

#include <string>
#include <vector>

namespace kit {

// The application's answer to `terminate`; raw values are the platform's.
enum class TerminateReply { terminateCancel = 0, terminateNow = 1, terminateLater = 2 };

// The application's delegate, held weakly by the application. It is the last stop of action
// messages (menu actions the windows did not take), so its registered actions run there.
class ApplicationDelegate : public Responder {
public:
    virtual void applicationWillFinishLaunching() {}
    virtual void applicationDidFinishLaunching() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidResignActive() {}
    virtual void applicationDidHide() {}
    virtual void applicationDidUnhide() {}
    virtual void applicationDidChangeOcclusionState() {}
    // `terminateLater` leaves the answer for `Application::replyToApplicationShouldTerminate`.
    virtual TerminateReply applicationShouldTerminate() { return TerminateReply::terminateNow; }
    virtual void applicationWillTerminate() {}
    virtual bool applicationShouldTerminateAfterLastWindowClosed() { return false; }
    // URLs the program was asked to open (the get-URL event), during launch or later.
    virtual void applicationOpenURLs(const std::vector<std::string>& /*urls*/) {}
};

} // namespace kit
