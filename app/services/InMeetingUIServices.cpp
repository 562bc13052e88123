/*
 * Defines startContentSelectionFlow() as a logged warning; no picker opens and no state changes.
 */
#include "app/services/InMeetingUIServices.h"

#include "platform/foundation/Log.h"

namespace app {

void ContentShareUIManagerProtocol::startContentSelectionFlow()
{
    LOG_WARNING("This build cannot share content; the share picker is not opened");
}

} // namespace app
