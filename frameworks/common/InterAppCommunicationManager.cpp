/*
 * Sends and receives typed messages over the distributed notification centre. Both directions
 * build the notification's name from the same prefix and raw value, so managers with different
 * prefixes do not hear each other. Each manager draws a UUID when it is made and posts it as the
 * notification's object, by which its own observers recognise and drop what it sent itself.
 */
#include "frameworks/common/InterAppCommunicationManager.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UUID.h"

namespace common {

InterAppCommunicationManager::InterAppCommunicationManager(
    foundation::DistributedNotificationCenter& distributedNotificationCenter, std::string namePrefix)
    : _center(distributedNotificationCenter)
    , _namePrefix(std::move(namePrefix))
    , _senderID(foundation::UUID().uuidString())
{
    // A function-local static is initialised once, so the class is registered once however many
    // managers are made.
    static const bool reflected = foundation::reflectClass(
        "InterAppCommunicationManager", foundation::StoredProperties<InterAppCommunicationManager>()
                                            .add("namePrefix", &InterAppCommunicationManager::_namePrefix)
                                            .add("senderID", &InterAppCommunicationManager::_senderID));
    (void)reflected;
}

std::string InterAppCommunicationManager::nameOf(InterAppMessage message) const
{
    return _namePrefix + std::string(kInterAppMessages.rawValue(message));
}

void InterAppCommunicationManager::post(InterAppMessage message, std::map<std::string, std::string> payload)
{
    LOG_DEBUG("Telling the other programs: {}", kInterAppMessages.rawValue(message));
    _center.post(nameOf(message), _senderID, std::move(payload));
}

InterAppObservation InterAppCommunicationManager::observe(InterAppMessage message, Handler handler)
{
    // The object filter stays open because the other sender's ID is not known in advance; own
    // messages are dropped inside the lambda instead. It holds a copy of the ID rather than
    // `this`, so it reads nothing of the manager when a notification arrives.
    return _center.addObserver(nameOf(message), std::nullopt,
                               [sender = _senderID, handler = std::move(handler)](
                                   const foundation::DistributedNotification& notification) {
                                   if (notification.object == sender)
                                       return;
                                   handler(notification.userInfo);
                               });
}

} // namespace common
