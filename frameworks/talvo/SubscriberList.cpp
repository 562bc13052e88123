#include "frameworks/talvo/SubscriberList.h"

#include "platform/foundation/Fatal.h"

namespace talvo::detail {

void failRunawayNotification()
{
    foundation::fatalError("subscribers keep re-triggering the property or event they observe (a loop of "
                           "sets inside change handlers)");
}

} // namespace talvo::detail
