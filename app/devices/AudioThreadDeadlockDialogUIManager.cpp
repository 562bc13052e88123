/*
 * Turns the meeting core's reports of a stuck audio thread into a flag that asks for the dialog.
 * `create` builds the manager and subscribes it; each report then records an event and sets the
 * flag, which stays true until `dismissDialog` clears it.
 */
#include "app/devices/AudioThreadDeadlockDialogUIManager.h"

#include "app/devices/CoachingAnalytics.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

AudioThreadDeadlockDialogUIManager::AudioThreadDeadlockDialogUIManager(
    std::shared_ptr<clientcore::GracefulDegradationManagerProtocol> manager,
    std::shared_ptr<basecore::Analytics> analytics)
    : _gracefulDegradationManager(std::move(manager))
    , _analytics(std::move(analytics))
{
    static const bool reflected =
        foundation::reflectClass("AudioThreadDeadlockDialogUIManager",
                                 foundation::StoredProperties<AudioThreadDeadlockDialogUIManager>().add(
                                     "show", &AudioThreadDeadlockDialogUIManager::_show));
    (void)reflected;
}

std::shared_ptr<AudioThreadDeadlockDialogUIManager> AudioThreadDeadlockDialogUIManager::create(
    std::shared_ptr<clientcore::GracefulDegradationManagerProtocol> gracefulDegradationManager,
    std::shared_ptr<basecore::Analytics> analytics)
{
    std::shared_ptr<AudioThreadDeadlockDialogUIManager> manager(
        new AudioThreadDeadlockDialogUIManager(std::move(gracefulDegradationManager), std::move(analytics)));
    // Subscribing waits until a shared_ptr owns the manager, since a weak pointer cannot be taken
    // inside the constructor. A strong capture would form a cycle: the manager holds the event
    // source, whose subscription would hold the manager.
    std::weak_ptr<AudioThreadDeadlockDialogUIManager> weakManager = manager;
    manager->_gracefulDegradationManager->events().audioThreadDeadlock.subscribe(
        manager->_lifetime, [weakManager] {
            auto self = weakManager.lock();
            if (!self)
                return;
            trackEvent(*self->_analytics, AppAnalyticsEvent::zelkMicBugPrompt);
            self->_show->setValue(true);
        });
    return manager;
}

} // namespace app
