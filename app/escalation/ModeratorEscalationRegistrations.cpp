/*
 * Binds the moderator escalation protocol to its manager in a meeting container: the factory
 * resolves the four collaborators on first use, and container scope lets later resolutions share
 * the same manager.
 */
#include "app/escalation/ModeratorEscalationRegistrations.h"

#include "app/escalation/ModEscalationUIManager.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/session/SignInUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"

namespace app {

void registerModeratorEscalationServices(basecore::Container& meetingContainer)
{
    meetingContainer
        .registerWithReflection<ModEscalationUIManagerProtocol>([](basecore::Resolver& r) {
            auto meetingJoinManager = r.resolveRequired<clientcore::MeetingJoinManagerProtocol>();
            auto zelkMeetingJoinManager = r.resolveRequired<ZelkMeetingJoinManagerProtocol>();
            auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
            // The manager hands weak references to itself to its completions.
            // `enable_shared_from_this` can supply those only once a `shared_ptr` owns the object,
            // so not from the constructor.
            return ModEscalationUIManager::create(std::move(meetingJoinManager),
                                                  std::move(zelkMeetingJoinManager), std::move(userSession),
                                                  r.resolveRequired<SignInUIManagerProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
}

} // namespace app
