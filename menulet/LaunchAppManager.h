#pragma once

#include <memory>
#include <optional>
#include <string>

namespace foundation {
class URL;
}

namespace common {
class WorkspaceProtocol;
}

namespace menulet {

// Opens one of this system's own URLs: the desktop hands it to the running Corvana (starting it when
// needed). Nothing comes back, and a refusal is not looked at.
class ProtocolUrlLauncher {
public:
    explicit ProtocolUrlLauncher(std::shared_ptr<common::WorkspaceProtocol> workspace);
    virtual ~ProtocolUrlLauncher() = default;
    virtual void launch(const foundation::URL& url);

private:
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
};

// Hands a meeting to Corvana by its join URL: "qvxb://meet/id/<meeting ID>/<passcode>" with the query
// items "source" ("menulet"), "cluster" (when known and one of the service's clusters on https: another
// server's address is left out, so the meeting joins on Corvana's own cluster, as in Corvana's list),
// "meeting_source" (when given) and "meeting_title" (the full title, also when empty). The ID and the
// passcode are each one percent-encoded path segment, so a "/", "?", "#" or space in them stays in its
// segment; the query items come back exactly through the query helpers. Without a passcode the path ends in
// "/" after the ID.
class LaunchAppManager {
public:
    explicit LaunchAppManager(std::shared_ptr<ProtocolUrlLauncher> protocolUrlLauncher);

    // The URL `launchToMeetingById` opens.
    static foundation::URL joinURL(const std::string& meetingTitle, const std::string& meetingID,
                                   const std::optional<std::string>& passcode,
                                   const std::optional<std::string>& clusterWebURL,
                                   const std::optional<std::string>& meetingSource);

    void launchToMeetingById(const std::string& meetingTitle, const std::string& meetingID,
                             const std::optional<std::string>& passcode,
                             const std::optional<std::string>& clusterWebURL,
                             const std::optional<std::string>& meetingSource);

private:
    std::shared_ptr<ProtocolUrlLauncher> _protocolUrlLauncher;
};

} // namespace menulet
