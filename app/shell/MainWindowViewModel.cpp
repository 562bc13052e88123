/*
 * Derives the window's title, the current meeting's container and the remote-control flag from the
 * join manager's session, the meeting state and the branding. The constructor wires these as
 * properties that follow their inputs, so no method here sets them afterwards. closeSidePanel
 * reads the derived container at the moment of the call, while openHelp uses only the workspace.
 */
#include "app/shell/MainWindowViewModel.h"

#include "app/services/ContainerProvider.h"
#include "app/services/CustomBrandingManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/shell/MenuViewModel.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/TextHelpers.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/MultilevelProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/URL.h"

namespace app {

using clientcore::MeetingSessionProtocol;
using clientcore::MeetingState;
using SessionPointer = std::shared_ptr<MeetingSessionProtocol>;

MainWindowViewModel::MainWindowViewModel(
    std::shared_ptr<common::WorkspaceProtocol> workspace,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<common::BundleProtocol> bundle,
    std::shared_ptr<CustomBrandingManagerProtocol> customBrandingManager)
    : _workspace(std::move(workspace))
    , _meetingJoinManager(std::move(meetingJoinManager))
    , _bundle(std::move(bundle))
    , _customBrandingManager(std::move(customBrandingManager))
{
    if (!_workspace || !_meetingJoinManager || !_bundle || !_customBrandingManager)
        foundation::fatalError(
            "The main window's model needs the workspace, the join manager, the bundle and the branding");

    const auto brandingActive = _customBrandingManager->isCustomBrandingActive();
    // One session property feeds the title, the container and the controlling flag, so all three
    // follow the same meeting.
    const auto session = _meetingJoinManager->currentMeetingSession();
    // Recomputed from the meeting state, the session and the branding flag; the scheduled meeting
    // is read during that computation. The application's name is captured by value, so the
    // function needs no access to the model or the bundle.
    _title = talvo::DerivedProperty<std::string>::create(
        _meetingJoinManager->meetingState(), session, brandingActive,
        [appName = _bundle->appName()](MeetingState state, const SessionPointer& session, bool branding) {
            // State and session are separate properties, so both are tested: inMeeting with a null
            // session falls through to the branding and name cases.
            if (state == MeetingState::inMeeting && session) {
                const auto scheduled = session->scheduledMeeting();
                // Both the scheduled meeting and its title may be absent; either way the title
                // part is empty and the ID still shows.
                const std::string meetingTitle =
                    scheduled && scheduled->title ? *scheduled->title : std::string();
                // The arguments fill the placeholders in order, the title first and the ID second.
                return foundation::Text::localizedFormat(
                    "", foundation::localized("%@ \u2014 ID: %@", "Meeting title and ID"), meetingTitle,
                    basecore::meetingIDFormat(session->meetingID()));
            }
            if (branding)
                return std::string();
            return appName;
        });

    // This form passes no values to the function, which reads the session itself through the
    // captured pointer. Without a session the container is null, and closeSidePanel tests for
    // that.
    _meetingContainer = talvo::DerivedProperty<std::shared_ptr<basecore::Container>>::create(
        talvo::Dependencies{session}, [session] {
            const auto& current = session->value();
            return current ? current->container() : nullptr;
        });

    // Works on two levels: the session selects a container, and the manager in that container
    // supplies the flag to follow. When the session changes, the flag is taken from the new
    // container; a null result means there is no flag to follow.
    _isRDCController = talvo::MultilevelOptionalProperty<bool>::create(
        session, [](const SessionPointer& current) -> std::shared_ptr<const talvo::Property<bool>> {
            auto container = current->container();
            if (!container)
                return nullptr;
            return container->resolveRequired<RDCControllerUIManagerProtocol>()->controlling();
        });
    // Folds three cases into two: only a flag that is present and true shows the strip, while
    // false and absent both hide it.
    _showRDCTitlebarAccessory = talvo::DerivedProperty<bool>::create(
        talvo::Dependencies{_isRDCController},
        [controller = _isRDCController] { return controller->value().value_or(false); });
    // A function-local static is initialised once, so the class is registered when the first model
    // is created and not again for later ones.
    static const bool reflected = foundation::reflectClass(
        "MainWindowViewModel",
        foundation::StoredProperties<MainWindowViewModel>()
            .add("title", &MainWindowViewModel::_title)
            .add("isRDCController", &MainWindowViewModel::_isRDCController)
            .add("showRDCTitlebarAccessory", &MainWindowViewModel::_showRDCTitlebarAccessory));
    (void)reflected;
}

// The services are looked up here and not in the constructor, which can therefore also be given
// them directly.
std::shared_ptr<MainWindowViewModel> MainWindowViewModel::fromAppContainer()
{
    auto container = appContainer();
    auto workspace = container->resolveRequired<common::WorkspaceProtocol>();
    auto meetingJoinManager = container->resolveRequired<clientcore::MeetingJoinManagerProtocol>();
    auto bundle = container->resolveRequired<common::BundleProtocol>();
    auto branding = container->resolveRequired<CustomBrandingManagerProtocol>();
    return std::make_shared<MainWindowViewModel>(std::move(workspace), std::move(meetingJoinManager),
                                                 std::move(bundle), std::move(branding));
}

// Acts on the meeting that is current when called, and returns quietly when there is none.
void MainWindowViewModel::closeSidePanel()
{
    const auto& container = _meetingContainer->value();
    if (!container)
        return;
    container->resolveRequired<SidePanelUIManagerProtocol>()->switchToTab(SidePanelTab::closed);
}

void MainWindowViewModel::openHelp()
{
    // The site has no trailing slash and the path starts with one, so they join directly. A URL
    // that cannot be formed and a workspace that declines to open it end the same way: a log
    // entry, with nothing reported to the caller.
    const auto url = foundation::URL::fromString(std::string(MenuViewModel::kSupportSite) + kHelpPath);
    if (!url || !_workspace->open(*url))
        LOG_ERROR("Could not open the support page");
}

} // namespace app
