/*
 * Refuses a null pasteboard at construction, because the forwarding methods dereference the
 * pointer without checking it.
 */
#include "app/services/PasteboardProtocol.h"

#include "platform/foundation/Fatal.h"

namespace app {

SystemPasteboard::SystemPasteboard(std::shared_ptr<foundation::Pasteboard> pasteboard)
    : _pasteboard(std::move(pasteboard))
{
    foundation::precondition(_pasteboard != nullptr, "SystemPasteboard needs a pasteboard");
}

} // namespace app
