/*
 * Turns what is known about a meeting into one join URL and passes it on to be opened. The manager
 * builds the URL first and hands it to its launcher, which asks the workspace to open it. The
 * workspace's answer is dropped, so a caller gets no sign of whether the meeting opened. Both
 * constructors stop the program on a null collaborator, so later calls use their pointers
 * unchecked.
 */
#include "menulet/LaunchAppManager.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/basecore/MeetingCluster.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/URL.h"

#include <map>

namespace menulet {

ProtocolUrlLauncher::ProtocolUrlLauncher(std::shared_ptr<common::WorkspaceProtocol> workspace)
    : _workspace(std::move(workspace))
{
    // The member is tested, not the parameter, which was moved from and is null by now.
    foundation::precondition(_workspace != nullptr, "ProtocolUrlLauncher: a workspace is required");
}

void ProtocolUrlLauncher::launch(const foundation::URL& url)
{
    (void)_workspace->openOwnURL(url);
}

LaunchAppManager::LaunchAppManager(std::shared_ptr<ProtocolUrlLauncher> protocolUrlLauncher)
    : _protocolUrlLauncher(std::move(protocolUrlLauncher))
{
    foundation::precondition(_protocolUrlLauncher != nullptr, "LaunchAppManager: a launcher is required");
}

foundation::URL LaunchAppManager::joinURL(const std::string& meetingTitle, const std::string& meetingID,
                                          const std::optional<std::string>& passcode,
                                          const std::optional<std::string>& clusterWebURL,
                                          const std::optional<std::string>& meetingSource)
{
    using foundation::URLCharacterSet;
    const std::string text = "qvxb://meet/id/" +
                             foundation::percentEncode(meetingID, URLCharacterSet::unreserved) + "/" +
                             foundation::percentEncode(passcode.value_or(""), URLCharacterSet::unreserved);
    // Every byte outside the unreserved set is escaped: the text always parses.
    auto url = foundation::URL::fromString(text);
    foundation::precondition(url.has_value(), "LaunchAppManager: the join URL does not parse");
    // The map holds its keys sorted, so the order in which the optional items are added below
    // makes no difference.
    std::map<std::string, std::string> params{{"source", "menulet"}, {"meeting_title", meetingTitle}};
    // An invitation may name any server; Corvana refuses a launch whose cluster is none of the
    // service's, so such a meeting joins on Corvana's own cluster, as its list does.
    if (clusterWebURL && basecore::meetingCluster(clusterWebURL))
        params["cluster"] = *clusterWebURL;
    if (meetingSource)
        params["meeting_source"] = *meetingSource;
    return api::appendingQueryParams(*url, params);
}

void LaunchAppManager::launchToMeetingById(const std::string& meetingTitle, const std::string& meetingID,
                                           const std::optional<std::string>& passcode,
                                           const std::optional<std::string>& clusterWebURL,
                                           const std::optional<std::string>& meetingSource)
{
    _protocolUrlLauncher->launch(joinURL(meetingTitle, meetingID, passcode, clusterWebURL, meetingSource));
}

} // namespace menulet
