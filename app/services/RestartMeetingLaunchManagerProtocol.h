#pragma once

namespace app {

// Restart into a meeting: the dialogs that resolve a media permission or an audio deadlock by restarting
// ask for it; the shell, at the next start, joins the meeting remembered. Main thread only.
class RestartMeetingLaunchManagerProtocol {
public:
    virtual ~RestartMeetingLaunchManagerProtocol() = default;
    // Remembers the meeting being joined or attended and restarts the app; without one, only logs.
    virtual void restartIntoMeeting() = 0;
    // Joins the remembered meeting and forgets it, whatever happens to the join.
    virtual void joinMeetingAfterRestart() = 0;
    // Whether a meeting is remembered (a non-empty record); the shell asks at the end of start-up.
    virtual bool shouldJoinMeeetingAfterRestart() const = 0;
};

} // namespace app
