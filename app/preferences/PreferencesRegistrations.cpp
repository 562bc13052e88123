#include "app/preferences/PreferencesRegistrations.h"

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/preferences/AudioSelectionPreferenceUIManager.h"
#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "app/preferences/OutOfMeetingDialogUIManager.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/FeedbackManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"

namespace app {

void registerPreferencesServices(basecore::Container& container)
{
    basecore::addService<AudioSelectionPreferenceUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return std::make_shared<AudioSelectionPreferenceUIManager>(
                r.resolveRequired<AudioSelectionPreferenceManagerProtocol>());
        });
    basecore::addService<FTUEManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            return std::make_shared<FTUEManager>(r.resolveRequired<basecore::UserDefaultsProtocol>());
        });
    basecore::addService<OutOfMeetingDialogUIManagerProtocol>(
        container, basecore::ObjectScope::container, [](basecore::Resolver& r) {
            auto ftueManager = r.resolveRequired<FTUEManagerProtocol>();
            auto launchManager = r.resolveRequired<FirstTimeMeetingLaunchManagerProtocol>();
            auto joinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
            auto firstJoinManager = r.resolveRequired<FirstTimeMeetingJoinManagerProtocol>();
            auto promptManager = r.resolveRequired<AudioSelectionPreferenceUIManagerProtocol>();
            auto feedbackManager = r.resolveRequired<clientcore::FeedbackManagerProtocol>();
            auto permissionManager = r.resolveRequired<clientcore::PermissionManagerProtocol>();
            return OutOfMeetingDialogUIManager::create(std::move(ftueManager), std::move(launchManager),
                                                       std::move(joinManager), std::move(firstJoinManager),
                                                       std::move(promptManager), std::move(feedbackManager),
                                                       std::move(permissionManager));
        });
}

} // namespace app
